/*
 * Maps each key code to a key script token that types it, and reports broken checks. The table is
 * built on the first call to token_for_key, by parsing every candidate token with the key script
 * parser and keeping the earliest token for each key; fail prints the broken rule and aborts.
 */
#include "check.h"
#include "display/cp437.h"
#include "key_script.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace fuzz {

namespace {

// The candidates, in the order that decides which token a key keeps: key names, F1 to F12, Alt and
// Ctrl with each letter, then the code page 437 characters.
std::vector<std::string> every_token()
{
    std::vector<std::string> tokens{"Enter", "Esc",   "Space", "Tab",  "Shift-Tab", "Backspace",
                                    "Up",    "Down",  "Left",  "Right", "Home",     "End",
                                    "PgUp",  "PgDn",  "Ins",   "Del"};
    for (int n = 1; n <= 12; n++)
        tokens.push_back("F" + std::to_string(n));
    for (char letter = 'A'; letter <= 'Z'; letter++) {
        tokens.push_back(std::string("Alt-") + letter);
        tokens.push_back(std::string("Ctrl-") + letter);
    }
    // Code 32 is typed as Space; every other character as itself.
    for (int code = 1; code < 256; code++)
        if (code != ' ')
            tokens.push_back(pc::cp437_to_utf8(static_cast<uint8_t>(code)));
    return tokens;
}

// Each key with the first token that types it.
const std::map<uint16_t, std::string> &tokens_by_key()
{
    // A token that parses to anything but one key event stops the run through fail.
    static const std::map<uint16_t, std::string> table = [] {
        std::map<uint16_t, std::string> t;
        for (const std::string &token : every_token()) {
            std::vector<pc::InputEvent> events = pc::parse_key_script(token);
            if (events.size() != 1 || events[0].kind != pc::InputEvent::Kind::key)
                fail("a token of the table does not type one key");
            // emplace leaves an existing entry alone, so the earliest token wins.
            t.emplace(events[0].key, token);
        }
        return t;
    }();
    return table;
}

} // namespace

void fail(const char *what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    // abort ends the process without returning, which the noreturn declaration needs.
    std::abort();
}

std::optional<std::string> token_for_key(uint16_t key)
{
    const auto &table = tokens_by_key();
    auto found = table.find(key);
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

} // namespace fuzz
