#include "apps/sim_lib/sim_runner.hpp"

#include <chrono>
#include <ctime>
#include <fstream>
#include <random>

#include "apps/sim_lib/bot.hpp"
#include "apps/sim_lib/game_data.hpp"
#include "apps/sim_lib/sim_options.hpp"
#include "apps/sim_lib/sim_script.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/hosts/headless/trace_writer.hpp"
#include "platform/scene_data/class_registry.hpp"

namespace rd::sim {

namespace {

LocalDate todayOnThisDevice() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

/// A fresh folder for a store nobody asked to keep; removed when the run ends.
class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        m_path = std::filesystem::temp_directory_path() / ("ringdive-sim-" + std::to_string(rd()) + std::to_string(rd()));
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

/// Runs a bound button action of a component on an object, as the scene data would.
bool runAction(Engine& engine, const ClassRegistry& registry, const std::vector<std::string>& w, std::ostream& err) {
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
    for (auto& c : o->components()) {
        if (c->className() == w[1]) {
            action->second(*c);
            return true;
        }
    }
    err << "script: object '" << w[0] << "' carries no '" << w[1] << "'\n";
    return false;
}

} // namespace

int runSimulation(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::string_view program) {
    ParseResult parsed = parseSimOptions(args);
    if (!parsed.error.empty()) {
        err << program << ": " << parsed.error << "\n";
        printUsage(err, program);
        return 2;
    }
    const SimOptions& o = parsed.options;
    if (o.help) {
        printUsage(out, program);
        return 0;
    }

    Script script;
    std::string error;
    if (!o.script.empty() && !readScript(o.script, script, error)) {
        err << program << ": " << error << "\n";
        return 2;
    }

    GameData data;
    if (!data.load(o.data.empty() ? GameData::builtInFolder() : o.data, error)) {
        err << program << ": " << error << "\n";
        return 1;
    }

    std::unique_ptr<TempFolder> temp;
    HeadlessOptions ho;
    if (o.store.empty()) {
        temp = std::make_unique<TempFolder>();
        ho.storePath = temp->path() / "progress.store";
    } else {
        ho.storePath = o.store;
    }
    ho.fps = o.fps;
    ho.date = o.date ? *o.date : todayOnThisDevice();
    ho.online = !o.offline;
    ho.ads.outcome.outcome = o.ads;

    std::ofstream traceFile;
    std::ostream* traceOut = nullptr;
    if (o.trace == "-") {
        traceOut = &out;
    } else if (!o.trace.empty()) {
        traceFile.open(o.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            err << program << ": cannot write the trace to '" << o.trace << "'\n";
            return 1;
        }
        traceOut = &traceFile;
    }

    HeadlessHost host(ho, data.scenes(), data.sceneList());
    Engine& engine = host.engine();
    data.configure(engine);
    engine.random().setSeed(o.seed);
    std::unique_ptr<TraceWriter> trace;
    if (traceOut) {
        trace = std::make_unique<TraceWriter>(*traceOut, [&host] { return host.frame(); });
        engine.setObserver(trace.get());
        host.services().observer = trace.get();
    }
    for (auto& [key, value] : o.sets) host.store().WriteInt(key, value);

    if (!host.start(o.scene)) {
        err << program << ": the game could not start in '" << (o.scene.empty() ? "index 0" : o.scene)
            << "'; see the log\n";
        if (trace) trace->writeStore(host.store());
        return 1;
    }

    Bot bot;
    const long limit = o.frameLimit();
    bool reached = false;
    for (long frame = 0; frame < limit && !host.services().quitRequested; ++frame) {
        auto [first, last] = script.steps.equal_range(frame);
        for (auto it = first; it != last; ++it) {
            const ScriptStep& s = it->second;
            switch (s.kind) {
            case ScriptStep::Kind::Press: host.press(); break;
            case ScriptStep::Kind::Release: host.release(); break;
            case ScriptStep::Kind::TouchBegin: host.touchBegin(); break;
            case ScriptStep::Kind::TouchMove: host.touchMove({static_cast<float>(s.number), 0.0f}); break;
            case ScriptStep::Kind::TouchEnd: host.touchEnd(); break;
            case ScriptStep::Kind::Touches: host.setTouchCount(s.number); break;
            case ScriptStep::Kind::Offline: host.services().online = false; break;
            case ScriptStep::Kind::Online: host.services().online = true; break;
            case ScriptStep::Kind::Set: host.store().WriteInt(s.words[0], s.number); break;
            case ScriptStep::Kind::Tap:
                if (!host.tapButton(s.words[0])) err << "script line " << s.line << ": no usable button '" << s.words[0] << "'\n";
                break;
            case ScriptStep::Kind::Action: runAction(engine, data.registry(), s.words, err); break;
            }
        }
        if (o.bot) bot.beforeFrame(host);
        host.step();
        if (reached) break;
        if (!o.untilScene.empty() && engine.scenes().activeName() == o.untilScene) reached = true;
    }
    host.store().flush();
    host.store().waitIdle();
    if (trace) trace->writeStore(host.store());
    return 0;
}

} // namespace rd::sim
