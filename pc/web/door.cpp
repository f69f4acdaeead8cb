/*
 * Decides which HTTP requests the web view answers. A random hexadecimal key, made at start, must
 * come as the key query parameter and is compared without an early exit. The Host header must name
 * the address the server is bound to, and addresses are parsed to their bytes so that different
 * spellings of one address match. door_answer makes both checks before it looks at the method or
 * path, then picks the page, the socket (which also needs a matching Origin), or an error answer.
 */
#include "web/door.h"
#include "random_bits.h"

#include <arpa/inet.h>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace pc::web {

namespace {

// A numeric address in its normal form, the bytes inet_pton makes of it.
struct NumericAddress {
    int family = AF_UNSPEC; // AF_UNSPEC: the text is no address of the family asked for
    unsigned char bytes[16] = {};

    size_t size() const { return family == AF_INET ? 4 : 16; }
    bool operator==(const NumericAddress &other) const
    {
        return family == other.family && std::memcmp(bytes, other.bytes, size()) == 0;
    }
};

NumericAddress numeric_address(std::string_view text, int family)
{
    NumericAddress address;
    // inet_pton needs a terminated string, so the view is copied. Text holding a NUL is refused
    // first, since the copy would end at it and only its prefix would be parsed.
    if (text.find('\0') == std::string_view::npos && inet_pton(family, std::string(text).c_str(), address.bytes) == 1)
        address.family = family;
    return address;
}

bool is_every_address(const NumericAddress &address)
{
    for (size_t i = 0; i < address.size(); i++)
        if (address.bytes[i] != 0)
            return false;
    return address.family != AF_UNSPEC;
}

bool is_loopback(const NumericAddress &address)
{
    static constexpr unsigned char v6_loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    if (address.family == AF_INET)
        return address.bytes[0] == 127;
    return address.family == AF_INET6 && std::memcmp(address.bytes, v6_loopback, 16) == 0;
}

bool is_localhost(std::string_view name)
{
    constexpr std::string_view localhost = "localhost";
    if (name.size() != localhost.size())
        return false;
    for (size_t i = 0; i < name.size(); i++)
        if ((name[i] | 0x20) != localhost[i])
            return false;
    return true;
}

// The host of a Host header (an IPv6 address keeps its brackets), when what
// follows it is nothing, or a colon and a port of digits alone.
std::optional<std::string_view> host_without_port(std::string_view host)
{
    size_t end = host.size();
    if (host.starts_with('[')) {
        end = host.find(']');
        if (end == std::string_view::npos)
            return std::nullopt;
        end++;
    } else if (size_t colon = host.find(':'); colon != std::string_view::npos) {
        end = colon;
    }
    std::string_view port = host.substr(end);
    // Example: "[::1]:8080" gives "[::1]". "host:8x" is refused, and so is a closing bracket
    // followed by anything but a colon.
    if (!port.empty() && (port[0] != ':' || port.find_first_not_of("0123456789", 1) != std::string_view::npos))
        return std::nullopt;
    return host.substr(0, end);
}

} // namespace

std::string make_key()
{
    uint8_t bits[key_length / 2];
    random_bytes(bits, sizeof bits);
    static constexpr char digits[] = "0123456789abcdef";
    std::string key;
    for (uint8_t b : bits) {
        key += digits[b >> 4];
        key += digits[b & 0x0F];
    }
    return key;
}

// The length is no secret: a key of another length is refused at once.
bool key_matches(std::string_view given, std::string_view key)
{
    if (given.size() != key.size())
        return false;
    unsigned char differ = 0;
    for (size_t i = 0; i < key.size(); i++)
        differ |= static_cast<unsigned char>(given[i] ^ key[i]);
    return differ == 0;
}

std::string_view query_parameter(std::string_view target, std::string_view name)
{
    size_t question = target.find('?');
    if (question == std::string_view::npos)
        return {};
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        // The first pair named exactly name wins, so "keyx=1" does not match key, and a bare
        // "key=" gives an empty value. Values come back as they stand, not percent-decoded.
        if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=')
            return pair.substr(name.size() + 1);
        if (amp == std::string_view::npos)
            break;
        query.remove_prefix(amp + 1);
    }
    return {};
}

bool has_key(std::string_view target, std::string_view key)
{
    return key_matches(query_parameter(target, "key"), key);
}

bool host_names_server(std::string_view host, std::string_view bound_address)
{
    bool bound_v6 = bound_address.find(':') != std::string_view::npos;
    // An address with a colon is taken as IPv6. A bound address that fails to parse matches no
    // numeric Host and is neither a loopback address nor every address.
    NumericAddress bound = numeric_address(bound_address, bound_v6 ? AF_INET6 : AF_INET);
    std::optional<std::string_view> name = host_without_port(host);
    if (!name || name->empty())
        return false;
    // A bracketed name always ends in ']' (host_without_port sees to it), so this substr strips
    // both brackets before parsing.
    NumericAddress given = name->front() == '[' ? numeric_address(name->substr(1, name->size() - 2), AF_INET6)
                                                : numeric_address(*name, AF_INET);
    if (given.family != AF_UNSPEC)
        return is_every_address(bound) || given == bound;
    if (name->front() == '[')
        return false;
    return is_localhost(*name) && (is_loopback(bound) || is_every_address(bound));
}

DoorAnswer door_answer(const Request &request, std::string_view key, std::string_view bound_address)
{
    if (!has_key(request.target, key) || !host_names_server(request.host, bound_address))
        return DoorAnswer::forbidden;
    if (request.method != "GET")
        return DoorAnswer::bad_method;
    std::string_view path = request.target.substr(0, request.target.find('?'));
    if (path == "/" && !request.upgrade)
        return DoorAnswer::page;
    if (path == "/socket" && request.upgrade) {
        if (request.host.empty() || request.origin != "http://" + std::string(request.host))
            return DoorAnswer::forbidden;
        return DoorAnswer::socket;
    }
    return DoorAnswer::not_found;
}

} // namespace pc::web
