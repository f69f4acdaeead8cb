// The letters A to Z and a to z, as the PC's C compilers' string calls see
// them: every other byte, the accented letters of code page 437 among them,
// is no letter. The host's toupper would depend on the locale.
#pragma once

namespace ksdos {

inline char capital(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline char small(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compare at most n bytes of a and b as unsigned bytes, letters taken small,
// stopping after a zero byte when at_zero: below, equal to or above zero as
// a sorts before, with or after b.
int compare_letters(const char *a, const char *b, unsigned long n, bool at_zero);

} // namespace ksdos
