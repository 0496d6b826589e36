#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Text as it stands in an HTML page, between tags or in a quoted attribute: &, <, >, " and '
// escaped, control characters other than tab and line ends dropped, and bytes that are not UTF-8
// (a file name from another system) replaced by U+FFFD, so the page is valid UTF-8 whatever it
// shows.
std::string HtmlEscape(std::string_view text);

// A relative path as a URL path: each byte outside letters, digits and -._~/ percent-encoded, so
// names with blanks, #, ? or % link to their file.
std::string UrlPath(std::string_view path);

}  // namespace velmora
