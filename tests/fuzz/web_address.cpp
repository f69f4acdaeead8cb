// Fuzz target: the web view's address (KS_PC_WEB). An address that reads
// must be only the characters of a numeric address, one the server reads
// as the same kind of address it was written as (IPv6 in brackets), with
// the port written; written back, as given or in the server's own form, it
// must read the same.

#include "check.h"
#include "settings.h"

#include <boost/asio/ip/address.hpp>

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The text KS_PC_WEB would hold for an address and a port.
std::string web_text(std::string_view address, bool v6, uint16_t port)
{
    std::string text = v6 ? "[" + std::string(address) + "]" : std::string(address);
    return text + ':' + std::to_string(port);
}

void check_characters(std::string_view address)
{
    for (char c : address)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '.' || c == ':'))
            fuzz::fail("a character that no numeric address has");
}

// The port must be the number written after the last colon, not that
// number cut to 16 bits.
void check_port(std::string_view text, uint16_t port)
{
    std::string_view digits = text.substr(text.rfind(':') + 1);
    unsigned long long written = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), written);
    if (error != std::errc{} || end != digits.data() + digits.size() || written != port)
        fuzz::fail("a port other than the number written");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char *>(data), size);
    std::optional<pc::WebAddress> web = pc::parse_web_address(text);
    if (!web)
        return 0;
    check_characters(web->address);
    check_port(text, web->port);
    boost::system::error_code error;
    boost::asio::ip::address address = boost::asio::ip::make_address(web->address, error);
    if (error)
        fuzz::fail("an address the server cannot read");
    bool v6 = text.starts_with('[');
    if (address.is_v6() != v6)
        fuzz::fail("an IPv6 address without brackets, or another in them");
    if (pc::parse_web_address(web_text(web->address, v6, web->port)) != web)
        fuzz::fail("the address written back reads differently");
    std::optional<pc::WebAddress> canonical = pc::parse_web_address(web_text(address.to_string(), v6, web->port));
    if (!canonical || boost::asio::ip::make_address(canonical->address) != address || canonical->port != web->port)
        fuzz::fail("the address in the server's form reads differently");
    return 0;
}
