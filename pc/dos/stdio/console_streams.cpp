// A DOS program's standard streams are the machine's console, as DOS's
// were, unless KS_PC_STDIO=host keeps the host's descriptors: stdin, stdout
// and stderr are replaced when the program starts, and the C++ standard
// streams go through them too. The link takes this object in by the name
// below (ksdos.pc and kslib::dos ask for it), and with it the program is
// known for one built with the DOS run time.
#include "stdio/console_stream.h"
#include "settings.h"
#include "start_up.h"

#include <ext/stdio_sync_filebuf.h>
#include <iostream>

extern "C" const char ksdos_console_streams = 1;

namespace {

// The C++ streams on the C ones. The buffers live as long as the program:
// the streams are flushed at its very end.
void point_standard_streams()
{
    static std::ios_base::Init streams_made;
    std::cin.rdbuf(new __gnu_cxx::stdio_sync_filebuf<char>(stdin));
    std::cout.rdbuf(new __gnu_cxx::stdio_sync_filebuf<char>(stdout));
    std::cerr.rdbuf(new __gnu_cxx::stdio_sync_filebuf<char>(stderr));
    std::clog.rdbuf(new __gnu_cxx::stdio_sync_filebuf<char>(stderr));
}

// A value of KS_PC_STDIO that means nothing gives the console here; the
// machine refuses it with the other settings when it starts.
bool host_streams_asked()
{
    try {
        return pc::standard_io_setting() == pc::StandardIo::host;
    } catch (const pc::SettingsError &) {
        return false;
    }
}

// Right after the machine's filling of closed standard descriptors, before
// the program's own constructors, which may write.
__attribute__((constructor(102))) void take_standard_streams()
{
    pc::run_dos_program();
    if (host_streams_asked())
        return;
    FILE *in = ksdos::open_console_stream(ksdos::ConsoleDirection::input);
    FILE *out = ksdos::open_console_stream(ksdos::ConsoleDirection::output);
    FILE *err = ksdos::open_console_stream(ksdos::ConsoleDirection::output);
    if (in == nullptr || out == nullptr || err == nullptr)
        return;
    stdin = in;
    stdout = out;
    stderr = err;
    point_standard_streams();
}

} // namespace
