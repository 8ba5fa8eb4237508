#include "apps/desktop_lib/desktop_options.hpp"

#include "apps/sim_lib/run_support.hpp"
#include "apps/sim_lib/sim_options.hpp"

namespace rd::desktop {

using sim::parseNumber;

DesktopParse parseDesktopArgs(const std::vector<std::string>& args) {
    DesktopParse r;
    DesktopArgs& o = r.args;
    auto fail = [&](std::string why) {
        r.error = std::move(why);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--offline") {
            o.offline = true;
            continue;
        }
        if (a == "--fullscreen") {
            o.fullscreen = true;
            continue;
        }
        if (a == "--mute") {
            o.mute = true;
            continue;
        }
        if (a == "--bot") {
            o.bot = true;
            continue;
        }
        const bool takesValue = a == "--scene" || a == "--store" || a == "--set" || a == "--date" || a == "--ads" ||
                                a == "--script" || a == "--frames" || a == "--screenshot" || a == "--size" ||
                                a == "--seed" || a == "--data";
        if (!takesValue) return fail("unknown argument '" + a + "'");
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--scene") {
            o.scene = v;
        } else if (a == "--store") {
            o.store = v;
        } else if (a == "--script") {
            o.script = v;
        } else if (a == "--data") {
            o.data = v;
        } else if (a == "--set") {
            auto setting = sim::parseSetting(v);
            if (!setting) return fail("--set wants KEY=VALUE with a 32-bit integer value, got '" + v + "'");
            o.sets.push_back(std::move(*setting));
        } else if (a == "--date") {
            o.date = sim::parseDate(v);
            if (!o.date) return fail("--date wants a real date as YYYY-MM-DD, got '" + v + "'");
        } else if (a == "--ads") {
            auto outcome = sim::parseAdOutcome(v);
            if (!outcome) return fail("--ads wants fill, nofill or fail, got '" + v + "'");
            o.ads = *outcome;
        } else if (a == "--frames") {
            if (!parseNumber(v, o.frames) || o.frames < 0) return fail("--frames wants a whole number of frames, got '" + v + "'");
        } else if (a == "--screenshot") {
            const auto colon = v.find(':');
            Screenshot s;
            if (colon == std::string::npos || colon + 1 >= v.size() || !parseNumber(std::string_view(v).substr(0, colon), s.frame) ||
                s.frame < 0)
                return fail("--screenshot wants FRAME:PATH, got '" + v + "'");
            s.file = v.substr(colon + 1);
            o.screenshots.push_back(std::move(s));
        } else if (a == "--size") {
            const auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(std::string_view(v).substr(0, x), w) ||
                !parseNumber(std::string_view(v).substr(x + 1), h) || w < 160 || h < 160 || w > 16384 || h > 16384)
                return fail("--size wants WIDTHxHEIGHT in pixels, 160 to 16384 each, got '" + v + "'");
            o.size = {w, h};
        } else if (a == "--seed") {
            if (!parseNumber(v, o.seed)) return fail("--seed wants a whole number, got '" + v + "'");
        }
    }
    return r;
}

void printDesktopUsage(std::ostream& out, std::string_view program) {
    out << "usage: " << program << " [options]\n"
        << "Plays Ringdive in a window. Hold the left mouse button, a finger or the space bar to dive and charge,\n"
           "let go to leap; click buttons; drag to flick the reward wheel. F11: full screen.\n"
           "\n"
           "  --scene NAME            start in this scene (default: the scene at index 0)\n"
           "  --store PATH            the saved-progress file (default: ~/.local/share/ringdive/progress.store;\n"
           "                          a replay starts from a fresh temporary store)\n"
           "  --set KEY=VALUE         write a saved value before the start; repeatable\n"
           "  --date YYYY-MM-DD       the device's local date (default: today)\n"
           "  --offline               the network cannot be reached\n"
           "  --ads fill|nofill|fail  how ad loads turn out (default: fill)\n"
           "  --script PATH           replay a ringdive-sim script in the window (see ringdive-sim --help)\n"
           "  --bot                   the bot plays the stages (as ringdive-sim --bot does)\n"
           "  --frames N              quit after N frames\n"
           "  --screenshot FRAME:PATH write a PNG of the window after frame FRAME; repeatable\n"
           "  --size WxH              window size in pixels (default: 1280x720)\n"
           "  --fullscreen            start in full screen\n"
           "  --mute                  no sound\n"
           "  --seed N                seed of the game's chance (default: 1)\n"
           "  --data DIR              folder with scenes/, assets/ and config/ (default: the one installed\n"
           "                          beside the program, else the source tree it was built from)\n"
           "  --help                  this text\n"
           "\n"
           "With --script, --bot or --frames every frame is 1/60 s of game time whatever the clock says, so a\n"
           "replay plays the same game as ringdive-sim. Bad arguments print this text and exit with status 2; a game\n"
           "that cannot start (no display, bad data) exits with status 1.\n";
}

} // namespace rd::desktop
