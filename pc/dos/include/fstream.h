/* fstream.h of the DOS run time: file streams by the names that programs
 * written before the standard library used without std::. */
#ifndef KSDOS_FSTREAM_H
#define KSDOS_FSTREAM_H

#ifndef __cplusplus
#error "fstream.h is C++: build the program with c++"
#else

#include "iostream.h"

#include <fstream>

using std::filebuf;
using std::fstream;
using std::ifstream;
using std::ofstream;

#endif
#endif
