#include "web/door.h"
#include "random_bits.h"

#include <cstdint>

namespace pc::web {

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
        if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=')
            return pair.substr(name.size() + 1);
        if (amp == std::string_view::npos)
            break;
        query.remove_prefix(amp + 1);
    }
    return {};
}

DoorAnswer door_answer(const Request &request, std::string_view key)
{
    if (!key_matches(query_parameter(request.target, "key"), key))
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
