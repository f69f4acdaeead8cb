/* The host's stdlib.h and the names the PC's C compilers added to it:
 * random(n), randomize, itoa, ltoa, ultoa, max and min; and system, which
 * runs DOS's CLS on the console. */
#include "ksdos_keywords.h"

#include_next <stdlib.h>

#ifndef KSDOS_STDLIB_H
#define KSDOS_STDLIB_H

#ifdef __cplusplus
extern "C" {
#endif

/* value in radix 2 to 36, written into string with small letters for the
 * digits past 9, which is returned. Radix 10 writes a minus sign before a
 * negative value; any other radix writes the value's bits as an unsigned
 * number (itoa(-1, s, 16) is "ffffffff": an int has 32 bits here). A radix
 * outside 2 to 36 writes an empty string. string must hold the digits and
 * the zero byte: 33 bytes do for itoa, 65 for ltoa and ultoa. */
char *itoa(int value, char *string, int radix);
char *ltoa(long value, char *string, int radix);
char *ultoa(unsigned long value, char *string, int radix);

/* A random number from 0 to num - 1, drawn with rand(), so srand seeds it;
 * 0 when num is not positive. The host's stdlib.h has a random() of its
 * own, without argument: random(num) means this one. */
int ksdos_random(int num);
#define random(num) ksdos_random(num)

/* Seed rand() from the machine's clock: a headless run draws the same
 * numbers each time, a run in a terminal draws others. */
void randomize(void);

/* system("cls"), in any case and with blanks around it, clears the
 * console as DOS's CLS did with ANSI.SYS loaded: the whole screen blank in
 * the console's attribute (07h until the program sets colours with
 * ESC[...m), the cursor at the top left; it returns 0. Any other command
 * goes to the host's system() unchanged. */
int ksdos_system(const char *command);
#define system(command) ksdos_system(command)

#ifdef __cplusplus
}

/* std::system("cls") means the same. */
namespace std {
using ::ksdos_system;
}
#endif

/* max and min of two values. C has them as macros, as the PC's compilers
 * did. In C++ a macro would break the standard headers that name std::max,
 * so they are templates: two values of any types that compare, the result
 * of their common type as the macro's would be. */
#ifdef __cplusplus
#include <type_traits>

template <class A, class B>
inline typename std::common_type<A, B>::type max(A a, B b)
{
    return a > b ? a : b;
}

template <class A, class B>
inline typename std::common_type<A, B>::type min(A a, B b)
{
    return a < b ? a : b;
}
#else
#ifndef max
#define max(a, b) (((a) > (b)) ? (a) : (b))
#endif
#ifndef min
#define min(a, b) (((a) < (b)) ? (a) : (b))
#endif
#endif

#endif
