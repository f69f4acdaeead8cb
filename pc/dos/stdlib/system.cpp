// system(command) in a program built with the DOS run time: DOS's CLS
// clears the console; any other command goes to the host's shell.
#include "dos_console.h"
#include "machine.h"
#include "program_interrupts.h"

#include <stdlib.h>

#include <cctype>
#include <string_view>

namespace {

// "cls" in any case, with blanks (spaces and tabs) around it as DOS's
// command line allows.
bool is_cls(const char *command)
{
    std::string_view text(command);
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    size_t last = text.find_last_not_of(" \t");
    std::string_view word = text.substr(first, last - first + 1);
    if (word.size() != 3)
        return false;
    for (size_t i = 0; i < 3; i++)
        if (std::tolower(static_cast<unsigned char>(word[i])) != "cls"[i])
            return false;
    return true;
}

} // namespace

// CLS writes ANSI.SYS's erase to the console, as DOS's CLS does with the
// driver loaded: the whole screen blank in the driver's attribute (07h
// until the program set colours with ESC[...m), the cursor at the top left.
extern "C" int ksdos_system(const char *command)
{
    if (command == nullptr || !is_cls(command))
        return (system)(command);
    pc::MachineCall call;
    pc::console_write(pc::machine(), "\x1b[2J");
    return 0;
}
