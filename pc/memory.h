// The PC's 1 MiB of real-mode memory, addressed as segment:offset.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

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
    uint16_t read_word(uint32_t address) const;
    void write_word(uint32_t address, uint16_t value);

    void clear();

    // The descriptor of the memory file, for handing the machine on.
    int file_descriptor() const { return fd_; }

private:
    int fd_ = -1;
    uint8_t *bytes_ = nullptr;
};

} // namespace pc
