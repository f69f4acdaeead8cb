/*
 * Fills the buffer from getrandom, calling again for whatever a short read left; a call that
 * returns zero bytes becomes an EIO error, since errno then means nothing.
 */
#include "random_bits.h"

#include <cerrno>
#include <cstdint>
#include <sys/random.h>
#include <system_error>

namespace pc {

void random_bytes(void *to, size_t bytes)
{
    auto *out = static_cast<uint8_t *>(to);
    for (size_t got = 0; got < bytes;) {
        ssize_t n = getrandom(out + got, bytes - got, 0);
        if (n > 0)
            got += static_cast<size_t>(n);
        else if (n == 0 || errno != EINTR)
            throw std::system_error(n == 0 ? EIO : errno, std::generic_category(), "cannot get random numbers");
    }
}

} // namespace pc
