/*
 * Runs the game without a window from its command line to an exit status. Options are parsed and
 * the script and data loaded first, then the store and the trace are chosen, and only then is the
 * host built, configured and started. Each frame applies the script, lets the bot act and steps
 * the host; afterwards the host is finished and the store checked. Bad arguments return 2,
 * failures to set up, start or save return 1, and a failed loadRun() passes on its own status.
 */
#include "apps/sim_lib/sim_runner.hpp"

#include <chrono>
#include <ctime>
#include <fstream>

#include "apps/sim_lib/bot.hpp"
#include "apps/sim_lib/game_data.hpp"
#include "apps/sim_lib/run_support.hpp"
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
    // tm counts years from 1900 and months from 0, so 124 and 0 become January 2024.
    localtime_r(&now, &local);
    return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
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
    GameData data;
    if (const int status = loadRun(o, script, data, err, program)) return status;

    // Declared before the host, so it is destroyed after it: the folder goes only when nothing is
    // using the store any more, on the early returns too.
    std::unique_ptr<TempFolder> temp;
    HeadlessOptions ho;
    if (o.store.empty()) {
        temp = std::make_unique<TempFolder>();
        if (temp->path().empty()) {
            err << program << ": " << temp->error() << "\n";
            return 1;
        }
        ho.storePath = temp->path() / "progress.store";
    } else {
        ho.storePath = o.store;
    }
    ho.fps = o.fps;
    ho.date = o.date ? *o.date : todayOnThisDevice();
    ho.online = o.online;
    ho.screen = glm::vec2(o.screen);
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
    // A store that cannot be used ends the run here, before any saved value is written or a scene
    // starts.
    if (std::string refused = host.store().problem(); !refused.empty()) {
        err << program << ": cannot use the store: " << refused << "\n";
        return 1;
    }
    Engine& engine = host.engine();
    configureRun(host.core(), data, o);
    std::unique_ptr<TraceWriter> trace;
    if (traceOut) {
        trace = std::make_unique<TraceWriter>(*traceOut, [&host] { return host.frame(); });
        engine.setObserver(trace.get());
        host.services().observer = trace.get();
    }
    // Comes before start(), so the first scene already finds these values.
    writeSets(host.core(), o);

    if (!host.start(o.scene)) {
        err << program << ": the game could not start in '" << (o.scene.empty() ? "index 0" : o.scene)
            << "'; see the log\n";
        // A run that never started still gets the store as the trace's last entry.
        if (trace) trace->writeStore(host.store());
        return 1;
    }

    Bot bot;
    const long limit = o.frameLimit();
    bool reached = false;
    for (long frame = 0; frame < limit && !host.services().quitRequested; ++frame) {
        // Script steps come before the bot and the step, so input marked for frame 30 is in place
        // when that frame runs.
        applyScriptFrame(host.core(), data.registry(), script, frame, err,
                         [&host](bool online) { host.services().online = online; });
        if (o.bot) bot.beforeFrame(host);
        host.step();
        // The flag is tested before it is set, which gives the scene one more frame: if it becomes
        // active during frame 41, frame 42 runs in full and the loop ends. The frame limit or a
        // quit request can still end the loop sooner.
        if (reached) break;
        if (!o.untilScene.empty() && engine.scenes().activeName() == o.untilScene) reached = true;
    }
    // The last save happens after the last frame, so its outcome is told here: in the trace, on the
    // console, and in the exit status.
    host.finish();
    // Written after finish(), so that the trace's store includes the last save.
    if (trace) trace->writeStore(host.store());
    for (const std::string& line : host.storeReports()) err << program << ": " << line << "\n";
    if (std::string problem = host.store().problem(); !problem.empty()) {
        err << program << ": progress was not saved: " << problem << "\n";
        return 1;
    }
    return 0;
}

} // namespace rd::sim
