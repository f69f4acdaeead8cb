// The PC's 1 MiB of real-mode memory, addressed as segment:offset.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pc {

// Words are moved as the host stores them, which is the PC's order.
static_assert(std::endian::native == std::endian::little);

inline constexpr uint32_t memory_size = 1u << 20;

// Linear address of segment:offset. Like an 8086, the sum wraps at 1 MiB.
constexpr uint32_t linear(uint16_t segment, uint16_t offset)
{
    return ((uint32_t{segment} << 4) + offset) & (memory_size - 1);
}

// The memory lives in a shared mapping of a memory file, so that another
// process (a program this one starts) can be given the same machine.
class Memory {
public:
    Memory();
    ~Memory();
    Memory(const Memory &) = delete;
    Memory &operator=(const Memory &) = delete;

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

    void clear();

    // The descriptor of the memory file, for handing the machine on.
    int file_descriptor() const { return fd_; }

private:
    int fd_ = -1;
    uint8_t *bytes_ = nullptr;
};

} // namespace pc
