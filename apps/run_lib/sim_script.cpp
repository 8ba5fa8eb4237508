/*
 * Turns the text of a simulation script into steps filed by frame. Reading a file checks it and
 * loads it whole, then hands the text to the parser, which cuts it into lines, splits each into
 * words, and matches the command together with its argument count. Small helpers turn words into
 * numbers, key codes and pad codes, and each refuses a word it cannot use in full. The first bad
 * line ends the parse with a message naming the source and line, so a caller must check the result
 * before using the steps.
 */
#include "apps/run_lib/sim_script.hpp"

#include "apps/run_lib/run_options.hpp"
#include "platform/hosts/core/host_core.hpp"
#include "platform/json/regular_file.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

namespace rd::sim {

namespace {

// Succeeds only when the whole text is one number that fits T: "12" passes, while "12x", "+5", an
// empty word and an out-of-range value fail. After "12x" out already holds 12, so its value counts
// only when the result is true.
template <class T>
bool number(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

/// The names a script gives keys and pad buttons, and the steps that are neither (Escape, P, East and
/// Start go back and pause, as the back and pause-key steps do).
std::optional<int> keyNamed(std::string name) {
    // The cast to unsigned char is needed because tolower is undefined for a negative char, which
    // a non-ASCII byte can be.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::pair<const char*, int> names[] = {
        {"up", static_cast<int>(HostKey::Up)},       {"down", static_cast<int>(HostKey::Down)},
        {"left", static_cast<int>(HostKey::Left)},   {"right", static_cast<int>(HostKey::Right)},
        {"tab", static_cast<int>(HostKey::Tab)},     {"shift", static_cast<int>(HostKey::Shift)},
        {"enter", static_cast<int>(HostKey::Enter)}, {"space", static_cast<int>(HostKey::Space)},
        {"escape", kScriptEscape},                   {"p", kScriptPauseKey}};
    for (const auto& [n, v] : names)
        if (name == n) return v;
    // No match is left to the caller, which turns it into an error listing the accepted names.
    return std::nullopt;
}
// Works as keyNamed does, but gives PadButton values. Both kinds of code end up in the step's
// number, so the same integer can mean a key or a pad button and only the step's kind tells which.
std::optional<int> padNamed(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::pair<const char*, PadButton> names[] = {
        {"south", PadButton::South}, {"east", PadButton::East},     {"west", PadButton::West},
        {"north", PadButton::North}, {"start", PadButton::Start},   {"select", PadButton::Select},
        {"up", PadButton::Up},       {"down", PadButton::Down},     {"left", PadButton::Left},
        {"right", PadButton::Right}, {"lt", PadButton::LeftTrigger}, {"rt", PadButton::RightTrigger}};
    for (const auto& [n, v] : names)
        if (name == n) return static_cast<int>(v);
    return std::nullopt;
}

/// The line's words, split at white space as a stream would (the web game links no streams).
std::vector<std::string> wordsOf(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Trailing white space leaves start at the end of the line; without this test it would add
        // an empty word, and the parser reads the first character of the first word unchecked.
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

} // namespace

// Steps are added to whatever out already holds, and those from lines before a bad one stay in it
// when this returns false.
bool parseScript(const std::string& text, const std::string& source, Script& out, std::string& error) {
    int lineNo = 0;
    for (std::size_t at = 0; at < text.size();) {
        // A last line without a newline makes find return npos, which min brings back to the
        // text's size. For "a\nb" the ends are 1 and 3, and at becomes 2 and then 4, which stops
        // the loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line(text.data() + at, end - at);
        at = end + 1;
        ++lineNo;
        const std::vector<std::string> w = wordsOf(line);
        // Blank lines and comments are skipped after being counted, so reported line numbers match
        // the file. A '#' later in a line is an ordinary word and counts as an argument.
        if (w.empty() || w[0][0] == '#') continue;
        auto bad = [&](const std::string& why) {
            error = source + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        };
        long frame = 0;
        // The size test must come first, as it guards w[1] here and w[2] below.
        if (w.size() < 3 || w[0] != "at" || !number(w[1], frame) || frame < 0)
            return bad("expected 'at FRAME COMMAND ...'");
        ScriptStep step;
        step.line = lineNo;
        const std::string& cmd = w[2];
        // Words after the command: "at 10 key up down" has five words, so args is 2. Each branch
        // checks this count before it reads w[3] or beyond; a known command with the wrong count
        // falls through to the final else.
        const size_t args = w.size() - 3;
        auto want = [&](size_t n) { return args == n; };
        if (cmd == "press" && want(0)) step.kind = ScriptStep::Kind::Press;
        else if (cmd == "release" && want(0)) step.kind = ScriptStep::Kind::Release;
        else if (cmd == "touch-begin" && want(0)) step.kind = ScriptStep::Kind::TouchBegin;
        else if (cmd == "touch-end" && want(0)) step.kind = ScriptStep::Kind::TouchEnd;
        else if (cmd == "offline" && want(0)) step.kind = ScriptStep::Kind::Offline;
        else if (cmd == "online" && want(0)) step.kind = ScriptStep::Kind::Online;
        else if (cmd == "close-ad" && want(0)) step.kind = ScriptStep::Kind::CloseAd;
        else if (cmd == "click-ad" && want(0)) step.kind = ScriptStep::Kind::ClickAd;
        else if (cmd == "pause" && want(0)) step.kind = ScriptStep::Kind::Pause;
        else if (cmd == "resume" && want(0)) step.kind = ScriptStep::Kind::Resume;
        else if (cmd == "back" && want(0)) step.kind = ScriptStep::Kind::Back;
        else if (cmd == "pause-key" && want(0)) step.kind = ScriptStep::Kind::PauseKey;
        else if ((cmd == "key" || cmd == "pad") && want(2)) {
            step.kind = cmd == "key" ? ScriptStep::Kind::Key : ScriptStep::Kind::Pad;
            const std::optional<int> which = cmd == "key" ? keyNamed(w[3]) : padNamed(w[3]);
            if (!which)
                return bad(cmd == "key" ? "key wants up, down, left, right, tab, shift, enter, space, escape or p"
                                        : "pad wants south, east, west, north, start, select, up, down, left, right, lt or rt");
            if (w[4] != "down" && w[4] != "up") return bad(cmd + " " + w[3] + " wants down or up");
            step.number = *which;
            step.down = w[4] == "down";
        } else if (cmd == "stick" && want(2)) {
            step.kind = ScriptStep::Kind::Stick;
            auto axis = [](const std::string& t, float& out) {
                char* end = nullptr;
                out = std::strtof(t.c_str(), &end);
                // A NaN fails both range comparisons, so "nan" is refused along with trailing
                // characters and values beyond 1.
                return !t.empty() && end == t.c_str() + t.size() && out >= -1.0f && out <= 1.0f;
            };
            if (!axis(w[3], step.stickX) || !axis(w[4], step.stickY)) return bad("stick wants X Y, each from -1 to 1");
        }
        else if (cmd == "date" && want(1)) {
            step.kind = ScriptStep::Kind::Date;
            const std::optional<LocalDate> date = parseDate(w[3]);
            if (!date) return bad("date wants YYYY-MM-DD, a real day");
            step.year = date->year;
            step.month = date->month;
            step.day = date->day;
        }
        else if (cmd == "action" && want(3)) {
            step.kind = ScriptStep::Kind::Action;
            // Exactly three words follow, and since words split at white space, none of these
            // names can contain a space.
            step.words.assign(w.begin() + 3, w.end());
        } else if (cmd == "tap" && want(1)) {
            step.kind = ScriptStep::Kind::Tap;
            step.words.push_back(w[3]);
        } else if (cmd == "touch-move" && want(1)) {
            step.kind = ScriptStep::Kind::TouchMove;
            if (!number(w[3], step.number)) return bad("touch-move wants a whole number of pixels");
        } else if ((cmd == "pointer-down" || cmd == "pointer-move" || cmd == "pointer-up") && want(2)) {
            step.kind = cmd == "pointer-down" ? ScriptStep::Kind::PointerDown
                        : cmd == "pointer-up" ? ScriptStep::Kind::PointerUp
                                              : ScriptStep::Kind::PointerMove;
            if (!number(w[3], step.x) || !number(w[4], step.y) || step.x < 0 || step.y < 0 || step.x > 16384 ||
                step.y > 16384)
                return bad(cmd + " wants X Y, whole screen pixels from 0 to 16384");
        } else if (cmd == "touches" && want(1)) {
            step.kind = ScriptStep::Kind::Touches;
            if (!number(w[3], step.number) || step.number < 0 || step.number > 10)
                return bad("touches wants a count from 0 to 10");
        } else if (cmd == "set" && want(1)) {
            step.kind = ScriptStep::Kind::Set;
            const auto eq = w[3].find('=');
            // The first '=' splits the word: "coins=5" gives the key "coins" and the value 5. An
            // empty key, an empty value and a second '=' as in "a=1=2" are all refused.
            if (eq == std::string::npos || eq == 0 || !number(w[3].substr(eq + 1), step.number))
                return bad("set wants KEY=VALUE with a 32-bit integer value");
            step.words.push_back(w[3].substr(0, eq));
        } else {
            return bad("unknown command or wrong arguments: '" + cmd + "'");
        }
        // The multimap sorts by frame, so lines may come in any frame order, and emplace puts a
        // step after those already at the same frame, which keeps file order within it.
        out.steps.emplace(frame, std::move(step));
    }
    return true;
}

// The path serves as the source name, so parse errors and read errors both begin with it. On a
// read failure out is left untouched.
bool readScript(const std::filesystem::path& file, Script& out, std::string& error) {
    std::string text;
    switch (json::readRegularFile(file, kMaxScriptBytes, "a script file", text, error)) {
    case json::FileRead::Read: break;
    case json::FileRead::Missing: error = file.string() + ": cannot be read: there is no such file"; return false;
    case json::FileRead::Refused: error = file.string() + ": " + error; return false;
    }
    return parseScript(text, file.string(), out, error);
}

} // namespace rd::sim
