// showcase in a pseudo-terminal of 80x25 (xterm-256color), measured as a
// user meets it: wake-ups and processor time while it waits and while a
// mouse button is held, bytes for the start-up paint, one highlight move and
// opening and closing an information page, and the time from a key to the
// first byte of the redraw.
//
//   pty_bench SHOWCASE [IDLE_SECONDS]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Usage {
    long long switches = 0; // voluntary and involuntary context switches: each a wake-up
    double cpu_seconds = 0;
};

// The process's context switches and processor time so far.
Usage usage_of(pid_t pid)
{
    Usage u;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("voluntary_ctxt_switches:") || line.starts_with("nonvoluntary_ctxt_switches:"))
            u.switches += std::stoll(line.substr(line.find(':') + 1));
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::vector<std::string> f;
    for (std::string s; fields >> s;)
        f.push_back(s);
    long ticks = sysconf(_SC_CLK_TCK);
    u.cpu_seconds = double(std::stoll(f[11]) + std::stoll(f[12])) / double(ticks);
    return u;
}

// What arrives within `quiet` of the last byte (or of the start).
std::string drain(int fd, int quiet_ms)
{
    std::string bytes;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, quiet_ms) <= 0)
            return bytes;
        char buffer[65536];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return bytes;
        bytes.append(buffer, size_t(n));
    }
}

// Everything that arrives during the next `seconds`.
size_t bytes_during(int fd, double seconds)
{
    size_t total = 0;
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, std::max(left, 1)) > 0) {
            char buffer[65536];
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0)
                total += size_t(n);
        }
    }
    return total;
}

void send(int fd, const std::string &bytes)
{
    if (write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        std::exit(1);
}

// Milliseconds from sending keys to the first byte back.
double first_byte_ms(int fd, const std::string &keys)
{
    auto start = Clock::now();
    send(fd, keys);
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, 2000);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    drain(fd, 100);
    return ms;
}

void report_waiting(const char *what, pid_t pid, int fd, double seconds)
{
    Usage before = usage_of(pid);
    size_t bytes = bytes_during(fd, seconds);
    Usage after = usage_of(pid);
    std::printf("| %s: wake-ups a second | %.1f |\n", what, double(after.switches - before.switches) / seconds);
    std::printf("| %s: CPU, %% of a core | %.1f |\n", what, 100 * (after.cpu_seconds - before.cpu_seconds) / seconds);
    std::printf("| %s: bytes sent | %zu |\n", what, bytes);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: pty_bench SHOWCASE [IDLE_SECONDS]\n");
        return 2;
    }
    double idle_seconds = argc > 2 ? std::atof(argv[2]) : 10;
    winsize size{25, 80, 0, 0};
    int fd;
    pid_t pid = forkpty(&fd, nullptr, nullptr, &size);
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("KS_PC", "terminal", 1);
        execl(argv[1], "showcase", static_cast<char *>(nullptr));
        _exit(127);
    }
    const std::string down = "\033OB", up = "\033OA", enter = "\r", space = " ";

    std::printf("| measure | figure |\n|---|---|\n");
    std::printf("| start-up paint: bytes | %zu |\n", drain(fd, 1000).size());
    report_waiting("waiting in the menu", pid, fd, idle_seconds);

    send(fd, down);
    std::printf("| one highlight move: bytes | %zu |\n", drain(fd, 300).size());
    send(fd, up);
    drain(fd, 300);

    send(fd, enter);
    std::printf("| opening an information page: bytes | %zu |\n", drain(fd, 300).size());
    for (int paragraph = 1; paragraph < 4; paragraph++) {
        send(fd, space);
        drain(fd, 300);
    }
    send(fd, space);
    std::printf("| closing an information page: bytes | %zu |\n", drain(fd, 300).size());

    // A press on the welcome window, away from the menu, held.
    send(fd, "\033[<0;61;21M");
    drain(fd, 300);
    report_waiting("left button held", pid, fd, idle_seconds / 2);
    send(fd, "\033[<0;61;21m");
    drain(fd, 300);

    std::vector<double> latencies;
    for (int i = 0; i < 20; i++)
        latencies.push_back(first_byte_ms(fd, i % 2 ? up : down));
    std::sort(latencies.begin(), latencies.end());
    std::printf("| key to first byte, median of 20: ms | %.2f |\n", (latencies[9] + latencies[10]) / 2);

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 0;
}
