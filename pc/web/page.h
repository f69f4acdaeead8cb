// The page of the web view, one HTML file with its script, built into the
// program from page.html.
#pragma once

namespace pc::web {

extern const char page_html[];

} // namespace pc::web
