#include "apps/run_lib/sim_script.hpp"

#include "apps/run_lib/run_options.hpp"
#include "platform/json/regular_file.hpp"

#include <charconv>
#include <sstream>
#include <system_error>

namespace rd::sim {

namespace {

template <class T>
bool number(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

} // namespace

bool parseScript(const std::string& text, const std::string& source, Script& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty() || w[0][0] == '#') continue;
        auto bad = [&](const std::string& why) {
            error = source + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        };
        long frame = 0;
        if (w.size() < 3 || w[0] != "at" || !number(w[1], frame) || frame < 0)
            return bad("expected 'at FRAME COMMAND ...'");
        ScriptStep step;
        step.line = lineNo;
        const std::string& cmd = w[2];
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
            if (eq == std::string::npos || eq == 0 || !number(w[3].substr(eq + 1), step.number))
                return bad("set wants KEY=VALUE with a 32-bit integer value");
            step.words.push_back(w[3].substr(0, eq));
        } else {
            return bad("unknown command or wrong arguments: '" + cmd + "'");
        }
        out.steps.emplace(frame, std::move(step));
    }
    return true;
}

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
