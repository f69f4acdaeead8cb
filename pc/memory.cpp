#include "memory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pc {

namespace {

constexpr int size_seals = F_SEAL_SHRINK | F_SEAL_GROW;

[[noreturn]] void fail(const char *what, int error)
{
    throw std::system_error(error, std::generic_category(), what);
}

int create_memory_file()
{
    int fd = memfd_create("ks-pc-memory", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        fail("cannot create the machine's memory", errno);
    if (ftruncate(fd, memory_size) != 0 || fcntl(fd, F_ADD_SEALS, size_seals | F_SEAL_SEAL) != 0) {
        int error = errno;
        close(fd);
        fail("cannot size the machine's memory", error);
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

Memory::Memory() : Memory(create_memory_file(), false) {}

// Fresh memory owns its file from the start, so that a mapping that fails
// closes it.
Memory::Memory(int fd, bool handed_on) : fd_(fd), handed_on_(handed_on), owns_fd_(!handed_on)
{
    void *mapping = mmap(nullptr, memory_size, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (mapping == MAP_FAILED) {
        int error = errno;
        release();
        fail("cannot map the machine's memory", error);
    }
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
      handed_on_(std::exchange(other.handed_on_, false)), owns_fd_(std::exchange(other.owns_fd_, false)),
      changed_(other.changed_.load(std::memory_order_relaxed))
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
        changed_.store(other.changed_.load(std::memory_order_relaxed), std::memory_order_relaxed);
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

namespace {

// Calls piece(address, done, length) for each stretch of a block of `bytes`
// bytes from `at` that lies at consecutive linear addresses, in order; done
// counts the bytes before it. The offset wraps within its 64 KiB segment and
// the linear address at 1 MiB, as for an 8086's string instruction.
template <typename Piece> void for_each_piece(FarAddress at, size_t bytes, Piece piece)
{
    for (size_t done = 0; done < bytes;) {
        uint32_t address = linear(at);
        size_t length = std::min({bytes - done, size_t{segment_size - at.offset}, size_t{memory_size - address}});
        piece(address, done, length);
        done += length;
        at.offset = static_cast<uint16_t>(at.offset + length);
    }
}

} // namespace

void Memory::read_pieces(FarAddress at, void *to, size_t bytes) const
{
    auto *out = static_cast<uint8_t *>(to);
    for_each_piece(at, bytes, [&](uint32_t address, size_t done, size_t length) {
        std::memcpy(out + done, bytes_ + address, length);
    });
}

void Memory::write_pieces(FarAddress at, const void *from, size_t bytes)
{
    const auto *in = static_cast<const uint8_t *>(from);
    for_each_piece(at, bytes, [&](uint32_t address, size_t done, size_t length) { store(address, in + done, length); });
}

// A piece that starts at an odd byte of the run starts with the high byte.
void Memory::fill_pieces(FarAddress at, uint16_t value, size_t words)
{
    uint16_t swapped = static_cast<uint16_t>(value << 8 | value >> 8);
    for_each_piece(at, 2 * words, [&](uint32_t address, size_t done, size_t length) {
        store_pattern(address, done % 2 ? swapped : value, length);
    });
}

// The same for bytes that alternate between the low and the high byte of
// pattern, low first; the run may end on a low byte. Where no change is
// recorded yet, the words that are there already are passed over.
void Memory::store_pattern(uint32_t address, uint16_t pattern, size_t bytes)
{
    uint8_t *at = bytes_ + address;
    size_t words = bytes / 2, first = 0;
    auto word_at = [at](size_t i) {
        uint16_t word;
        std::memcpy(&word, at + 2 * i, sizeof word);
        return word;
    };
    if (unchanged()) {
        while (first < words && word_at(first) == pattern)
            first++;
        bool last_byte_differs = bytes % 2 && at[bytes - 1] != static_cast<uint8_t>(pattern);
        if (first == words && !last_byte_differs)
            return;
        note_change();
    }
    for (size_t i = first; i < words; i++)
        std::memcpy(at + 2 * i, &pattern, sizeof pattern);
    if (bytes % 2)
        at[bytes - 1] = static_cast<uint8_t>(pattern);
}

} // namespace pc
