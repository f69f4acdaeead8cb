#include "memory.h"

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

uint16_t Memory::read_word(uint32_t address) const
{
    return static_cast<uint16_t>(read_byte(address) | read_byte(address + 1) << 8);
}

void Memory::write_word(uint32_t address, uint16_t value)
{
    write_byte(address, static_cast<uint8_t>(value));
    write_byte(address + 1, static_cast<uint8_t>(value >> 8));
}

void Memory::clear()
{
    std::memset(bytes_, 0, memory_size);
}

} // namespace pc
