#include "apps/desktop_lib/desktop_runner.hpp"

#include "apps/desktop_lib/bot_rehearsal.hpp"
#include "apps/desktop_lib/desktop_options.hpp"
#include "apps/run_lib/game_data.hpp"
#include "apps/run_lib/run_support.hpp"
#include "apps/run_lib/sim_script.hpp"
#include "apps/run_lib/stage_runs.hpp"
#include "game/art/game_art.hpp"
#include "game/game_classes.hpp"
#include "game/progress/progress_file.hpp"
#include "platform/hosts/desktop/desktop_host.hpp"
#include "platform/hosts/desktop/notice_window.hpp"
#include "platform/scene_data/asset_list.hpp"
#include "platform/store/store_file.hpp"
#include "platform/store/store_lock.hpp"

namespace rd::desktop {

namespace {

/// --export-save and --import-save: the player's progress to a file and back, without a window.
int transferProgress(const DesktopArgs& a, std::ostream& out, std::ostream& err, std::string_view program) {
    const std::filesystem::path storePath = a.store.empty() ? PrefStore::defaultPath() : a.store;
    if (storePath.empty()) {
        err << program << ": no home folder, so no saved progress; give --store PATH\n";
        return 1;
    }
    auto report = [&err, program](std::string_view line) { err << program << ": " << line << "\n"; };
    std::string refused = sim::refusedStore(storePath);
    if (refused.empty())
        refused = a.exportSave.empty() ? sim::clashWithStore(storePath, "--import-save", a.importSave)
                                       : sim::clashWithStore(storePath, "--export-save", a.exportSave);
    if (!refused.empty()) {
        err << program << ": " << refused << "\n";
        return 2;
    }
    if (!a.exportSave.empty()) {
        // Read only: no lock (the game may be running; its file is only ever replaced whole), nothing
        // moved aside, and the target left alone when there is nothing to put in it.
        StoreEntries entries;
        std::string note;
        if (std::string why = readStoreEntries(storePath, entries, note); !why.empty()) {
            err << program << ": nothing to export: " << why << "\n";
            return 1;
        }
        if (!note.empty()) report(note);
        PrefStore store(PrefStoreOptions{{}, report}); // memory only
        store.ReplaceAll(entries);
        if (std::string failed = writeFileDurably(a.exportSave, progress::exportProgress(store)); !failed.empty()) {
            err << program << ": cannot export: " << failed << "\n";
            return 1;
        }
        out << program << ": progress of " << storePath.string() << " exported to " << a.exportSave.string() << " ("
            << progress::describeProgress([&store](std::string_view key) { return store.ReadInt(key); }) << ")\n";
        return 0;
    }
    // The whole file is checked before the store is even opened: a refused file changes nothing.
    std::string bytes;
    bool missing = false;
    StoreEntries entries;
    std::string wrong = readStoreFile(a.importSave, bytes, missing);
    if (wrong.empty()) wrong = progress::checkProgressFile(bytes, entries);
    if (!wrong.empty()) {
        err << program << ": " << a.importSave.string() << " refused: " << wrong << "; progress unchanged\n";
        return 1;
    }
    StoreLock lock;
    if (lock.take(storePath) == StoreLock::Outcome::InUse) {
        err << program << ": " << sim::storeInUse(storePath) << "; progress unchanged\n";
        return 1;
    }
    PrefStore store(PrefStoreOptions{storePath, report});
    store.ReplaceAll(entries);
    store.flush();
    store.waitIdle();
    if (std::string problem = store.problem(); !problem.empty()) {
        err << program << ": progress was not saved: " << problem << "\n";
        return 1;
    }
    out << program << ": progress of " << storePath.string() << " replaced by " << a.importSave.string() << " ("
        << progress::describeProgress(entries) << ")\n";
    return 0;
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
    DesktopArgs args = parsed.args;
    const DesktopArgs& a = args;
    if (a.help) {
        printDesktopUsage(out, program);
        return 0;
    }
    if (!a.exportSave.empty() || !a.importSave.empty()) return transferProgress(a, out, err, program);
    sim::Script script;
    GameData data;
    if (const int status = sim::loadRun(a, script, data, err, program)) return status;
    RunFile watched;
    if (const int status = sim::loadWatch(args, script, data, watched, err, program)) return status;
    // A watched run plays to its end and two seconds of the results screen, unless told otherwise.
    if (!a.watch.empty() && a.frames < 0) args.frames = static_cast<long>(watched.frames + watched.steps.size()) + 120;
    std::string error;
    // Without a frame limit the bot's run is worked out for five minutes of play.
    constexpr long kBotFrames = 5 * 60 * 60;
    if (a.bot && !rehearseBot(a, a.frames >= 0 ? a.frames : kBotFrames, script, error)) {
        err << program << ": " << error << "\n";
        return 1;
    }
    std::unique_ptr<sim::TempFolder> temp;
    DesktopOptions o;
    if (!a.store.empty()) {
        o.storePath = a.store;
    } else if (a.fixedStep()) {
        temp = std::make_unique<sim::TempFolder>();
        if (temp->path().empty()) {
            err << program << ": " << temp->error() << "\n";
            return 1;
        }
        o.storePath = temp->path() / "progress.store";
    } else {
        o.storePath = PrefStore::defaultPath();
        if (o.storePath.empty()) err << program << ": no home folder: progress is kept for this run only\n";
    }
    if (std::string refused = sim::refusedStore(o.storePath); !refused.empty()) {
        err << program << ": " << refused << "\n";
        return 2;
    }
    for (const Screenshot& s : a.screenshots)
        if (std::string clash = sim::clashWithStore(o.storePath, "--screenshot", s.file); !clash.empty()) {
            err << program << ": " << clash << "\n";
            return 2;
        }
    StoreLock lock; // before the host: held until its last save is done
    if (!temp && !o.storePath.empty() && !sim::lockStore(lock, o.storePath, err, program)) {
        // A player who started the game a second time may have no terminal in sight: they are told in a
        // window, which they close. A run of a script, a bot or a frame count is told on stderr only,
        // as nobody may be there to close it.
        if (!a.fixedStep()) {
            NoticeOptions notice;
            notice.title = "Ringdive is already running";
            notice.heading = "Ringdive is already running with this progress";
            notice.detail = o.storePath.string() + "\nClose that game first.";
            notice.stop = stop;
            std::string unshown; // no display: stderr has said it
            showNotice(notice, unshown);
        }
        return 1;
    }
    o.texts = gameHostTexts();
    o.date = a.date;
    o.online = a.online;
    o.ads.outcome.outcome = a.ads;
    o.window.size = a.size;
    o.window.fullscreen = a.fullscreen;
    o.fixedStep = a.fixedStep();
    o.sound = !a.mute;
    o.art = makeGameArt();
    o.sounds = makeGameSounds();
    o.logSink = [&err, program](std::string_view line) { err << program << ": " << line << "\n"; };
    o.padMappings = data.folder().path / "assets" / "gamepads" / "gamecontrollerdb.txt";

    DesktopHost host(o, data.scenes(), data.sceneList());
    if (!host.open(error)) {
        err << program << ": " << error << "\n";
        return 1;
    }
    sim::configureRun(host.core(), data, a);
    sim::writeSets(host.core(), a);
    // The asset list, to make its art ahead of need; the data folder's check has read it already, so
    // a list that cannot be read now only means no head start.
    const std::filesystem::path assetsFile = data.folder().path / "assets" / "assets.json";
    AssetList assets;
    std::string unread;
    if (assets.read(assetsFile, assetsFile.string(), unread))
        host.warm(assets.names(FieldKind::Texture), assets.names(FieldKind::Sprite), assets.names(FieldKind::Sound));
    for (const Screenshot& s : a.screenshots) host.screenshotAt(s.frame, s.file);
    // Stages are recorded, the best run kept beside the store and raced by a ghost, and SHARE RUN
    // writes a copy of it beside the store to give away; a watched run keeps nothing.
    StageRunsOptions runOptions;
    if (a.watch.empty() && !o.storePath.empty()) {
        runOptions.folder = o.storePath.parent_path() / "runs";
        runOptions.shareFolder = o.storePath.parent_path();
    }
    runOptions.seed = a.seed;
    runOptions.ghosts = a.watch.empty();
    StageRuns runs(host.core(), data, runOptions);
    host.setDecoration([&runs](gl::FrameInfo& info) { runs.decorate(info); });

    if (!host.core().start(a.scene)) {
        err << program << ": the game could not start in '" << (a.scene.empty() ? "index 0" : a.scene) << "'; see the log\n";
        return 1;
    }
    auto stopped = [stop] { return stop && *stop != 0; };
    // Scripts, --frames and screenshots count the passes that took input, the game's pause included
    // (a frame each while it runs), as the simulation runner does.
    auto passes = [&host] { return host.core().passes(); };
    while (host.running() && !stopped() && (a.frames < 0 || passes() < a.frames)) {
        const long pass = passes();
        sim::applyScriptFrame(host.core(), data.registry(), script, pass, err,
                              [&host](bool online) { host.services().online = online; },
                              [&host](LocalDate date) { host.services().date = date; });
        // A real-time pass with the window left, or not yet due, takes nothing; the script waits.
        while (host.running() && !stopped() && passes() == pass) host.step();
    }
    int status = 0;
    // The last save happens after the last frame; its failure is told like any other.
    host.core().finish();
    if (std::string problem = host.core().store().problem(); !problem.empty()) {
        err << program << ": progress was not saved: " << problem << "\n";
        status = 1;
    }
    for (const std::string& line : runs.takeReports()) err << program << ": " << line << "\n";
    for (const std::string& e : host.screenshotErrors()) {
        err << program << ": screenshot: " << e << "\n";
        status = 1;
    }
    for (const Screenshot& s : a.screenshots)
        if (s.frame >= passes()) {
            err << program << ": screenshot at frame " << s.frame << " not taken: the game ended at frame " << passes() << "\n";
            status = 1;
        }
    return status;
}

} // namespace rd::desktop
