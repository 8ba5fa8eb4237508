#include "apps/desktop_lib/desktop_runner.hpp"

#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "apps/desktop_lib/bot_rehearsal.hpp"
#include "apps/desktop_lib/desktop_options.hpp"
#include "apps/sim_lib/game_data.hpp"
#include "apps/sim_lib/sim_script.hpp"
#include "platform/hosts/desktop/desktop_host.hpp"

namespace rd::desktop {

namespace {

/// A fresh folder for a replay's store; removed when the run ends.
class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        m_path = std::filesystem::temp_directory_path() / ("ringdive-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

struct AssetNames {
    std::vector<std::string> textures, sprites, sounds;
};

/// The asset list, to make its art ahead of need; a list that cannot be read only means no head start.
AssetNames readAssetNames(const std::filesystem::path& file) {
    AssetNames names;
    std::ifstream in(file);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return names;
    auto list = [&](const char* key, std::vector<std::string>& out) {
        if (!j.contains(key) || !j[key].is_array()) return;
        for (const auto& v : j[key])
            if (v.is_string()) out.push_back(v.get<std::string>());
    };
    list("textures", names.textures);
    list("sprites", names.sprites);
    list("sounds", names.sounds);
    return names;
}

void runAction(Engine& engine, const ClassRegistry& registry, const std::vector<std::string>& w, std::ostream& err) {
    Object* o = engine.find(w[0]);
    const ClassInfo* info = registry.find(w[1]);
    if (!o || !info) {
        err << "script: no object '" << w[0] << "' with a component '" << w[1] << "'\n";
        return;
    }
    auto action = info->actions.find(w[2]);
    if (action == info->actions.end()) {
        err << "script: component '" << w[1] << "' has no action '" << w[2] << "'\n";
        return;
    }
    for (auto& c : o->components())
        if (c->className() == w[1]) return action->second(*c);
    err << "script: object '" << w[0] << "' carries no '" << w[1] << "'\n";
}

void applyStep(DesktopHost& host, const GameData& data, const sim::ScriptStep& s, std::ostream& err) {
    using Kind = sim::ScriptStep::Kind;
    switch (s.kind) {
    case Kind::Press: host.press(); break;
    case Kind::Release: host.release(); break;
    case Kind::TouchBegin: host.touchBegin(); break;
    case Kind::TouchMove: host.touchMove({static_cast<float>(s.number), 0.0f}); break;
    case Kind::TouchEnd: host.touchEnd(); break;
    case Kind::Touches: host.setTouchCount(s.number); break;
    case Kind::Offline: host.services().offline = true; break;
    case Kind::Online: host.services().offline = false; break;
    case Kind::Set: host.store().WriteInt(s.words[0], s.number); break;
    case Kind::Tap:
        if (!host.tapButton(s.words[0])) err << "script line " << s.line << ": no usable button '" << s.words[0] << "'\n";
        break;
    case Kind::Action: runAction(host.engine(), data.registry(), s.words, err); break;
    }
}

} // namespace

int runDesktop(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err, std::string_view program,
               const volatile std::sig_atomic_t* stop) {
    const DesktopParse parsed = parseDesktopArgs(argv);
    if (!parsed.error.empty()) {
        err << program << ": " << parsed.error << "\n";
        printDesktopUsage(err, program);
        return 2;
    }
    const DesktopArgs& a = parsed.args;
    if (a.help) {
        printDesktopUsage(out, program);
        return 0;
    }
    sim::Script script;
    std::string error;
    if (!a.script.empty() && !sim::readScript(a.script, script, error)) {
        err << program << ": " << error << "\n";
        return 2;
    }

    // Without a frame limit the bot's run is worked out for five minutes of play.
    constexpr long kBotFrames = 5 * 60 * 60;
    if (a.bot && !rehearseBot(a, a.frames >= 0 ? a.frames : kBotFrames, script, error)) {
        err << program << ": " << error << "\n";
        return 1;
    }

    const std::filesystem::path folder = a.data.empty() ? GameData::builtInFolder() : a.data;
    GameData data;
    if (!data.load(folder, error)) {
        err << program << ": " << error << "\n";
        return 1;
    }

    std::unique_ptr<TempFolder> temp;
    DesktopOptions o;
    if (!a.store.empty()) {
        o.storePath = a.store;
    } else if (a.fixedStep()) {
        temp = std::make_unique<TempFolder>();
        o.storePath = temp->path() / "progress.store";
    } else {
        o.storePath = PrefStore::defaultPath();
        if (o.storePath.empty()) err << program << ": no home folder: progress is kept for this run only\n";
    }
    o.date = a.date;
    o.offline = a.offline;
    o.ads.outcome.outcome = a.ads;
    o.window.size = a.size;
    o.window.fullscreen = a.fullscreen;
    o.fixedStep = a.fixedStep();
    o.sound = !a.mute;
    o.logSink = [&err, program](std::string_view line) { err << program << ": " << line << "\n"; };

    DesktopHost host(o, data.scenes(), data.sceneList());
    if (!host.open(error)) {
        err << program << ": " << error << "\n";
        return 1;
    }
    data.configure(host.engine());
    host.engine().random().setSeed(a.seed);
    for (auto& [key, value] : a.sets) host.store().WriteInt(key, value);
    const AssetNames assets = readAssetNames(folder / "assets" / "assets.json");
    host.warm(assets.textures, assets.sprites, assets.sounds);
    for (const Screenshot& s : a.screenshots) host.screenshotAt(s.frame, s.file);

    if (!host.start(a.scene)) {
        err << program << ": the game could not start in '" << (a.scene.empty() ? "index 0" : a.scene) << "'; see the log\n";
        return 1;
    }
    auto stopped = [stop] { return stop && *stop != 0; };
    while (host.running() && !stopped() && (a.frames < 0 || host.frame() < a.frames)) {
        const long frame = host.frame();
        auto [first, last] = script.steps.equal_range(frame);
        for (auto it = first; it != last; ++it) applyStep(host, data, it->second, err);
        // A paused real-time pass runs no frame; the script waits for the frame it names.
        while (host.running() && !stopped() && host.frame() == frame) host.step();
    }
    int status = 0;
    for (const std::string& e : host.screenshotErrors()) {
        err << program << ": screenshot: " << e << "\n";
        status = 1;
    }
    for (const Screenshot& s : a.screenshots)
        if (s.frame >= host.frame()) {
            err << program << ": screenshot at frame " << s.frame << " not taken: the game ended at frame " << host.frame() << "\n";
            status = 1;
        }
    return status;
}

} // namespace rd::desktop
