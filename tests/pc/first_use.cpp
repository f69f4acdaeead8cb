// A program whose first call into the run time starts the machine, linked
// with the system calls the machine starts with wrapped (-Wl,--wrap), so
// that a test can make them fail. FAIL_CALL names what fails:
//   memfd_create     every call, with EMFILE
//   getrandom        every call, with ENOSYS
//   getrandom-eintr  the first three calls, cut short by a signal; then the real one
// With the argument "cramped" it first leaves itself too little address
// space for the machine's memory, as a small ulimit -v does.
#include <dos.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <sys/types.h>

extern "C" int __real_memfd_create(const char *name, unsigned flags);
extern "C" ssize_t __real_getrandom(void *buffer, size_t length, unsigned flags);

namespace {

bool failing(const char *call)
{
    const char *name = std::getenv("FAIL_CALL");
    return name && std::strcmp(name, call) == 0;
}

// The address space in use now, from /proc/self/status.
unsigned long long address_space_in_use()
{
    unsigned long long kib = 0;
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmSize: %llu kB", &kib) == 1)
                break;
        std::fclose(status);
    }
    return kib * 1024;
}

} // namespace

extern "C" int __wrap_memfd_create(const char *name, unsigned flags)
{
    if (failing("memfd_create")) {
        errno = EMFILE;
        return -1;
    }
    return __real_memfd_create(name, flags);
}

extern "C" ssize_t __wrap_getrandom(void *buffer, size_t length, unsigned flags)
{
    static int interrupted = 0;
    if (failing("getrandom") || (failing("getrandom-eintr") && interrupted++ < 3)) {
        errno = failing("getrandom") ? ENOSYS : EINTR;
        return -1;
    }
    return __real_getrandom(buffer, length, flags);
}

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "cramped") == 0) {
        // Room for a little more heap, not for the 1 MiB of the machine.
        rlim_t limit = address_space_in_use() + 256 * 1024;
        rlimit cramped{limit, limit};
        if (limit == 256 * 1024 || setrlimit(RLIMIT_AS, &cramped) != 0)
            return 99;
    }
    poke(0xB800, 0, 0x0741);
    return 0;
}
