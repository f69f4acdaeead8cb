// The PC's 1 MiB of real-mode memory, addressed as segment:offset.
#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace pc {

// Words are moved as the host stores them, which is the PC's order.
static_assert(std::endian::native == std::endian::little);

inline constexpr uint32_t memory_size = 1u << 20;
inline constexpr uint32_t segment_size = 1u << 16;

// segment:offset, as an 8086 names a byte.
struct FarAddress {
    uint16_t segment, offset;
};

// Linear address of segment:offset. Like an 8086, the sum wraps at 1 MiB.
constexpr uint32_t linear(uint16_t segment, uint16_t offset)
{
    return ((uint32_t{segment} << 4) + offset) & (memory_size - 1);
}

constexpr uint32_t linear(FarAddress at)
{
    return linear(at.segment, at.offset);
}

// The memory lives in a shared mapping of a memory file, so that a program
// this one starts can be given the same machine. The file is sealed at its
// size: whoever maps it can count on every byte being there.
//
// Every write to it passes through here, which records whether it changed
// something (a write of what is there already does not), so that the
// machine's idle test can tell a program that works from one that only
// waits. Blocks at segment:offset wrap as the 8086's string instructions
// do, here and nowhere else: the offset within its 64 KiB segment, the
// linear address at 1 MiB.
class Memory {
public:
    // Fresh memory of its own, all zeros. Throws std::system_error when the
    // system cannot give it.
    Memory();
    // The memory in file fd, handed on by the program that started this one,
    // when fd is a machine's memory file; the descriptor stays the caller's
    // until adopt(). Nothing when fd is anything else; std::system_error when
    // it is one but cannot be mapped.
    static std::optional<Memory> map_handed(int fd);
    // Keep the handed-on memory: its descriptor is this memory's from now on.
    void adopt();
    ~Memory();
    Memory(Memory &&other) noexcept;
    Memory &operator=(Memory &&other) noexcept;

    // ---- At linear addresses: the machine's own places (the BIOS data area).

    uint8_t read_byte(uint32_t address) const { return bytes_[address & (memory_size - 1)]; }
    void write_byte(uint32_t address, uint8_t value)
    {
        address &= memory_size - 1;
        if (unchanged()) {
            if (bytes_[address] == value)
                return;
            note_change();
        }
        bytes_[address] = value;
    }

    // A word is two bytes, low byte first; each byte address wraps on its own.
    // Below the last byte the word is moved in one go.
    uint16_t read_word(uint32_t address) const
    {
        address &= memory_size - 1;
        if (address == memory_size - 1)
            return static_cast<uint16_t>(bytes_[address] | bytes_[0] << 8);
        uint16_t value;
        std::memcpy(&value, bytes_ + address, sizeof value);
        return value;
    }
    void write_word(uint32_t address, uint16_t value)
    {
        address &= memory_size - 1;
        if (address == memory_size - 1) {
            write_byte(address, static_cast<uint8_t>(value));
            write_byte(0, static_cast<uint8_t>(value >> 8));
            return;
        }
        if (unchanged()) {
            uint16_t old;
            std::memcpy(&old, bytes_ + address, sizeof old);
            if (old == value)
                return;
            note_change();
        }
        std::memcpy(bytes_ + address, &value, sizeof value);
    }

    // ---- At segment:offset: what a program reads and writes.

    // A word at offset FFFFh takes its high byte from offset 0 of the same
    // segment.
    uint16_t read_word(FarAddress at) const
    {
        if (at.offset != segment_size - 1)
            return read_word(linear(at));
        uint16_t value;
        read_block(at, &value, sizeof value);
        return value;
    }
    void write_word(FarAddress at, uint16_t value)
    {
        if (at.offset != segment_size - 1)
            return write_word(linear(at), value);
        write_block(at, &value, sizeof value);
    }

    // Runs of bytes, and a run of words all alike, from segment:offset on.
    // A run that lies in one stretch of linear memory (the usual one) is
    // moved in one go, here; one that wraps, piece by piece.
    void read_block(FarAddress at, void *to, size_t bytes) const
    {
        if (in_one_piece(at, bytes))
            std::memcpy(to, bytes_ + linear(at), bytes);
        else
            read_pieces(at, to, bytes);
    }
    void write_block(FarAddress at, const void *from, size_t bytes)
    {
        if (in_one_piece(at, bytes))
            store(linear(at), from, bytes);
        else
            write_pieces(at, from, bytes);
    }
    void fill_words(FarAddress at, uint16_t value, size_t words)
    {
        if (words <= segment_size / 2 && in_one_piece(at, 2 * words))
            store_pattern(linear(at), value, 2 * words);
        else
            fill_pieces(at, value, words);
    }

    // ---- The record of changes, which the machine's idle test reads.

    // Whether a write changed the memory since the last call (or since the
    // memory was made), and start afresh. Until the first change after a
    // call, writes compare what they replace; after it they need not, and
    // cost no more than plain copies.
    bool take_change() { return changed_.exchange(false, std::memory_order_relaxed); }

    // A write that bypassed this object changed the memory: one through
    // another mapping of the memory file, say, found by whoever keeps that
    // mapping. Safe in a signal handler (a write fault on a watched page).
    void note_change() { changed_.store(true, std::memory_order_relaxed); }

    // A record of the machine's own kept at a fixed address, for state that a
    // program started on this machine must share (the input queue, the mouse
    // driver). T must be trivially copyable and fit below 1 MiB. Writes to
    // it are the machine's, not the program's, and are not recorded: the
    // idle test compares these records itself.
    template <typename T> T &object(uint32_t address) { return *reinterpret_cast<T *>(bytes_ + address); }
    template <typename T> const T &object(uint32_t address) const
    {
        return *reinterpret_cast<const T *>(bytes_ + address);
    }

    // Memory that another program handed on, rather than fresh memory.
    bool handed_on() const { return handed_on_; }

    // The descriptor of the memory file, for handing the machine on.
    int file_descriptor() const { return fd_; }

private:
    Memory(int fd, bool handed_on);
    void release();

    // A block that passes neither the end of its segment nor that of the
    // memory: its bytes lie at consecutive linear addresses.
    static bool in_one_piece(FarAddress at, size_t bytes)
    {
        return bytes <= segment_size - at.offset && bytes <= memory_size - linear(at);
    }
    void read_pieces(FarAddress at, void *to, size_t bytes) const;
    void write_pieces(FarAddress at, const void *from, size_t bytes);
    void fill_pieces(FarAddress at, uint16_t value, size_t words);

    bool unchanged() const { return !changed_.load(std::memory_order_relaxed); }

    // Copy bytes into the memory, within it. Where no change is recorded
    // yet, bytes that are all there already are no change, and are not
    // written.
    void store(uint32_t address, const void *from, size_t bytes)
    {
        uint8_t *at = bytes_ + address;
        if (unchanged()) {
            if (std::memcmp(at, from, bytes) == 0)
                return;
            note_change();
        }
        std::memcpy(at, from, bytes);
    }
    void store_pattern(uint32_t address, uint16_t pattern, size_t bytes);

    int fd_ = -1;
    uint8_t *bytes_ = nullptr;
    bool handed_on_ = false;
    bool owns_fd_ = false;
    std::atomic<bool> changed_{true};
};

// fd is open on a memory file the way a machine's memory is made: sealed
// against growing and shrinking, exactly memory_size bytes long.
bool is_machine_memory_file(int fd);

} // namespace pc
