// The PC's 1 MiB of real-mode memory, addressed as segment:offset.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace pc {

// Words are moved as the host stores them, which is the PC's order.
static_assert(std::endian::native == std::endian::little);

inline constexpr uint32_t memory_size = 1u << 20;

// Linear address of segment:offset. Like an 8086, the sum wraps at 1 MiB.
constexpr uint32_t linear(uint16_t segment, uint16_t offset)
{
    return ((uint32_t{segment} << 4) + offset) & (memory_size - 1);
}

// The memory lives in a shared mapping of a memory file, so that a program
// this one starts can be given the same machine. The file is sealed at its
// size: whoever maps it can count on every byte being there.
class Memory {
public:
    // Fresh memory of its own, all zeros.
    Memory();
    // The memory in file fd, handed on by the program that started this one,
    // when fd is a machine's memory file; the descriptor stays the caller's
    // until adopt(). Nothing when fd is anything else.
    static std::optional<Memory> map_handed(int fd);
    // Keep the handed-on memory: its descriptor is this memory's from now on.
    void adopt();
    ~Memory();
    Memory(Memory &&other) noexcept;
    Memory &operator=(Memory &&other) noexcept;

    uint8_t read_byte(uint32_t address) const { return bytes_[address & (memory_size - 1)]; }
    void write_byte(uint32_t address, uint8_t value) { bytes_[address & (memory_size - 1)] = value; }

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
            bytes_[address] = static_cast<uint8_t>(value);
            bytes_[0] = static_cast<uint8_t>(value >> 8);
            return;
        }
        std::memcpy(bytes_ + address, &value, sizeof value);
    }

    // Runs of bytes from a linear address on; a run that passes the end of
    // the memory goes on at address 0.
    void read_bytes(uint32_t address, void *to, size_t count) const;
    void write_bytes(uint32_t address, const void *from, size_t count);
    void fill_words(uint32_t address, uint16_t value, size_t count);

    // A record of the machine's own kept at a fixed address, for state that a
    // program started on this machine must share (the input queue, the mouse
    // driver). T must be trivially copyable and fit below 1 MiB.
    template <typename T> T &object(uint32_t address) { return *reinterpret_cast<T *>(bytes_ + address); }
    template <typename T> const T &object(uint32_t address) const
    {
        return *reinterpret_cast<const T *>(bytes_ + address);
    }

    void clear();

    // Memory that another program handed on, rather than fresh memory.
    bool handed_on() const { return handed_on_; }

    // The descriptor of the memory file, for handing the machine on.
    int file_descriptor() const { return fd_; }

private:
    Memory(int fd, bool handed_on);
    void release();

    int fd_ = -1;
    uint8_t *bytes_ = nullptr;
    bool handed_on_ = false;
    bool owns_fd_ = false;
};

// fd is open on a memory file the way a machine's memory is made: sealed
// against growing and shrinking, exactly memory_size bytes long.
bool is_machine_memory_file(int fd);

} // namespace pc
