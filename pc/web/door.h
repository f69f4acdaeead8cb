// The door of the web view: which requests are answered, and how. Only the
// page and its socket are served, and only to whoever has the key.
#pragma once

#include <string>
#include <string_view>

namespace pc::web {

// Characters in a key: 128 random bits as hexadecimal digits.
inline constexpr size_t key_length = 32;

// A fresh key from the kernel's random numbers; std::system_error when the
// kernel gives none.
std::string make_key();

// Whether given is key, in time that does not depend on where they differ.
bool key_matches(std::string_view given, std::string_view key);

// The value of parameter name in a request target's query, empty when absent.
std::string_view query_parameter(std::string_view target, std::string_view name);

struct Request {
    std::string_view method, target, origin, host;
    bool upgrade = false; // asks for a WebSocket
};

enum class DoorAnswer {
    page,        // 200 and the page
    socket,      // the WebSocket of the controlling viewer
    forbidden,   // 403: no key, a wrong one, or a foreign origin
    not_found,   // 404: the key is right, the path is not ours
    bad_method,  // 405: anything but GET
};

// The answer to a request. The key is checked before anything else is
// looked at, so that without it every request gets the same 403. A socket's
// Origin must be the page's own, http:// and the Host the browser asked for.
DoorAnswer door_answer(const Request &request, std::string_view key);

} // namespace pc::web
