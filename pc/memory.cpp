#include "memory.h"

#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pc {

namespace {

constexpr int size_seals = F_SEAL_SHRINK | F_SEAL_GROW;

int create_memory_file()
{
    int fd = memfd_create("ks-pc-memory", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        throw std::runtime_error("cannot create the machine's memory");
    if (ftruncate(fd, memory_size) != 0 || fcntl(fd, F_ADD_SEALS, size_seals | F_SEAL_SEAL) != 0) {
        close(fd);
        throw std::runtime_error("cannot size the machine's memory");
    }
    return fd;
}

} // namespace

bool is_machine_memory_file(int fd)
{
    // Only memory files carry seals: a plain file, a pipe or a descriptor that
    // is not open fails here before anything is mapped.
    int seals = fcntl(fd, F_GET_SEALS);
    if (seals < 0 || (seals & size_seals) != size_seals)
        return false;
    struct stat status {};
    return fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size == memory_size;
}

Memory::Memory() : Memory(create_memory_file(), false)
{
    owns_fd_ = true;
}

Memory::Memory(int fd, bool handed_on) : fd_(fd), handed_on_(handed_on)
{
    void *mapping = mmap(nullptr, memory_size, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (mapping == MAP_FAILED)
        throw std::runtime_error("cannot map the machine's memory");
    bytes_ = static_cast<uint8_t *>(mapping);
}

std::optional<Memory> Memory::map_handed(int fd)
{
    if (!is_machine_memory_file(fd))
        return std::nullopt;
    return Memory(fd, true);
}

void Memory::adopt()
{
    owns_fd_ = true;
    // Programs this one starts get the memory only when it is handed on.
    fcntl(fd_, F_SETFD, FD_CLOEXEC);
}

Memory::~Memory()
{
    release();
}

Memory::Memory(Memory &&other) noexcept
    : fd_(std::exchange(other.fd_, -1)), bytes_(std::exchange(other.bytes_, nullptr)),
      handed_on_(std::exchange(other.handed_on_, false)), owns_fd_(std::exchange(other.owns_fd_, false))
{
}

Memory &Memory::operator=(Memory &&other) noexcept
{
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        bytes_ = std::exchange(other.bytes_, nullptr);
        handed_on_ = std::exchange(other.handed_on_, false);
        owns_fd_ = std::exchange(other.owns_fd_, false);
    }
    return *this;
}

void Memory::release()
{
    if (bytes_)
        munmap(bytes_, memory_size);
    if (owns_fd_)
        close(fd_);
    bytes_ = nullptr;
    fd_ = -1;
    owns_fd_ = false;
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
