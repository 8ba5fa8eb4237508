#include "apps/run_lib/sim_runner.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>

#include "apps/run_lib/bot.hpp"
#include "apps/run_lib/game_data.hpp"
#include "apps/run_lib/run_support.hpp"
#include "apps/run_lib/sim_options.hpp"
#include "apps/run_lib/sim_script.hpp"
#include "apps/run_lib/stage_runs.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/hosts/headless/trace_writer.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/store_lock.hpp"

namespace rd::sim {

namespace {

LocalDate todayOnThisDevice() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace

struct SimulationRun::State {
    std::ostream& err;
    std::string program;
    int status = 0;     ///< the exit status so far
    bool over = false;  ///< nothing more to step
    bool finished = false;
    SimOptions options;
    Script script;
    GameData data;
    std::unique_ptr<TempFolder> temp;
    std::ofstream traceFile;
    StoreLock lock; ///< before the host: held until its last save is done
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<TraceWriter> trace; ///< after the host: it goes first
    std::unique_ptr<StageRuns> runs;    ///< after the host: it goes first
    Bot bot;
    long limit = 0;
    long frame = 0;
    bool reached = false;

    State(std::ostream& e, std::string_view p) : err(e), program(p) {}
    void stop(int withStatus) {
        status = withStatus;
        over = true;
    }
    void start(const std::vector<std::string>& args, std::ostream& out);
};

void SimulationRun::State::start(const std::vector<std::string>& args, std::ostream& out) {
    ParseResult parsed = parseSimOptions(args);
    if (!parsed.error.empty()) {
        err << program << ": " << parsed.error << "\n";
        printUsage(err, program);
        return stop(2);
    }
    options = parsed.options;
    const SimOptions& o = options;
    if (o.help) {
        printUsage(out, program);
        return stop(0);
    }
    // Before anything is opened: the trace file is truncated when it opens, and it must never be the store's.
    std::string clash = refusedStore(o.store);
    if (clash.empty() && o.trace != "-") clash = clashWithStore(o.store, "--trace", o.trace);
    if (!clash.empty()) {
        err << program << ": " << clash << "\n";
        return stop(2);
    }

    if (const int loaded = loadRun(o, script, data, err, program)) return stop(loaded);
    RunFile watched;
    if (const int watching = loadWatch(options, script, data, watched, err, program)) return stop(watching);
    if (!o.watch.empty()) {
        // Watched to its end: the stage, the frame the results screen loads, and that screen's first.
        options.fps = watched.fps();
        if (options.untilScene.empty()) options.untilScene = "Score";
        if (options.frames < 0 && options.seconds < 0)
            options.frames = static_cast<long>(watched.frames + watched.steps.size()) + 2;
    }
    if (!o.untilScene.empty()) {
        const std::vector<std::string>& scenes = data.sceneList();
        if (std::find(scenes.begin(), scenes.end(), o.untilScene) == scenes.end()) {
            std::string names;
            for (const std::string& name : scenes) names += (names.empty() ? "" : ", ") + name;
            err << program << ": --until-scene " << o.untilScene << " is no scene of the game; the scenes are " << names
                << "\n";
            return stop(2);
        }
    }

    HeadlessOptions ho;
    if (o.store.empty()) {
        temp = std::make_unique<TempFolder>();
        if (temp->path().empty()) {
            err << program << ": " << temp->error() << "\n";
            return stop(1);
        }
        ho.storePath = temp->path() / "progress.store";
    } else {
        // The throwaway store above is this run's alone; a store given may be a player's, in use.
        if (!lockStore(lock, o.store, err, program)) return stop(1);
        ho.storePath = o.store;
    }
    ho.fps = o.fps;
    ho.date = o.date ? *o.date : todayOnThisDevice();
    ho.online = o.online;
    ho.screen = glm::vec2(o.screen);
    ho.vibrator = o.vibrator;
    ho.ads.outcome.outcome = o.ads;
    // Warnings reach the console as they happen, as in the window game, not only the trace.
    ho.logSink = [this](std::string_view line) { err << program << ": " << line << "\n"; };

    std::ostream* traceOut = nullptr;
    if (o.trace == "-") {
        traceOut = &out;
    } else if (!o.trace.empty()) {
        traceFile.open(o.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            err << program << ": cannot write the trace to '" << o.trace << "'\n";
            return stop(1);
        }
        traceOut = &traceFile;
    }

    host = std::make_unique<HeadlessHost>(ho, data.scenes(), data.sceneList());
    if (std::string refused = host->core().store().problem(); !refused.empty()) {
        err << program << ": cannot use the store: " << refused << "\n";
        host.reset();
        return stop(1);
    }
    Engine& engine = host->core().engine();
    configureRun(host->core(), data, o);
    if (traceOut) {
        trace = std::make_unique<TraceWriter>(*traceOut, [h = host.get()] { return h->core().frame(); });
        engine.setObserver(trace.get());
        host->services().observer = trace.get();
    }
    writeSets(host->core(), o);

    if (!host->core().start(o.scene)) {
        err << program << ": the game could not start in '" << (o.scene.empty() ? "index 0" : o.scene) << "': "
            << host->core().engine().scenes().firstLoadFailure() << "\n";
        if (trace) trace->writeStore(host->core().store());
        return stop(1);
    }
    limit = o.frameLimit();
    // A stage won becomes its best run beside the store (a throwaway store: in the throwaway folder),
    // and SHARE RUN writes it there too; a watched run is only watched.
    if (o.watch.empty()) {
        StageRunsOptions ro;
        ro.folder = ho.storePath.parent_path() / "runs";
        ro.shareFolder = ho.storePath.parent_path();
        ro.seed = o.seed;
        runs = std::make_unique<StageRuns>(host->core(), data, ro);
    }
}

SimulationRun::SimulationRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                             std::string_view program)
    : m_state(std::make_unique<State>(err, program)) {
    m_state->start(args, out);
}

SimulationRun::~SimulationRun() = default;

bool SimulationRun::step() {
    State& s = *m_state;
    if (s.over) return false;
    HeadlessHost& host = *s.host;
    if (s.frame >= s.limit || host.services().quitRequested) {
        s.over = true;
        return false;
    }
    applyScriptFrame(host.core(), s.data.registry(), s.script, s.frame, s.err,
                     [&host](bool online) { host.services().online = online; },
                     [&host](LocalDate date) { host.services().date = date; });
    if (s.options.bot) s.bot.beforeFrame(host);
    host.step();
    ++s.frame;
    // A run until a scene ends one frame after that scene has loaded.
    if (s.reached) {
        s.over = true;
        return false;
    }
    if (!s.options.untilScene.empty() && host.core().engine().scenes().activeName() == s.options.untilScene) s.reached = true;
    return true;
}

void SimulationRun::waitForSaves() {
    if (m_state->host) m_state->host->core().store().waitIdle();
}

int SimulationRun::finish() {
    State& s = *m_state;
    if (s.status != 0 || !s.host || s.finished) return s.status;
    s.over = s.finished = true;
    // The last save happens after the last frame, so its outcome is told here: in the trace, on the
    // console, and in the exit status.
    s.host->core().finish();
    if (s.trace) s.trace->writeStore(s.host->core().store());
    if (s.runs)
        for (const std::string& line : s.runs->takeReports()) s.err << s.program << ": " << line << "\n";
    if (const std::string& failed = s.host->core().engine().scenes().firstLoadFailure(); !failed.empty()) {
        s.err << s.program << ": a scene could not be loaded: " << failed << "\n";
        s.status = 1;
    }
    if (std::string problem = s.host->core().store().problem(); !problem.empty()) {
        s.err << s.program << ": progress was not saved: " << problem << "\n";
        s.status = 1;
    }
    // The run is over: the store is let go for the next game at once, not when this object goes.
    s.runs.reset();
    s.trace.reset();
    s.host.reset();
    s.lock.release();
    return s.status;
}

int runSimulation(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::string_view program) {
    SimulationRun run(args, out, err, program);
    while (run.step()) {
    }
    return run.finish();
}

} // namespace rd::sim
