#include "dos_console.h"
#include "dos_services.h"
#include "far_pointers.h"
#include "machine.h"
#include "video_bios.h"

#include <algorithm>

#include <vector>

namespace pc {

namespace {

constexpr uint8_t backspace = 0x08, tab = 0x09, enter = 0x0D, esc = 0x1B;

// How far the cursor is along its line, for a tab's blanks.
int cursor_column(Machine &machine)
{
    return bios_cursor(machine.memory).col;
}

void write_byte(Machine &machine, uint8_t byte)
{
    if (byte != tab) {
        machine.console.ansi.write(machine, byte);
    } else {
        int blanks = 8 - cursor_column(machine) % 8;
        for (int i = 0; i < blanks; i++)
            machine.console.ansi.write(machine, ' ');
    }
}

// A character as the line editor echoes it: a control character as ^ and
// its letter, a tab as blanks; returns how many columns it took.
int echo(Machine &machine, uint8_t c)
{
    int before = cursor_column(machine);
    if (c < 0x20 && c != tab) {
        write_byte(machine, '^');
        write_byte(machine, static_cast<uint8_t>(c + '@'));
    } else {
        write_byte(machine, c);
    }
    int after = cursor_column(machine);
    return after > before ? after - before : 1;
}

void rub_out(Machine &machine, int columns)
{
    for (int i = 0; i < columns; i++)
        console_write(machine, "\b \b");
}

// Keys the user typed ahead (at the terminal or the web page) are dropped;
// a key script's keys are typed as the program asks for them, so none of
// them is ahead.
void drop_typed_ahead(Machine &machine)
{
    machine.console.extended_scan = -1;
    while (!machine.input.empty() && !machine.input.front_is_scripted() &&
           machine.input.front().kind == InputEvent::Kind::key)
        machine.input.pop_front();
}

// Function 0Ah into the buffer at DS:DX.
void buffered_input(Machine &machine, DosData buffer)
{
    if (buffer.bytes == nullptr || buffer.size < 2 || buffer.bytes[0] == 0)
        return;
    size_t room = std::min<size_t>(buffer.bytes[0], buffer.size - 2);
    std::string line = console_read_line(machine, room - 1);
    buffer.bytes[1] = static_cast<uint8_t>(line.size());
    std::copy(line.begin(), line.end(), buffer.bytes + 2);
    buffer.bytes[2 + line.size()] = enter;
}

// Function 09h: the text at DS:DX up to its $.
void write_string(Machine &machine, DosData text)
{
    if (text.bytes == nullptr)
        return;
    for (size_t i = 0; i < text.size && text.bytes[i] != '$'; i++)
        write_byte(machine, text.bytes[i]);
}

// Function 06h with DL FFh: a character if one waits, the zero flag clear.
void read_without_waiting(Machine &machine, REGS &r)
{
    if (!console_char_waiting(machine)) {
        r.h.al = 0;
        r.x.flags |= zero_flag;
        return;
    }
    r.h.al = console_read(machine);
    r.x.flags &= static_cast<uint16_t>(~zero_flag);
}

} // namespace

void console_write(Machine &machine, std::string_view text)
{
    for (char c : text)
        write_byte(machine, static_cast<uint8_t>(c));
    machine.show_output();
}

bool console_char_waiting(Machine &machine)
{
    return machine.console.extended_scan >= 0 || machine.key_waiting();
}

bool console_key_waiting(Machine &machine)
{
    return machine.console.pushed_back >= 0 || console_char_waiting(machine);
}

uint8_t console_read(Machine &machine)
{
    if (machine.console.extended_scan >= 0) {
        auto scan = static_cast<uint8_t>(machine.console.extended_scan);
        machine.console.extended_scan = -1;
        return scan;
    }
    uint16_t key = machine.read_key();
    auto character = static_cast<uint8_t>(key & 0xFF);
    if (character == 0)
        machine.console.extended_scan = key >> 8;
    return character;
}

std::string console_read_line(Machine &machine, size_t most)
{
    std::string line;
    std::vector<int> widths; // the columns each character's echo took
    for (;;) {
        uint8_t c = console_read(machine);
        if (c == 0) {
            console_read(machine);
            continue;
        }
        if (c == enter) {
            write_byte(machine, '\r');
            return line;
        }
        if (c == backspace) {
            if (!line.empty()) {
                rub_out(machine, widths.back());
                line.pop_back();
                widths.pop_back();
            }
            continue;
        }
        if (c == esc) {
            console_write(machine, "\\\r\n");
            line.clear();
            widths.clear();
            continue;
        }
        if (line.size() >= most) {
            write_byte(machine, '\a');
            continue;
        }
        line += static_cast<char>(c);
        widths.push_back(echo(machine, c));
    }
}

bool dos_console_function(Machine &machine, REGS &r, DosData ds_dx)
{
    switch (r.h.ah) {
    case 0x01:
        r.h.al = console_read(machine);
        write_byte(machine, r.h.al);
        return true;
    case 0x02:
        write_byte(machine, r.h.dl);
        machine.show_output();
        r.h.al = r.h.dl == tab ? ' ' : r.h.dl;
        return true;
    case 0x06:
        if (r.h.dl == 0xFF) {
            read_without_waiting(machine, r);
        } else {
            write_byte(machine, r.h.al = r.h.dl);
            machine.show_output();
        }
        return true;
    case 0x07:
    case 0x08:
        r.h.al = console_read(machine);
        return true;
    case 0x09:
        write_string(machine, ds_dx);
        machine.show_output();
        r.h.al = '$';
        return true;
    case 0x0A:
        buffered_input(machine, ds_dx);
        return true;
    case 0x0B:
        r.h.al = console_char_waiting(machine) ? 0xFF : 0x00;
        return true;
    case 0x0C:
        drop_typed_ahead(machine);
        switch (r.h.al) {
        case 0x01:
        case 0x06:
        case 0x07:
        case 0x08:
        case 0x0A:
            r.h.ah = r.h.al;
            dos_console_function(machine, r, ds_dx);
            r.h.ah = 0x0C;
            break;
        default:
            r.h.al = 0;
            break;
        }
        return true;
    default:
        return false;
    }
}

// DS:DX names the program's own memory through a pseudo segment, reached
// in place; or the machine's memory, read into a copy up to the end of its
// segment and, for a line read with 0Ah, written back through the
// machine's writes.
void dos_console(Machine &machine, REGS &r, SegmentRegisters &s)
{
    size_t size = 0x10000 - r.x.dx;
    if (is_pseudo_segment(s.ds)) {
        dos_console_function(machine, r, {static_cast<uint8_t *>(far_pointer(s.ds, r.x.dx)), size});
        return;
    }
    bool reads_buffer = r.h.ah == 0x09 || r.h.ah == 0x0A || (r.h.ah == 0x0C && r.h.al == 0x0A);
    if (!reads_buffer) {
        dos_console_function(machine, r, {});
        return;
    }
    FarAddress at{s.ds, r.x.dx};
    std::vector<uint8_t> copy(size);
    read_far(machine.memory, at, copy.data(), size);
    dos_console_function(machine, r, {copy.data(), size});
    if (r.h.ah == 0x0A || r.h.ah == 0x0C)
        write_far(machine.memory, at, copy.data(), std::min<size_t>(size, 3 + copy[1]));
}

} // namespace pc
