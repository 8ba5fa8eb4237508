/*
 * Scans JSON text once from left to right without building values, and stops at the first breach
 * of a limit or repeated key. A stack holds one entry per open bracket, so the top entry tells
 * whether the next quoted text is a key and which keys its object already has. Key texts are
 * unescaped before they are compared; other texts are only measured. An empty result therefore
 * does not mean valid JSON: on broken syntax the scan gives up early or passes over it, and a real
 * parser must still run afterwards.
 */
#include "platform/json/json_check.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <unordered_set>
#include <vector>

namespace rd::json {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Needs four hex digits from `at`; a short tail or any other character gives nothing. "0061"
// builds up 0, 0, 6, then 6 * 16 + 1 = 97, the letter a.
std::optional<unsigned> hex4(std::string_view s, std::size_t at) {
    if (at + 4 > s.size()) return std::nullopt;
    unsigned v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const int d = hexDigit(s[at + k]);
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return v;
}

// The branches give one to four bytes: 0xE9 becomes C3 A9. `decode` passes no surrogates and
// nothing above 0x10FFFF, so four bytes are enough.
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

/// The text between the quotes with its escapes resolved, so "a" and "\u0061" count as one key.
/// Nothing when an escape is malformed: the parser reports that.
std::optional<std::string> decode(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        if (++i >= raw.size()) return std::nullopt;
        switch (raw[i]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            std::optional<unsigned> cp = hex4(raw, i + 1);
            if (!cp) return std::nullopt;
            // Leaves `i` on the last hex digit; the loop's own increment then steps past it.
            i += 4;
            // Characters above 0xFFFF are written as a high and a low surrogate, and either half
            // alone is malformed. D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            if (*cp >= 0xD800 && *cp < 0xDC00) {
                if (i + 2 >= raw.size() || raw[i + 1] != '\\' || raw[i + 2] != 'u') return std::nullopt;
                std::optional<unsigned> low = hex4(raw, i + 3);
                if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
                i += 6;
                *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
            } else if (*cp >= 0xDC00 && *cp <= 0xDFFF) {
                return std::nullopt;
            }
            appendUtf8(out, *cp);
            break;
        }
        default: return std::nullopt;
        }
    }
    return out;
}

// One open bracket. `wantKey` is set by the opening brace and by each comma of an object and
// cleared once a key is read, so {"a":"a"} holds one key, not a repeat. Lists never set it.
struct Level {
    bool object = false;
    bool wantKey = false;
    std::unordered_set<std::string> keys;
};

bool numberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

} // namespace

std::string cut(std::string_view text, std::size_t max) {
    if (text.size() <= max) return std::string(text);
    // Three bytes are kept back for the dots: with a `max` of 40, at most 37 bytes of text remain.
    // `end` is the first byte dropped, so stepping back to a lead byte drops that character whole.
    std::size_t end = max > 3 ? max - 3 : 0;
    // Never split a multi-byte character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}

std::string sizeProblem(std::uintmax_t bytes, const TextLimits& limits) {
    if (bytes <= limits.maxBytes) return {};
    return std::to_string(bytes) + " bytes, larger than the " + std::to_string(limits.maxBytes) + " a data file may hold";
}

std::string checkText(std::string_view text, const TextLimits& limits) {
    if (std::string big = sizeProblem(text.size(), limits); !big.empty()) return big;
    std::vector<Level> levels;
    std::size_t line = 1;
    std::size_t lineStart = 0;
    // Lines and columns count from 1, and columns count bytes, so a two-byte character moves the
    // column by two.
    auto at = [&](std::size_t pos, const std::string& what) {
        return "line " + std::to_string(line) + ", column " + std::to_string(pos - lineStart + 1) + ": " + what;
    };
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        switch (c) {
        case '\n':
            ++line;
            lineStart = i + 1;
            ++i;
            break;
        case '{':
        case '[':
            // Tested before the push, so exactly `maxDepth` levels pass and the next bracket is
            // refused.
            if (levels.size() >= limits.maxDepth)
                return at(i, "nested deeper than " + std::to_string(limits.maxDepth) + " levels");
            levels.emplace_back();
            levels.back().object = c == '{';
            levels.back().wantKey = c == '{';
            ++i;
            break;
        case '}':
        case ']':
            // A stray or mismatched bracket is a syntax error, which the parser words better.
            if (levels.empty() || levels.back().object != (c == '}')) return {};
            levels.pop_back();
            ++i;
            break;
        case ',':
            if (!levels.empty() && levels.back().object) levels.back().wantKey = true;
            ++i;
            break;
        case '"': {
            // A backslash skips the character after it, so an escaped quote does not end the text.
            // A backslash at the very end takes `j` to n + 1, hence the >= below.
            std::size_t j = i + 1;
            while (j < n && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
            if (j >= n) return {}; // unterminated: the parser says where
            const std::string_view raw = text.substr(i + 1, j - i - 1);
            if (raw.size() > limits.maxText)
                return at(i, "a text of " + std::to_string(raw.size()) + " bytes, longer than the " +
                                 std::to_string(limits.maxText) + " allowed");
            if (!levels.empty() && levels.back().wantKey) {
                std::optional<std::string> key = decode(raw);
                if (!key) return {};
                // Each object has its own set, so a nested object may reuse an outer key.
                if (!levels.back().keys.insert(*key).second)
                    return at(i, "key \"" + cut(*key) + "\" appears twice in one object");
                levels.back().wantKey = false;
            }
            i = j + 1;
            break;
        }
        default:
            // Takes the whole run of number characters without checking its grammar: 1-2 counts as
            // one number here and is left to the parser.
            if (c == '-' || (c >= '0' && c <= '9')) {
                std::size_t j = i;
                while (j < n && numberChar(text[j])) ++j;
                const std::string_view number = text.substr(i, j - i);
                if (number.size() > limits.maxNumber)
                    return at(i, "a number of " + std::to_string(number.size()) + " characters, longer than the " +
                                     std::to_string(limits.maxNumber) + " allowed");
                // `strtod` needs a terminating zero, which a view into the text does not have.
                const std::string copy(number);
                // `strtod` leaves errno alone on success, so an old ERANGE would otherwise linger.
                errno = 0;
                const double value = std::strtod(copy.c_str(), nullptr);
                // ERANGE is also how underflow may be reported, so infinity is required too: 1e999
                // is refused, 1e-999 passes.
                if (errno == ERANGE && std::isinf(value))
                    return at(i, "the number " + copy + " is too large for a double");
                i = j;
            } else {
                // Spaces, colons and the letters of true, false and null are stepped over one by
                // one.
                ++i;
            }
            break;
        }
    }
    // Brackets still open at the end are not reported here.
    return {};
}

} // namespace rd::json
