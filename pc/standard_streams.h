// The program's standard descriptors, and the machine's messages to the user
// on standard error.
#pragma once

namespace pc {

// Open /dev/null on each of descriptors 0, 1 and 2 that is closed, so that
// no file opened later takes its number: the machine's memory file as
// standard error would take in whatever the program writes there. A program
// whose closed descriptor cannot be filled ends with status 2.
void open_standard_descriptors();

// Write "program: message" and a line feed on standard error; false when it
// could not be written. A pipe nobody reads does not end the program by
// SIGPIPE here: the caller decides what an unheard message means.
bool report(const char *format, ...) __attribute__((format(printf, 1, 2)));

} // namespace pc
