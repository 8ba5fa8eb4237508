#pragma once
// A quick pass over JSON text before a parser sees it, for the faults a parser takes badly: nesting so
// deep that building or printing the value overflows the stack, texts and numbers far beyond any real
// data, a number outside a double's range, and a key given twice in one object (parsers keep the last
// one silently). Syntax errors are left to the parser, which reports them better.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rd::json {

struct TextLimits {
    std::size_t maxBytes = 4u << 20; ///< the whole text; the largest real file is under 64 KB
    std::size_t maxDepth = 32;    ///< nested objects and lists; real data uses under 10
    std::size_t maxText = 4096;   ///< bytes of one text or key, as written in the file
    std::size_t maxNumber = 64;   ///< characters of one number
};

/// Returns "" when a file of `bytes` may be read at all, else what is wrong (checked before reading it).
std::string sizeProblem(std::uintmax_t bytes, const TextLimits& limits = {});

/// Returns "" when the text passes, else "line L, column C: what is wrong" (or the size problem).
std::string checkText(std::string_view text, const TextLimits& limits = {});

/// `text` as an error message shows it: at most `max` bytes, cut with "...".
std::string cut(std::string_view text, std::size_t max = 40);

} // namespace rd::json
