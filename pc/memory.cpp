#include "memory.h"

#include <algorithm>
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
