/*
 * Judges an address by its text alone, without looking anything up, and words the refusal for the
 * log. refusalLine() takes its verdict from whyNotOpenable(), so the two cannot disagree.
 */
#include "platform/services/web_address.hpp"

#include <cctype>
#include <cstdio>

namespace rd {

namespace {

// Only `text` is folded to lower case, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

std::string whyNotOpenable(std::string_view address) {
    if (address.empty()) return "the address is empty";
    for (unsigned char c : address)
        if (c < 0x21 || c == 0x7f) return "the address holds a blank or a control character";
    if (address.front() == '-') return "the address starts with '-'";
    std::string_view rest;
    if (startsWithNoCase(address, "https://")) rest = address.substr(8);
    else if (startsWithNoCase(address, "http://")) rest = address.substr(7);
    else return "only http and https addresses are opened";
    const std::size_t hostEnd = rest.find_first_of("/?#");
    if (rest.substr(0, hostEnd).empty()) return "the address names no host";
    return {};
}

std::string refusalLine(std::string_view address) {
    const std::string why = whyNotOpenable(address);
    if (why.empty()) return {};
    // Counts bytes of the address, not of the output: an escaped byte takes four characters.
    constexpr std::size_t kShown = 200;
    std::string shown;
    for (unsigned char c : address.substr(0, kShown)) {
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            shown += hex;
        } else {
            shown += static_cast<char>(c);
        }
    }
    if (address.size() > kShown) shown += "...";
    return "Not opening \"" + shown + "\": " + why;
}

} // namespace rd
