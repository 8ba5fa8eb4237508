/*
 * Turns the simulation runner's arguments into SimOptions, works out how many frames to run and
 * prints the usage text. Parsing offers each argument to parseRunOption first and handles here
 * only what that declines; the first bad argument ends it with an error text. Checks that need the
 * game data, such as whether a scene exists, are left to the runner. frameLimit is meant to be
 * asked late, because watching a run changes fps and may set frames after parsing.
 */
#include "apps/run_lib/sim_options.hpp"

#include <cmath>

#include "apps/run_lib/run_support.hpp"

namespace rd::sim {

// Negative means "not given", so 0 is a real limit and runs no frame. An explicit frame count wins
// over seconds, and 600 applies when neither is given.
long SimOptions::frameLimit() const {
    if (frames >= 0) return frames;
    // Rounds to the nearest frame, halves upward: 2.5 seconds at 60 fps is 150 frames, 0.25
    // seconds at 30 fps is 7.5 and so 8. The largest values the parser accepts, 1e6 seconds at
    // 1000 fps, give 1e9, which still fits a 32-bit long.
    if (seconds >= 0) return static_cast<long>(std::llround(seconds * fps));
    return 600;
}

ParseResult parseSimOptions(const std::vector<std::string>& args) {
    ParseResult r;
    SimOptions& o = r.options;
    // Returns a copy of the result with the error set. Options parsed before the bad argument stay
    // in it, so the caller must look at `error` before using them.
    auto fail = [&](std::string why) {
        r.error = std::move(why);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps `i` onto the value, and the loop's own ++i then passes it: with "--fps 30" at
        // index 0, `i` becomes 1 here and 2 for the next round. `a` still refers to the option's
        // name, which the messages below rely on. At the end of the list it returns false and
        // leaves `i` alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v, error;
        // Takes `i` by reference because a shared option may use up its value as well; when it
        // answers NotMine, the same argument is tried below.
        const Parsed shared = parseRunOption(args, i, o, error);
        if (shared == Parsed::Bad) return fail(error);
        if (shared == Parsed::Taken) continue;
        if (a == "--vibrator") {
            o.vibrator = true;
        } else if (a == "--fps" || a == "--seconds" || a == "--trace" || a == "--until-scene" || a == "--screen") {
            // The next argument is taken whatever it looks like, which is what lets "--trace -"
            // name standard output.
            if (!value(v)) return fail(a + " needs a value");
            if (a == "--until-scene") {
                // Kept unchecked: the scene names are known only once the game data is loaded, and
                // the runner compares them then.
                o.untilScene = v;
            } else if (a == "--trace") {
                o.trace = v;
            } else if (a == "--screen") {
                if (!parseSize(v, o.screen))
                    return fail("--screen wants WIDTHxHEIGHT in pixels, 160 to 16384 each, got '" + v + "'");
            } else if (a == "--fps") {
                // Written as "not within the range" so that NaN is refused as well: strtod accepts
                // "nan", and a test for below 1 or above 1000 would be false for it and let it
                // through.
                if (!parseNumber(v, o.fps) || !(o.fps >= 1 && o.fps <= 1000))
                    return fail("--fps wants a number from 1 to 1000, got '" + v + "'");
            } else if (a == "--seconds") {
                // The same form turns NaN away here. Zero is allowed, but a negative number is
                // not, so the -1 that stands for "not given" cannot be typed in.
                if (!parseNumber(v, o.seconds) || !(o.seconds >= 0 && o.seconds <= 1e6))
                    return fail("--seconds wants a number of seconds, got '" + v + "'");
            }
        } else {
            // Reached by whatever both parsers decline, including a plain word without dashes.
            return fail("unknown argument '" + a + "'");
        }
    }
    // Checked after the loop because the two may come in either order. Zero counts as given, so
    // "--frames 0 --seconds 0" is refused too.
    if (o.frames >= 0 && o.seconds >= 0) return fail("give --frames or --seconds, not both");
    return r;
}

// The caller picks the stream: the runner sends this to standard output's stream for --help and to
// the error stream after a bad argument.
void printUsage(std::ostream& out, std::string_view program) {
    out << "usage: " << program << " [options]\n"
        << "Runs Ringdive without a window, frame by frame, and reports what happens.\n"
           "\n"
           "  --store PATH            the saved-progress file (default: a fresh temporary store); the\n"
           "                          player's settings are read from and kept in settings.store beside it;\n"
           "                          refused while another game runs on it. A store that is a symbolic\n"
           "                          link stays one: the file it points to is saved, its backup beside it\n";
    // The shared options are printed between --store and the runner's own, so their lines should
    // keep the same column layout as the text around them.
    printRunOptions(out);
    // The defaults named in this text are typed by hand: 60 and 1920x1080 repeat the initial
    // values in SimOptions, and 600 repeats the fallback in frameLimit. Change them together.
    out << "  --fps N                 frames per second (default: 60)\n"
           "  --frames N              frames to run (default: 600)\n"
           "  --seconds S             seconds to run instead of --frames\n"
           "  --until-scene NAME      stop once this scene has loaded and run one frame\n"
           "  --screen WxH            the screen pointer positions are given on (default: 1920x1080)\n"
           "  --vibrator              the device can vibrate (as a phone's browser can); buzzes are traced\n"
           "  --script PATH           scripted input, one step a line, frames counted from 0 (paused\n"
           "                          ones too: the trace counts only the frames the game runs):\n"
           "                            at 30 press            primary pointer down\n"
           "                            at 61 release          primary pointer up\n"
           "                            at 200 action OBJECT COMPONENT ACTION   run a button action\n"
           "                            at 200 tap OBJECT      press the button on OBJECT\n"
           "                            at 10 set KEY=VALUE    write a saved value\n"
           "                            at 40 touch-begin      first finger down\n"
           "                            at 41 touch-move 37    first finger moved 37 pixels right this frame\n"
           "                            at 42 touch-end        first finger up\n"
           "                            at 50 touches 2        fingers on the screen\n"
           "                            at 90 offline | online the network goes or comes back\n"
           "                            at 400 close-ad        the user closes the full-screen ad on screen\n"
           "                            at 400 click-ad        the user taps the ad on screen (full-screen, else the banner)\n"
           "                            at 900 date 2026-03-16 the device's date changes (a visit that crosses midnight)\n"
           "                            at 70 pointer-down X Y a finger or the mouse goes down at screen pixel X,Y and\n"
           "                            at 71 pointer-move X Y   moves; it lands on what is there, as a real one does\n"
           "                            at 72 pointer-up X Y     (an ad, a button, or the stage)\n"
           "                            at 300 pause | resume  the game's window is left or come back to\n"
           "                            at 300 back            the back key (Escape, a browser's back)\n"
           "                            at 300 pause-key       the pause key (P)\n"
           "                            at 80 key NAME down|up a key: up, down, left, right, tab, shift, enter, space,\n"
           "                                                   escape, p (arrows and Tab move the focus, Enter and\n"
           "                                                   Space press it; in a stage Space is the hold)\n"
           "                            at 80 pad BUTTON down|up a gamepad's: south, east, west, north, start, select,\n"
           "                                                   up, down, left, right (the d-pad), lt, rt (triggers)\n"
           "                            at 80 stick X Y        the left stick, each axis -1..1 (y down)\n"
           "                          blank lines and lines starting with # are ignored\n"
           "  --bot                   the game plays itself: it jumps for rings and over obstacles\n"
           "  --trace PATH|-          write JSON lines (frame, event, ...) to PATH or standard output;\n"
           "                          the last line holds the whole store\n"
           "\n"
           "Bad arguments print this text and exit with status 2.\n";
}

} // namespace rd::sim
