#include "far_pointers.h"
#include "machine.h"
#include "standard_streams.h"

#include <array>
#include <csignal>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace pc {

namespace {

struct FixedView {
    uintptr_t address;
    uint32_t file_offset;
    uint32_t size;
    uint16_t segment; // the window's segment; 0 for the linear view
    bool reserved;    // set aside for the machine's memory
    bool attached;    // the machine's memory is there
};

std::array<FixedView, 3> views{{
    {linear_view_address, 0, memory_size, 0, false, false},
    {colour_window_address, 0xB8000, segment_size, 0xB800, false, false},
    {mono_window_address, 0xB0000, segment_size, 0xB000, false, false},
}};

bool reservation_done = false;
struct sigaction previous_fault_action;

FixedView *view_holding(uintptr_t address)
{
    for (FixedView &view : views)
        if (address >= view.address && address - view.address < view.size)
            return &view;
    return nullptr;
}

FixedView *window_of(uint16_t segment)
{
    for (FixedView &view : views)
        if (view.segment == segment && segment != 0)
            return &view;
    return nullptr;
}

// Only calls that are safe in a signal handler.
void say(const char *text)
{
    size_t length = std::strlen(text);
    while (length > 0) {
        ssize_t n = write(STDERR_FILENO, text, length);
        if (n <= 0)
            return;
        text += n;
        length -= static_cast<size_t>(n);
    }
}

// A fault that is not a first touch of a view goes to whatever handled the
// signal before, as if it had never been caught here: a fault happens again
// when this returns, a signal sent by a program is sent again.
void pass_on(int number, const siginfo_t *info)
{
    sigaction(number, &previous_fault_action, nullptr);
    if (info->si_code <= 0)
        raise(number);
}

// The first touch of a view set aside starts the machine, which maps its
// memory there; the touch is then made again and reaches it. A touch of a
// window that could not be set aside is the program's fault, said plainly.
extern "C" void first_touch(int number, siginfo_t *info, void *)
{
    auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    FixedView *view = info->si_code > 0 ? view_holding(address) : nullptr;
    if (view && view->reserved && !view->attached) {
        machine();
        if (view->attached)
            return;
    }
    if (view && !view->reserved) {
        say(program_invocation_short_name);
        say(": the program used a far address the machine's memory cannot be mapped at in this build "
            "(the address sanitizer's, or one the system gave away); build MK_FP pointers instead\n");
    }
    pass_on(number, info);
}

void catch_first_touch()
{
    struct sigaction action {};
    action.sa_sigaction = first_touch;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigaction(SIGSEGV, &action, &previous_fault_action);
}

} // namespace

void reserve_fixed_views()
{
    if (reservation_done)
        return;
    reservation_done = true;
    bool any = false;
    for (FixedView &view : views) {
        void *wanted = reinterpret_cast<void *>(view.address);
        void *got = mmap(wanted, view.size, PROT_NONE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
        // A system that does not know MAP_FIXED_NOREPLACE may place the
        // mapping elsewhere rather than refuse.
        if (got != MAP_FAILED && got != wanted)
            munmap(got, view.size);
        view.reserved = got == wanted;
        any = any || view.reserved;
    }
    if (any)
        catch_first_touch();
}

void attach_fixed_views(int fd)
{
    for (FixedView &view : views) {
        if (!view.reserved)
            continue;
        void *got = mmap(reinterpret_cast<void *>(view.address), view.size, PROT_READ | PROT_WRITE,
                         MAP_SHARED | MAP_FIXED, fd, view.file_offset);
        view.attached = got != MAP_FAILED;
    }
}

bool linear_view_attached()
{
    return views[0].attached;
}

bool window_attached(uint16_t segment)
{
    const FixedView *window = window_of(segment);
    return window && window->attached;
}

// Views are set aside at load time, attached when the machine starts: a
// pointer into a view set aside is good from the start, and its first use
// starts the machine. Every segment of the machine goes through the linear
// view, which the address sanitizer leaves alone, so MK_FP gives the same
// pointer whether or not its arguments are constants.
void *far_pointer(uint16_t segment, uint16_t offset)
{
    if (is_pseudo_segment(segment))
        return static_cast<uint8_t *>(pseudo_segment_base(segment)) + offset;
    return reinterpret_cast<void *>(linear_view_address + linear(segment, offset));
}

namespace {

std::array<uintptr_t, pseudo_segment_count> pseudo_bases{};
size_t pseudo_used = 0, pseudo_next_reused = 0;
bool told_pseudo_full = false;

constexpr uintptr_t region_mask = ~uintptr_t{segment_size - 1};

// The pseudo segment of a stretch of the program's memory: the one it has,
// or a new one. When all are taken the oldest is given again, which
// a pointer built from it before then no longer reaches.
uint16_t pseudo_segment_for(uintptr_t base)
{
    for (size_t i = 0; i < pseudo_used; i++)
        if (pseudo_bases[i] == base)
            return static_cast<uint16_t>(first_pseudo_segment + i);
    size_t slot = pseudo_used;
    if (pseudo_used < pseudo_segment_count) {
        pseudo_used++;
    } else {
        slot = pseudo_next_reused;
        pseudo_next_reused = (pseudo_next_reused + 1) % pseudo_segment_count;
        if (!told_pseudo_full) {
            told_pseudo_full = true;
            report("the program's far pointers reach more than %zu stretches of 64 KiB of its own memory; "
                   "segments of the first are given again",
                   pseudo_segment_count);
        }
    }
    pseudo_bases[slot] = base;
    return static_cast<uint16_t>(first_pseudo_segment + slot);
}

} // namespace

FarAddress far_address_of(const volatile void *pointer)
{
    auto address = reinterpret_cast<uintptr_t>(pointer);
    if (FixedView *view = view_holding(address); view && view->reserved) {
        auto offset = static_cast<uint32_t>(address - view->address);
        if (view->segment != 0)
            return {view->segment, static_cast<uint16_t>(offset)};
        // The text video segments read back as the segment a program names
        // them by, so that FP_SEG(MK_FP(0xB800, off)) is B800h.
        for (uint16_t segment : {uint16_t{0xB800}, uint16_t{0xB000}})
            if (offset >= linear(segment, 0) && offset < linear(segment, 0) + segment_size)
                return {segment, static_cast<uint16_t>(offset - linear(segment, 0))};
        return {static_cast<uint16_t>(offset >> 4), static_cast<uint16_t>(offset & 0xF)};
    }
    return {pseudo_segment_for(address & region_mask), static_cast<uint16_t>(address & (segment_size - 1))};
}

bool is_pseudo_segment(uint16_t segment)
{
    return segment >= first_pseudo_segment && segment < first_pseudo_segment + pseudo_used;
}

void *pseudo_segment_base(uint16_t segment)
{
    if (!is_pseudo_segment(segment))
        return nullptr;
    return reinterpret_cast<void *>(pseudo_bases[segment - first_pseudo_segment]);
}

void read_far(const Memory &memory, FarAddress at, void *to, size_t bytes)
{
    if (void *base = pseudo_segment_base(at.segment))
        std::memcpy(to, static_cast<const uint8_t *>(base) + at.offset, bytes);
    else
        memory.read_block(at, to, bytes);
}

void write_far(Memory &memory, FarAddress at, const void *from, size_t bytes)
{
    if (void *base = pseudo_segment_base(at.segment))
        std::memcpy(static_cast<uint8_t *>(base) + at.offset, from, bytes);
    else
        memory.write_block(at, from, bytes);
}

} // namespace pc
