/*
 * Turns the desktop game's argument list into a DesktopArgs and prints its usage text. The parser
 * makes one pass, trying the progress-transfer flags first, then the options shared through
 * sim::parseRunOption, then the window's own. The first bad argument ends the pass with a message
 * in the result's error. Rules that span several options are checked after the loop, so they hold
 * in whatever order the options were given.
 */
#include "apps/desktop_lib/desktop_options.hpp"

#include "apps/run_lib/run_support.hpp"
#include "apps/run_lib/sim_options.hpp"

namespace rd::desktop {

using sim::parseNumber;

DesktopParse parseDesktopArgs(const std::vector<std::string>& args) {
    DesktopParse r;
    DesktopArgs& o = r.args;
    // Returns a copy of r, so on failure args may be half filled; callers must test error before
    // using them.
    auto fail = [&](std::string why) {
        r.error = std::move(why);
        return r;
    };
    // Stays false for --store, help and the two transfer flags, which leave the loop pass before
    // it is updated.
    bool playOptions = false; // anything that only a game in a window uses
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--export-save" || a == "--import-save") {
            if (i + 1 >= args.size()) return fail(a + " needs a FILE");
            std::filesystem::path& file = a == "--export-save" ? o.exportSave : o.importSave;
            // Tested before the assignment below, so a second transfer flag of either kind is
            // refused, even the same one repeated.
            if (!o.exportSave.empty() || !o.importSave.empty()) return fail("give one --export-save or --import-save, once");
            file = args[++i];
            // An empty path means "not given" to the later checks, so an empty value let through
            // here would start the game instead of a transfer.
            if (file.empty()) return fail(a + " needs a FILE");
            continue;
        }
        playOptions = playOptions || (a != "--store" && a != "--help" && a != "-h");
        std::string error;
        const sim::Parsed shared = sim::parseRunOption(args, i, o, error);
        if (shared == sim::Parsed::Bad) return fail(error);
        if (shared == sim::Parsed::Taken) continue;
        if (a == "--fullscreen") {
            o.fullscreen = true;
            continue;
        }
        if (a == "--mute") {
            o.mute = true;
            continue;
        }
        const bool takesValue = a == "--screenshot" || a == "--size" || a == "--open-run";
        // Decided before looking for a value, so a mistyped last argument is called unknown rather
        // than short of a value.
        if (!takesValue) return fail("unknown argument '" + a + "'");
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--screenshot") {
            // Only the first colon splits: "120:shots/a:b.png" gives frame 120 and the path
            // "shots/a:b.png". "120:" fails because no path follows, and a missing colon is caught
            // before substr uses its position.
            const auto colon = v.find(':');
            Screenshot s;
            if (colon == std::string::npos || colon + 1 >= v.size() || !parseNumber(std::string_view(v).substr(0, colon), s.frame) ||
                s.frame < 0)
                return fail("--screenshot wants FRAME:PATH, got '" + v + "'");
            s.file = v.substr(colon + 1);
            o.screenshots.push_back(std::move(s));
        } else if (a == "--open-run") {
            if (v.empty()) return fail("--open-run needs a FILE");
            // A repeated --open-run replaces the earlier file, while each --screenshot adds to the
            // list.
            o.openRun = v;
        } else if (a == "--size") {
            if (!sim::parseSize(v, o.size)) return fail("--size wants WIDTHxHEIGHT in pixels, 160 to 16384 each, got '" + v + "'");
        }
    }
    if (!o.openRun.empty() && !o.watch.empty()) return fail("give --watch (the run alone) or --open-run (in your game), not both");
    // "--store p --export-save f" passes; adding --mute on either side fails, since a transfer
    // opens no window.
    if ((!o.exportSave.empty() || !o.importSave.empty()) && playOptions)
        return fail(std::string(o.exportSave.empty() ? "--import-save" : "--export-save") +
                    " works on the saved progress alone: it takes only --store");
    return r;
}

// The caller picks the stream: runDesktop sends this to its normal output for --help and to its
// error output after a bad argument.
void printDesktopUsage(std::ostream& out, std::string_view program) {
    out << "usage: " << program << " [options]\n"
        << "Plays Ringdive in a window. Hold the left mouse button, a finger or the space bar to dive and charge,\n"
           "let go to leap; click buttons; drag to flick the reward wheel. F11: full screen. Escape: back\n"
           "(in a stage: pause). P: pause a stage and go on.\n"
           "\n"
           "  --store PATH            the saved-progress file (default: ~/.local/share/ringdive/progress.store;\n"
           "                          a replay starts from a fresh temporary store); the player's\n"
           "                          settings are kept in settings.store beside it. One game at a time\n"
           "                          per store. A store that is a symbolic link stays one: the file it\n"
           "                          points to is saved, with its backup beside it\n";
    // The shared options are printed by the run library, between --store and the window's own; a
    // new window option needs its line below and its branch in parseDesktopArgs.
    sim::printRunOptions(out);
    out << "  --script PATH           replay a ringdive-sim script in the window (see ringdive-sim --help)\n"
           "  --bot                   the bot plays the stages (as ringdive-sim --bot does)\n"
           "  --frames N              quit after N frames (paused ones counted, as in scripts)\n"
           "  --screenshot FRAME:PATH write a PNG of the window after frame FRAME; repeatable\n"
           "  --size WxH              window size in pixels (default: 1280x720)\n"
           "  --open-run FILE         show a run file (another player's SHARE RUN) on the watching screen\n"
           "                          of your own game, with RACE IT to race it as the ghost of its stage\n"
           "  --fullscreen            start in full screen\n"
           "  --mute                  no sound\n"
           "  --export-save FILE      write the saved progress (of --store, else the player's) to FILE and exit\n"
           "  --import-save FILE      replace the saved progress with FILE's, after checking it whole, and exit;\n"
           "                          refused while a game runs on the store: close the game first\n"
           "\n"
           "With --script, --bot or --frames every frame is 1/60 s of game time whatever the clock says, so a\n"
           "replay plays the same game as ringdive-sim. Bad arguments print this text and exit with status 2; a game\n"
           "that cannot start (no display, bad data) exits with status 1.\n";
}

} // namespace rd::desktop
