#pragma once
// Which addresses the platform hands to the browser. Links come from scene data, so before one reaches
// a program that opens it, it has to be plainly a web page: an http or https address with a host, and
// nothing an opener could take for an option or a second argument.

#include <string>
#include <string_view>

namespace rd {

/// Empty when the address may be opened; otherwise why it is refused.
std::string whyNotOpenable(std::string_view address);
/// Empty when the address may be opened; otherwise the log line that refuses it, with the address
/// quoted, its control characters written as \xNN and its length capped.
std::string refusalLine(std::string_view address);

} // namespace rd
