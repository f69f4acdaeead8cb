// What the fuzz targets of the machine's parsers share: a failed check, and
// the keys a key script can type, each with a token that types it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fuzz {

// Stop the run with a report the fuzzer records, naming the broken rule.
[[noreturn]] void fail(const char *what);

// A key script token that types key, when one does. The tokens are every
// key name, Alt with each letter and every character of code page 437, so
// a key with none is one no script can name.
std::optional<std::string> token_for_key(uint16_t key);

} // namespace fuzz
