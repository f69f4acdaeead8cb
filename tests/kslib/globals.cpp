// The library's shared globals, defined once for the test programs as a
// program's main module defines them.
#define KS_DEFINE_GLOBALS
#include "kslib.h"
