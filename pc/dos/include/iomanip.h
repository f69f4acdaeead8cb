/* iomanip.h of the DOS run time: the stream manipulators that take an
 * argument, by the names that programs written before the standard library
 * used without std::. */
#ifndef KSDOS_IOMANIP_H
#define KSDOS_IOMANIP_H

#ifndef __cplusplus
#error "iomanip.h is C++: build the program with c++"
#else

#include "iostream.h"

#include <iomanip>

using std::resetiosflags;
using std::setbase;
using std::setfill;
using std::setiosflags;
using std::setprecision;
using std::setw;

#endif
#endif
