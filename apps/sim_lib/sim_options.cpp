/*
 * Turns the command line into a SimOptions, checking every number and date as it goes, and prints
 * the usage text. parseSimOptions() walks the arguments once, left to right, and stops at the
 * first bad one with a message in the result's error, so the options count only when that error is
 * empty. frameLimit() is asked afterwards, since it combines fields that may be given in either
 * order.
 */
#include "apps/sim_lib/sim_options.hpp"

#include <cmath>

#include "apps/sim_lib/run_support.hpp"

namespace rd::sim {

namespace {

// 2024 and 2000 are leap years; 1900 is not, as a century must divide by 400.
bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

} // namespace

// An explicit frame count wins, even 0, since only negative values mean "not given". Otherwise
// seconds are rounded to the nearest frame: 2.5 s at 60 fps is 150 frames, and 0.005 s is 0.3 of a
// frame, so none.
long SimOptions::frameLimit() const {
    if (frames >= 0) return frames;
    if (seconds >= 0) return static_cast<long>(std::llround(seconds * fps));
    return 600;
}

std::optional<LocalDate> parseDate(std::string_view text) {
    // The fixed length and dash positions make the substr() calls below valid and force leading
    // zeros: "2024-1-05" has nine characters and is refused.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    LocalDate d;
    if (!parseNumber(text.substr(0, 4), d.year) || !parseNumber(text.substr(5, 2), d.month) ||
        !parseNumber(text.substr(8, 2), d.day))
        return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be in range before it indexes kDays. The lower bounds also catch minus signs,
    // which parseNumber accepts: a month written "-1" parses and is refused here.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1) return std::nullopt;
    // For 2024-02-29 this gives 28 + 1 = 29 and the date stands; for 2023-02-29 it gives 28 and
    // the date is refused.
    const int days = kDays[d.month - 1] + (d.month == 2 && leapYear(d.year) ? 1 : 0);
    if (d.day > days) return std::nullopt;
    return d;
}

ParseResult parseSimOptions(const std::vector<std::string>& args) {
    ParseResult r;
    SimOptions& o = r.options;
    // Returns a copy of the result with the reason set; options read before the bad argument stay
    // in it.
    auto fail = [&](std::string why) {
        r.error = std::move(why);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. Whatever follows is taken, even text starting with dashes: "--scene --bot"
        // names a scene "--bot".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later on still makes the whole line an
            // error.
            o.help = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--scene" || a == "--store" || a == "--set" || a == "--date" || a == "--ads" || a == "--fps" ||
                   a == "--frames" || a == "--seconds" || a == "--script" || a == "--trace" || a == "--seed" ||
                   a == "--data" || a == "--until-scene") {
            // The reference a was bound before value() moved i, so the message still names the
            // option.
            if (!value(v)) return fail(a + " needs a value");
            if (a == "--scene") {
                o.scene = v;
            } else if (a == "--until-scene") {
                o.untilScene = v;
            } else if (a == "--store") {
                o.store = v;
            } else if (a == "--script") {
                o.script = v;
            } else if (a == "--trace") {
                o.trace = v;
            } else if (a == "--data") {
                o.data = v;
            } else if (a == "--set") {
                auto setting = parseSetting(v);
                if (!setting) return fail("--set wants KEY=VALUE with a 32-bit integer value, got '" + v + "'");
                // Settings pile up in the order given, while the other options keep their last
                // value when repeated.
                o.sets.push_back(std::move(*setting));
            } else if (a == "--date") {
                o.date = parseDate(v);
                if (!o.date) return fail("--date wants a real date as YYYY-MM-DD, got '" + v + "'");
            } else if (a == "--ads") {
                auto outcome = parseAdOutcome(v);
                if (!outcome) return fail("--ads wants fill, nofill or fail, got '" + v + "'");
                o.ads = *outcome;
            } else if (a == "--fps") {
                // The range is tested as a negated "inside" check so that "nan", which from_chars
                // can read, is refused too: all its comparisons are false.
                if (!parseNumber(v, o.fps) || !(o.fps >= 1 && o.fps <= 1000))
                    return fail("--fps wants a number from 1 to 1000, got '" + v + "'");
            } else if (a == "--frames") {
                // Negative counts are refused because -1 is the mark for "not given" that
                // frameLimit() and the check after the loop rely on.
                if (!parseNumber(v, o.frames) || o.frames < 0)
                    return fail("--frames wants a whole number of frames, got '" + v + "'");
            } else if (a == "--seconds") {
                // The upper bound refuses infinity and keeps the frame count small: 1e6 s at 1000
                // fps is 1e9 frames, which fits a 32-bit long.
                if (!parseNumber(v, o.seconds) || !(o.seconds >= 0 && o.seconds <= 1e6))
                    return fail("--seconds wants a number of seconds, got '" + v + "'");
            } else if (a == "--seed") {
                // The seed is unsigned, so from_chars takes no minus sign and "-1" is refused.
                if (!parseNumber(v, o.seed)) return fail("--seed wants a whole number, got '" + v + "'");
            }
        } else {
            return fail("unknown argument '" + a + "'");
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (o.frames >= 0 && o.seconds >= 0) return fail("give --frames or --seconds, not both");
    return r;
}

void printUsage(std::ostream& out, std::string_view program) {
    // The defaults in this text are typed by hand: 600 frames comes from frameLimit(), 60 fps and
    // seed 1 from SimOptions. Changing one there means changing it here.
    out << "usage: " << program << " [options]\n"
        << "Runs Ringdive without a window, frame by frame, and reports what happens.\n"
           "\n"
           "  --scene NAME        start in this scene (default: the scene at index 0)\n"
           "  --store PATH        the saved-progress file (default: a fresh temporary store)\n"
           "  --set KEY=VALUE     write a saved value before the start; repeatable\n"
           "  --date YYYY-MM-DD   the device's local date (default: today)\n"
           "  --offline           the network cannot be reached\n"
           "  --ads fill|nofill|fail  how ad loads turn out (default: fill)\n"
           "  --fps N             frames per second (default: 60)\n"
           "  --frames N          frames to run (default: 600)\n"
           "  --seconds S         seconds to run instead of --frames\n"
           "  --until-scene NAME  stop once this scene has loaded and run one frame\n"
           "  --script PATH       scripted input, one step a line, frames counted from 0:\n"
           "                        at 30 press            primary pointer down\n"
           "                        at 61 release          primary pointer up\n"
           "                        at 200 action OBJECT COMPONENT ACTION   run a button action\n"
           "                        at 200 tap OBJECT      press the button on OBJECT\n"
           "                        at 10 set KEY=VALUE    write a saved value\n"
           "                        at 40 touch-begin      first finger down\n"
           "                        at 41 touch-move 37    first finger moved 37 pixels right this frame\n"
           "                        at 42 touch-end        first finger up\n"
           "                        at 50 touches 2        fingers on the screen\n"
           "                        at 90 offline | online the network goes or comes back\n"
           "                      blank lines and lines starting with # are ignored\n"
           "  --bot               the game plays itself: it jumps for rings and over obstacles\n"
           "  --trace PATH|-      write JSON lines (frame, event, ...) to PATH or standard output;\n"
           "                      the last line holds the whole store\n"
           "  --seed N            seed of the game's chance (default: 1)\n"
           "  --data DIR          folder with scenes/, assets/ and config/ (default: the one installed\n"
           "                      beside the program, else the source tree it was built from)\n"
           "  --help              this text\n"
           "\n"
           "Bad arguments print this text and exit with status 2.\n";
}

} // namespace rd::sim
