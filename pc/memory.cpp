#include "memory.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace pc {

Memory::Memory()
{
    fd_ = memfd_create("ks-pc-memory", MFD_CLOEXEC);
    if (fd_ < 0 || ftruncate(fd_, memory_size) != 0)
        throw std::runtime_error("cannot create the machine's memory");
    void *map = mmap(nullptr, memory_size, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (map == MAP_FAILED)
        throw std::runtime_error("cannot map the machine's memory");
    bytes_ = static_cast<uint8_t *>(map);
}

Memory::~Memory()
{
    munmap(bytes_, memory_size);
    close(fd_);
}

// How many of count bytes from address lie before the end of the memory.
static size_t before_end(uint32_t address, size_t count)
{
    return std::min<size_t>(count, memory_size - address);
}

void Memory::read_bytes(uint32_t address, void *to, size_t count) const
{
    auto *out = static_cast<uint8_t *>(to);
    while (count > 0) {
        address &= memory_size - 1;
        size_t piece = before_end(address, count);
        std::memcpy(out, bytes_ + address, piece);
        out += piece;
        address += static_cast<uint32_t>(piece);
        count -= piece;
    }
}

void Memory::write_bytes(uint32_t address, const void *from, size_t count)
{
    auto *in = static_cast<const uint8_t *>(from);
    while (count > 0) {
        address &= memory_size - 1;
        size_t piece = before_end(address, count);
        std::memcpy(bytes_ + address, in, piece);
        in += piece;
        address += static_cast<uint32_t>(piece);
        count -= piece;
    }
}

// Word by word where the run passes the end of the memory, since a word may
// then be split across it.
void Memory::fill_words(uint32_t address, uint16_t value, size_t count)
{
    address &= memory_size - 1;
    if (2 * count > memory_size - address) {
        for (size_t i = 0; i < count; i++)
            write_word(address + 2 * static_cast<uint32_t>(i), value);
        return;
    }
    uint8_t *at = bytes_ + address;
    for (size_t i = 0; i < count; i++)
        std::memcpy(at + 2 * i, &value, sizeof value);
}

void Memory::clear()
{
    std::memset(bytes_, 0, memory_size);
}

} // namespace pc
