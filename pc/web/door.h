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

// Whether the request target carries the key.
bool has_key(std::string_view target, std::string_view key);

// Whether a request's Host names this server, bound to bound_address (numeric,
// IPv6 without brackets): that address, or localhost when it is a loopback
// one; any numeric address or localhost when it is every address (0.0.0.0,
// ::). Numeric addresses compare in their normal form, IPv6 in brackets. The
// port is not compared, for a page reached through a forwarded port.
bool host_names_server(std::string_view host, std::string_view bound_address);

enum class DoorAnswer {
    page,        // 200 and the page
    socket,      // the WebSocket of the controlling viewer
    forbidden,   // 403: no key, a wrong one, a Host that is not ours, or a foreign origin
    not_found,   // 404: the key is right, the path is not ours
    bad_method,  // 405: anything but GET
};

// The answer to a request to a server bound to bound_address. The key is
// checked before anything else is looked at, so that without it every
// request gets the same 403. A Host that does not name the server gets the
// same 403, key or not: a name that a hostile page's DNS turns into this
// address never reaches the door. A socket's Origin must be the page's own,
// http:// and the Host the browser asked for.
DoorAnswer door_answer(const Request &request, std::string_view key, std::string_view bound_address);

} // namespace pc::web
