// Streams on the machine's console, as a DOS program's standard streams
// are: what is written goes through DOS's console output (ANSI.SYS, the
// BIOS) in text mode, each line feed written as a carriage return and a
// line feed; what is read is a line typed at the keyboard with echo and
// DOS's line editing, given with a line feed at its end. Ctrl-Z reads as
// the end of the file: what was typed before it is read, then the end.
// fflush on the input drops what was typed and not yet read.
#pragma once

#include <cstdio>

namespace ksdos {

enum class ConsoleDirection { input, output };

// A new stream on the console, unbuffered for output; the machine starts
// at its first read or write. A null pointer when none can be made.
FILE *open_console_stream(ConsoleDirection direction);

} // namespace ksdos
