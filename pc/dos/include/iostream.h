/* iostream.h of the DOS run time: the C++ streams as programs written before
 * the standard library knew them, by the names they used without std::. */
#ifndef KSDOS_IOSTREAM_H
#define KSDOS_IOSTREAM_H

#ifndef __cplusplus
#error "iostream.h is C++: build the program with c++"
#else

#include "ksdos_keywords.h"

#include <iostream>

using std::cerr;
using std::cin;
using std::clog;
using std::cout;
using std::dec;
using std::endl;
using std::ends;
using std::flush;
using std::hex;
using std::ios;
using std::iostream;
using std::istream;
using std::oct;
using std::ostream;
using std::streambuf;
using std::streamoff;
using std::streampos;
using std::ws;

#endif
#endif
