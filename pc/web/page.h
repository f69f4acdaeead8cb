// The page of the web view, one HTML file with its script, built into the
// program from page.html.
#pragma once

#include <string>
#include <string_view>

namespace pc::web {

extern const char page_html[];

// The page with the program's name in its title, where page.html says
// {program}; the name is escaped for HTML.
std::string page_for_program(std::string_view program);

} // namespace pc::web
