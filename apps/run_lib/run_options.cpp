/*
 * Turns command-line words into the fields of a RunOptions, one option per call, so that a program
 * can loop over its arguments and try its own options on whatever comes back as NotMine. Values go
 * through small parsers that return nothing or false on bad text, and parseRunOption turns that
 * into Bad with a message quoting the value. The help text is kept apart from the parsing, so an
 * option added to one has to be added to the other by hand.
 */
#include "apps/run_lib/run_options.hpp"

#include "apps/run_lib/run_support.hpp"

namespace rd::sim {

namespace {

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not, being divisible by 100 but not by
// 400.
bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

} // namespace

std::optional<LocalDate> parseDate(std::string_view text) {
    // The fixed length keeps the substr positions below inside the text; 2026-3-15, with nine
    // characters, is refused here.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    LocalDate d;
    if (!parseNumber(text.substr(0, 4), d.year) || !parseNumber(text.substr(5, 2), d.month) ||
        !parseNumber(text.substr(8, 2), d.day))
        return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes kDays.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1) return std::nullopt;
    // For 2024-02-30 this gives 28 + 1 = 29, so day 30 is refused.
    const int days = kDays[d.month - 1] + (d.month == 2 && leapYear(d.year) ? 1 : 0);
    if (d.day > days) return std::nullopt;
    return d;
}

// Splits at the first x, so 1280x720 gives {1280, 720}. Both sides must lie within 160 to 16384,
// bounds included; on failure `out` keeps its old value.
bool parseSize(std::string_view v, glm::ivec2& out) {
    const auto x = v.find('x');
    int w = 0, h = 0;
    // The test for a missing x comes first because npos + 1 wraps to 0, and the height would then
    // be read from the whole text.
    if (x == std::string_view::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) || w < 160 ||
        h < 160 || w > 16384 || h > 16384)
        return false;
    out = {w, h};
    return true;
}

// On return `i` stands on the last argument used, so the caller's own ++i moves on: with --seed 7
// at 0 and 1, it leaves `i` at 1. NotMine leaves `i`, `o` and `error` untouched. After Bad, `o`
// may already be partly changed, as a refused date has emptied o.date.
Parsed parseRunOption(const std::vector<std::string>& args, std::size_t& i, RunOptions& o, std::string& error) {
    const std::string& a = args[i];
    auto bad = [&](std::string why) {
        error = std::move(why);
        return Parsed::Bad;
    };
    if (a == "--help" || a == "-h") {
        o.help = true;
        return Parsed::Taken;
    }
    if (a == "--offline") {
        o.online = false;
        return Parsed::Taken;
    }
    if (a == "--bot") {
        o.bot = true;
        return Parsed::Taken;
    }
    // Each name here needs a branch below; without one, its value would be swallowed and the
    // option still reported as Taken.
    const bool takesValue = a == "--scene" || a == "--store" || a == "--set" || a == "--date" || a == "--ads" ||
                            a == "--script" || a == "--frames" || a == "--seed" || a == "--data" || a == "--watch";
    if (!takesValue) return Parsed::NotMine;
    if (i + 1 >= args.size()) return bad(a + " needs a value");
    const std::string& v = args[++i];
    // An empty path would quietly mean the default: for --store, the player's own progress.
    if (v.empty() && (a == "--store" || a == "--script" || a == "--data")) return bad(a + " needs a PATH, not an empty text");
    if (a == "--scene") {
        o.scene = v;
    } else if (a == "--store") {
        o.store = v;
    } else if (a == "--script") {
        o.script = v;
    } else if (a == "--data") {
        o.data = v;
    } else if (a == "--watch") {
        o.watch = v;
    } else if (a == "--set") {
        auto setting = parseSetting(v);
        if (!setting) return bad("--set wants KEY=VALUE with a 32-bit integer value, got '" + v + "'");
        // Repeated --set options add up in the order given, while the other options keep their
        // last value.
        o.sets.push_back(std::move(*setting));
    } else if (a == "--date") {
        o.date = parseDate(v);
        if (!o.date) return bad("--date wants a real date as YYYY-MM-DD, got '" + v + "'");
    } else if (a == "--ads") {
        auto outcome = parseAdOutcome(v);
        if (!outcome) return bad("--ads wants fill, nofill or fail, got '" + v + "'");
        o.ads = *outcome;
    } else if (a == "--frames") {
        if (!parseNumber(v, o.frames) || o.frames < 0) return bad("--frames wants a whole number of frames, got '" + v + "'");
    } else if (a == "--seed") {
        if (!parseNumber(v, o.seed)) return bad("--seed wants a whole number, got '" + v + "'");
    }
    return Parsed::Taken;
}

// The defaults named here are plain text, not read from RunOptions, so they must be changed
// together.
void printRunOptions(std::ostream& out) {
    out << "  --scene NAME            start in this scene (default: the scene at index 0)\n"
           "  --set KEY=VALUE         write a saved value before the start; repeatable\n"
           "  --date YYYY-MM-DD       the device's local date (default: today)\n"
           "  --offline               the network cannot be reached\n"
           "  --ads fill|nofill|fail  how ad loads turn out (default: fill)\n"
           "  --seed N                seed of the game's chance (default: 1)\n"
           "  --data DIR              folder with scenes/, assets/ and config/ (default: the one installed\n"
           "                          beside the program, else the source tree it was built from)\n"
           "  --watch FILE            play a run file (a stage's best run, runs/LvN.run beside the store)\n"
           "                          from its stage's start, with its date, seed and input\n"
           "  --help                  this text\n";
}

} // namespace rd::sim
