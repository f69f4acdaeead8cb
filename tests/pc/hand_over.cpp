// A program for the tests of handing a machine on, and of the machine as a
// program starts on it: it carries out the steps given as its arguments, in
// order, and appends what it saw to the file named by KS_RECORD, one line per
// step, each line starting with its argument zero.
//
//   key             read a key through the BIOS: "NAME key 1E61"
//   draw:R,C,CELL   store the hexadecimal CELL at row R, column C of the screen
//   cursor:R,C      move the BIOS cursor of page 0
//   look:R,C        read a cell of the screen: "NAME cell 1E41"
//   mouse           the mouse driver's buttons and position: "NAME mouse 1 160 80"
//   hide            hide the mouse pointer once more
//   tone:HZ,MS      sound HZ for MS milliseconds of delay, then nosound
//   shared          whether it runs on its parent's machine: "NAME shared 1"
//   dump-size       the size of the file KS_PC_DUMP names: "NAME dump-size 0"
//   descriptors     the open descriptors above 2 in the order of their numbers,
//                   each as NUMBER=WHAT IT IS, after "machine" when the memory
//                   file that KS_PC_MACHINE names is among them:
//                   "NAME descriptors machine 5=socket:[4711]"
//   pid             its process id: "NAME pid 1234"
//   say:TEXT        write TEXT and a line feed on standard output and error
//   input           read standard input to its end: "NAME input 0", the bytes
//   low:N           the first N bytes of memory from 0000:0000, in hex:
//                   "NAME low 0000"
//   tone:F,MS       sound F Hz through MS milliseconds of delay, then nosound
//   spawn           run this program again as "child" with the arguments after
//                   "--": "NAME spawn STATUS"
#include "registers.h"
#include <dos.h>
#include <process.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char *name;
std::vector<char *> child_steps;

void record(const char *format, ...) __attribute__((format(printf, 1, 2)));

void record(const char *format, ...)
{
    std::FILE *out = std::fopen(std::getenv("KS_RECORD"), "a");
    if (!out)
        std::exit(99);
    std::fprintf(out, "%s ", name);
    va_list args;
    va_start(args, format);
    std::vfprintf(out, format, args);
    va_end(args);
    std::fputc('\n', out);
    std::fclose(out);
}

// Each open descriptor above 2 but the one listing them, as NUMBER=TARGET, with
// the machine's memory file as "machine" in front.
std::string descriptors()
{
    int machine_fd = std::getenv("KS_PC_MACHINE") ? std::atoi(std::getenv("KS_PC_MACHINE")) : -1;
    DIR *folder = opendir("/proc/self/fd");
    if (!folder)
        std::exit(99);
    std::map<int, std::string> open;
    while (const dirent *entry = readdir(folder)) {
        int fd = std::atoi(entry->d_name);
        if (entry->d_name[0] == '.' || fd <= 2 || fd == dirfd(folder))
            continue;
        char target[4096] = {};
        std::string link = std::string("/proc/self/fd/") + entry->d_name;
        if (readlink(link.c_str(), target, sizeof target - 1) < 0)
            continue;
        open[fd] = target;
    }
    closedir(folder);
    std::string list;
    if (open.count(machine_fd) && open[machine_fd].starts_with("/memfd:ks-pc-memory")) {
        list += " machine";
        open.erase(machine_fd);
    }
    for (const auto &[fd, target] : open)
        list += " " + std::to_string(fd) + "=" + target;
    return list;
}

using kstest::call;

// The bytes standard input holds, or -1 when it cannot be read.
long read_all_input()
{
    long total = 0;
    char buffer[4096];
    for (ssize_t n; (n = read(STDIN_FILENO, buffer, sizeof buffer)) != 0; total += n)
        if (n < 0)
            return -1;
    return total;
}

uint16_t cell_offset(unsigned row, unsigned col)
{
    return static_cast<uint16_t>((row * 80 + col) * 2);
}

void run_step(const char *self, const char *step)
{
    unsigned row = 0, col = 0, cell = 0, hz = 0, ms = 0;
    if (std::strcmp(step, "key") == 0) {
        record("key %04X", call(0x16, 0x0000).x.ax);
    } else if (std::sscanf(step, "draw:%u,%u,%x", &row, &col, &cell) == 3) {
        poke(0xB800, cell_offset(row, col), static_cast<uint16_t>(cell));
    } else if (std::sscanf(step, "cursor:%u,%u", &row, &col) == 2) {
        call(0x10, 0x0200, 0, 0, static_cast<uint16_t>(row << 8 | col));
    } else if (std::sscanf(step, "look:%u,%u", &row, &col) == 2) {
        record("cell %04X", peek(0xB800, cell_offset(row, col)));
    } else if (std::strcmp(step, "mouse") == 0) {
        REGS r = call(0x33, 0x0003);
        record("mouse %u %u %u", r.x.bx, r.x.cx, r.x.dx);
    } else if (std::sscanf(step, "tone:%u,%u", &hz, &ms) == 2) {
        sound(hz);
        delay(ms);
        nosound();
    } else if (std::strcmp(step, "hide") == 0) {
        call(0x33, 0x0002);
    } else if (std::strcmp(step, "shared") == 0) {
        record("shared %d", on_parent_machine());
    } else if (std::strcmp(step, "dump-size") == 0) {
        struct stat status {};
        long size = stat(std::getenv("KS_PC_DUMP"), &status) == 0 ? static_cast<long>(status.st_size) : -1;
        record("dump-size %ld", size);
    } else if (std::strcmp(step, "descriptors") == 0) {
        record("descriptors%s", descriptors().c_str());
    } else if (std::strcmp(step, "pid") == 0) {
        record("pid %d", static_cast<int>(getpid()));
    } else if (std::strncmp(step, "say:", 4) == 0) {
        std::printf("%s\n", step + 4);
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", step + 4);
    } else if (std::strcmp(step, "input") == 0) {
        record("input %ld", read_all_input());
    } else if (std::sscanf(step, "low:%u", &cell) == 1) {
        std::vector<unsigned char> bytes(cell);
        peekblock(0, 0, bytes.data(), bytes.size());
        std::string hex;
        for (unsigned char byte : bytes) {
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02X", byte);
            hex += digits;
        }
        record("low %s", hex.c_str());
    } else if (std::sscanf(step, "tone:%u,%u", &row, &col) == 2) {
        sound(row);
        delay(col);
        nosound();
    } else if (std::strcmp(step, "spawn") == 0) {
        std::vector<const char *> a(child_steps.begin(), child_steps.end());
        a.resize(8, nullptr);
        record("spawn %d", spawnl(P_WAIT, self, "child", a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], nullptr));
    } else {
        std::fprintf(stderr, "hand_over: unknown step \"%s\"\n", step);
        std::exit(2);
    }
}

} // namespace

int main(int argc, char **argv)
{
    name = std::strrchr(argv[0], '/') ? std::strrchr(argv[0], '/') + 1 : argv[0];
    int last = argc;
    for (int i = 1; i < argc; i++)
        if (std::strcmp(argv[i], "--") == 0) {
            last = i;
            child_steps.assign(argv + i + 1, argv + argc);
            break;
        }
    if (child_steps.size() > 7) {
        std::fprintf(stderr, "hand_over: at most 7 steps for the child\n");
        return 2;
    }
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) < 0)
        return 99;
    for (int i = 1; i < last; i++)
        run_step(self, argv[i]);
    return 0;
}
