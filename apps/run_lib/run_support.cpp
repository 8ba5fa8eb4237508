/*
 * Carries a command-line run from its option text to its steps on a host. A run is prepared in a
 * fixed order: loadRun reads the script and the game data, loadWatch checks a run file against
 * that data and overwrites options and script with it, then configureRun and writeSets work on the
 * built host. After that, applyScriptFrame is called with each frame number and passes that
 * frame's steps to applyScriptStep. Problems are told as text, and the returned bool or exit
 * status says whether the run may go on.
 */
#include "apps/run_lib/run_support.hpp"

#include <stdlib.h>

#include <cerrno>
#include <cstring>

#include "apps/run_lib/stage_runs.hpp"
#include "game/progress/keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/hosts/core/host_core.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/store_lock.hpp"
#include "platform/store/store_paths.hpp"

namespace rd::sim {

std::optional<std::pair<std::string, int32_t>> parseSetting(std::string_view text) {
    // The first '=' splits the text, so "a=b=3" has the value "b=3" and is refused as no number;
    // "a=" is refused too, since parseNumber turns down empty text.
    const auto eq = text.find('=');
    int32_t value = 0;
    // The npos test must come first: npos + 1 wraps to 0, so a bare "12" would otherwise be parsed
    // whole as a value with no key.
    if (eq == std::string_view::npos || eq == 0 || !parseNumber(text.substr(eq + 1), value)) return std::nullopt;
    return std::make_pair(std::string(text.substr(0, eq)), value);
}

// The match is exact and case-sensitive; anything else gives an empty result, which the caller can
// tell from a real outcome.
std::optional<ads::Outcome> parseAdOutcome(std::string_view text) {
    if (text == "fill") return ads::Outcome::Fill;
    if (text == "nofill") return ads::Outcome::NoFill;
    if (text == "fail") return ads::Outcome::Fail;
    return std::nullopt;
}

TempFolder::TempFolder() {
    // mkdtemp makes the folder in one step under a name nobody else holds, so another user cannot
    // have it ready (or linked elsewhere) before the store writes into it.
    std::string pattern = (std::filesystem::temp_directory_path() / "ringdive-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in `pattern` itself, so the string must be
    // writable and is the real path only after success. On failure m_path stays empty, which
    // callers and the destructor take as "no folder".
    if (::mkdtemp(pattern.data())) m_path = pattern;
    else m_error = "cannot make a temporary folder " + pattern + ": " + std::strerror(errno);
}

TempFolder::~TempFolder() {
    if (m_path.empty()) return;
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::filesystem::remove_all(m_path, ec);
}

bool runScriptAction(Engine& engine, const ClassRegistry& registry, const std::vector<std::string>& w,
                     std::ostream& err) {
    // `w` must hold at least three words; they are read by index with no check here.
    Object* o = engine.find(w[0]);
    const ClassInfo* info = registry.find(w[1]);
    if (!o || !info) {
        err << "script: no object '" << w[0] << "' with a component '" << w[1] << "'\n";
        return false;
    }
    auto action = info->actions.find(w[2]);
    if (action == info->actions.end()) {
        err << "script: component '" << w[1] << "' has no action '" << w[2] << "'\n";
        return false;
    }
    // The registry knows the class, not whether this object carries it, so the object's own
    // components are searched. The action runs on the first one whose class name matches.
    for (auto& c : o->components()) {
        if (c->className() == w[1]) {
            action->second(*c);
            return true;
        }
    }
    err << "script: object '" << w[0] << "' carries no '" << w[1] << "'\n";
    return false;
}

void applyScriptStep(HostCore& host, const ClassRegistry& registry, const ScriptStep& s, std::ostream& err,
                     const std::function<void(bool online)>& setOnline,
                     const std::function<void(LocalDate date)>& setDate) {
    using Kind = ScriptStep::Kind;
    // Built for every step, but only the pointer steps use it.
    const glm::vec2 at(static_cast<float>(s.x), static_cast<float>(s.y));
    switch (s.kind) {
    case Kind::Press: host.router().scriptPress(); break;
    case Kind::Release: host.router().scriptRelease(); break;
    case Kind::TouchBegin: host.router().scriptTouchBegin(); break;
    // A finger move is horizontal only: "touch-move 37" becomes (37, 0).
    case Kind::TouchMove: host.router().scriptTouchMove({static_cast<float>(s.number), 0.0f}); break;
    case Kind::TouchEnd: host.router().scriptTouchEnd(); break;
    case Kind::Touches: host.router().scriptTouchCount(s.number); break;
    case Kind::PointerDown: host.router().mouseButton(true, at); break;
    case Kind::PointerMove: host.router().mouseMoved(at); break;
    case Kind::PointerUp: host.router().mouseButton(false, at); break;
    case Kind::Offline: setOnline(false); break;
    case Kind::Online: setOnline(true); break;
    // The user's hand on the ad on screen: the close button, or the ad itself.
    case Kind::CloseAd: host.ads().userClosesAd(); break;
    case Kind::ClickAd: host.ads().userClicksAd(); break;
    // The game's window or page is left and come back to (the host's pause), and the keys.
    case Kind::Pause: host.pause(); break;
    case Kind::Resume: host.resume(); break;
    case Kind::Back: host.back(); break;
    case Kind::PauseKey: host.pauseKey(); break;
    // Escape and the pause key take the same calls as the back and pause-key steps, on the press
    // alone. Their release does nothing, so a down and up pair asks once. Other keys pass both
    // edges to the host.
    case Kind::Key:
        if (s.number == kScriptEscape) {
            if (s.down) host.back();
        } else if (s.number == kScriptPauseKey) {
            if (s.down) host.pauseKey();
        } else {
            host.key(static_cast<HostKey>(s.number), s.down);
        }
        break;
    case Kind::Pad:
        // The host takes the button first and answers with what it asks for; that request is
        // carried out here, as the matching script step would be.
        switch (host.pad(static_cast<PadButton>(s.number), s.down)) {
        case KeyAsk::Back: host.back(); break;
        case KeyAsk::Pause: host.pauseKey(); break;
        case KeyAsk::Nothing: break;
        }
        break;
    case Kind::Stick: host.stick({s.stickX, s.stickY}); break;
    case Kind::Date:
        // setDate is empty by default, and calling an empty std::function throws, so it is tested
        // before use.
        if (setDate) setDate(LocalDate{s.year, s.month, s.day});
        else err << "script line " << s.line << ": this host's date cannot be changed\n";
        break;
    case Kind::Set: host.store().WriteInt(s.words[0], s.number); break;
    case Kind::Tap:
        // A tap that finds no usable button is told with its script line, and the run goes on.
        if (!host.tapButton(s.words[0])) err << "script line " << s.line << ": no usable button '" << s.words[0] << "'\n";
        break;
    case Kind::Action: runScriptAction(host.engine(), registry, s.words, err); break;
    }
}

void applyScriptFrame(HostCore& host, const ClassRegistry& registry, const Script& script, long frame, std::ostream& err,
                      const std::function<void(bool online)>& setOnline,
                      const std::function<void(LocalDate date)>& setDate) {
    // Steps are keyed by frame number; a frame without steps gives an empty range and the loop
    // does nothing.
    auto [first, last] = script.steps.equal_range(frame);
    for (auto it = first; it != last; ++it) applyScriptStep(host, registry, it->second, err, setOnline, setDate);
}

std::string storeInUse(const std::filesystem::path& store) {
    return "Ringdive is already running with this progress (" + store.string() + "); close that game first";
}

bool lockStore(StoreLock& lock, const std::filesystem::path& store, std::ostream& err, std::string_view program) {
    // Only InUse stops the run. Failed also returns true, so a true result does not prove that the
    // lock is held.
    switch (lock.take(store)) {
    case StoreLock::Outcome::Held: return true;
    case StoreLock::Outcome::InUse: err << program << ": " << storeInUse(store) << "\n"; return false;
    case StoreLock::Outcome::Failed: err << program << ": " << lock.error() << "; going on without the lock\n"; return true;
    }
    return true;
}

std::string clashWithStore(const std::filesystem::path& store, std::string_view option, const std::filesystem::path& path) {
    // An empty role means the path does not clash with the store, and the empty string returned
    // tells the caller so.
    const std::string role = storeFileRole(store, path);
    if (role.empty()) return {};
    return std::string(option) + " " + path.string() + " is " + role + " (the store is " + store.string() +
           "); give another path";
}

std::string refusedStore(const std::filesystem::path& store) { return refusedStorePath(store); }

int loadRun(const RunOptions& o, Script& script, GameData& data, std::string& said) {
    said.clear();
    // The script is read before the data, so when both are bad the status is 2, not 1.
    if (!o.script.empty() && !readScript(o.script, script, said)) return 2;
    if (!data.find(DataPlaces::ofThisProgram(o.data), said)) return 1;
    // `said` is filled on success too; callers must judge by the status, not by whether there is
    // text.
    said = data.describe();
    return 0;
}

int loadWatch(RunOptions& o, Script& script, const GameData& data, RunFile& run, std::ostream& err,
              std::string_view program) {
    // Without --watch the options and script are left as they were.
    if (o.watch.empty()) return 0;
    if (!o.script.empty()) {
        err << program << ": --watch plays the run's own input; it cannot go with --script\n";
        return 2;
    }
    bool missing = false;
    if (std::string wrong = readRunFile(o.watch, run, missing); !wrong.empty()) {
        err << program << ": cannot watch " << o.watch.string() << ": " << wrong << "\n";
        return 1;
    }
    // The run is compared with the loaded game data, so loadRun must have succeeded before this.
    // Nothing in the options has changed yet if either check fails.
    if (std::string mismatch = runMismatch(run, data); !mismatch.empty()) {
        err << program << ": cannot watch " << o.watch.string() << ": " << mismatch << "\n";
        return 1;
    }
    o.scene = run.stage;
    o.seed = run.seed;
    o.date = LocalDate{run.year, run.month, run.day};
    // The stage is played as from the map: its number chosen, the run's skin worn.
    o.sets.emplace(o.sets.begin(), std::string(keys::NoLv), stageNumber(run.stage));
    if (run.skin) o.sets.emplace(o.sets.begin() + 1, std::string(keys::USESkin), run.skin);
    script = scriptOfRun(run);
    return 0;
}

void configureRun(HostCore& host, GameData& data, const RunOptions& o) {
    // Needs a built host, since both calls reach into its engine; the simulation runner does this
    // before it starts the first scene.
    data.configure(host.engine());
    host.engine().random().setSeed(o.seed);
}

void writeSets(HostCore& host, const RunOptions& o) {
    // Written in list order, so when a key is given twice the later value is the last one written.
    for (auto& [key, value] : o.sets) host.store().WriteInt(key, value);
}

} // namespace rd::sim
