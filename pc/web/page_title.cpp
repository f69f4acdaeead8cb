/*
 * Builds the served page from page_html, with the HTML-escaped program name put in place of the
 * first {program} marker.
 */
#include "web/page.h"

namespace pc::web {

namespace {

std::string escaped_for_html(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

std::string page_for_program(std::string_view program)
{
    constexpr std::string_view marker = "{program}";
    std::string page = page_html;
    size_t at = page.find(marker);
    // Without the marker the page comes back unchanged, and a second marker is left as it is.
    if (at != std::string::npos)
        page.replace(at, marker.size(), escaped_for_html(program));
    return page;
}

} // namespace pc::web
