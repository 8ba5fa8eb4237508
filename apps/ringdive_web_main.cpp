// ringdive (web): the game in the browser. The page passes its address's options as arguments
// (index.html?bot&date=2026-03-15 becomes --bot --date 2026-03-15), the same options the desktop game
// and the simulation runner share, plus:
//   --fixed-step   every frame is 1/60 s of game time, so a run replays in ringdive-sim
//   --fast-forward with a fixed step, up to 8 frames per animation frame (tests on a software
//                  renderer)
//   --record       keep what the pointer and the network did as a ringdive-sim script
//   --mute         no sound
// An address ending in "#run=<run>" (SHARE RUN's link) plays that run on the watching screen; so does
// such an address typed over the open page's.
// Once running, the page reads the game through the ringdive_* functions below, declared with what the
// page gives the game in platform/hosts/web/page_contract.hpp.

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/run_lib/bot.hpp"
#include "apps/run_lib/game_data.hpp"
#include "apps/run_lib/run_options.hpp"
#include "apps/run_lib/run_support.hpp"
#include "apps/run_lib/stage_runs.hpp"
#include "game/art/game_art.hpp"
#include "game/game_classes.hpp"
#include "platform/core/engine.hpp"
#include "platform/hosts/web/page_contract.hpp"
#include "platform/hosts/web/web_host.hpp"
#include "platform/ui/widgets.hpp"

namespace {

struct WebArgs : rd::sim::RunOptions {
    bool fixedStep = false;
    bool record = false;
    bool mute = false;
    bool fastForward = false;
};

struct Game {
    rd::GameData data;
    std::unique_ptr<rd::WebHost> host;
    rd::Bot bot;
    std::unique_ptr<rd::StageRuns> runs; ///< goes before the host
    std::string text; ///< what the last ringdive_* call returned
    /// The ghost's steps (ringdive_ghost_ms): when the stage runs' work after a frame began, and the
    /// milliseconds and the count of the steps since the page last asked.
    double ghostBegan = 0, ghostMs = 0;
    long ghostSteps = 0;
    bool ghostDrawn = true; ///< ringdive_draw_ghost
};

Game* g_game = nullptr;

void say(const std::string& line);

void frame() {
    g_game->host->animationFrame(emscripten_get_now() / 1000.0);
    for (const std::string& line : g_game->runs->takeReports()) say(line);
}

// To the console through C's stderr: a stream (std::cerr) would bring the library's locale code, some
// 25 KB gzipped, into the download.
void say(const std::string& line) {
    std::fprintf(stderr, "ringdive: %s\n", line.c_str());
}

/// SHARE RUN in a browser: the page's address with the run after "#run=", through the browser's share
/// sheet where it has one, else copied to the clipboard. The player is told once the browser answers.
std::string shareLink(const rd::RunFile& run) {
    const std::string link = rd::encodeRunLink(run);
    const std::string text = "Race my run of stage " + std::to_string(rd::stageNumber(run.stage)) + " in Ringdive: " +
                             std::to_string(run.rings) + " rings";
    EM_ASM({
        var url = location.href.split('#')[0] + '#run=' + UTF8ToString($0);
        var text = UTF8ToString($1);
        function tell(line) { Module.ccall('ringdive_toast', null, ['string'], [line]); }
        if (window.ringdive) window.ringdive.shared = url;
        // Without the asynchronous clipboard (an insecure address), a selected text is copied.
        function copyBySelection() {
            var area = document.createElement('textarea');
            area.value = url;
            area.setAttribute('readonly', 'readonly');
            area.style.position = 'fixed';
            area.style.opacity = '0';
            document.body.appendChild(area);
            area.select();
            var copied = false;
            try { copied = document.execCommand('copy'); } catch (e) { copied = false; }
            area.remove();
            tell(copied ? 'Link to your run copied: paste it to a friend' : 'The link could not be copied here');
        }
        function copy() {
            if (navigator.clipboard && navigator.clipboard.writeText) {
                navigator.clipboard.writeText(url).then(function () {
                    tell('Link to your run copied: paste it to a friend');
                }, copyBySelection);
            } else {
                copyBySelection();
            }
        }
        if (navigator.share) {
            // A player who closes the sheet has chosen not to share; any other failure copies instead.
            navigator.share({ title: 'Ringdive', text: text, url: url }).then(function () {}, function (e) {
                if (!e || e.name !== 'AbortError') copy();
            });
        } else {
            copy();
        }
    }, link.c_str(), text.c_str());
    return {};
}

/// The run after "#run=" in the page's address, and the same for an address changed while it runs.
void watchFromAddress(rd::StageRuns& runs) {
    const std::string hash = emscripten_run_script_string("location.hash");
    constexpr std::string_view kRun = "#run=";
    if (hash.starts_with(kRun)) runs.watchLink(std::string_view(hash).substr(kRun.size()));
    EM_ASM({
        window.addEventListener('hashchange', function () {
            if (location.hash.indexOf('#run=') === 0) Module.ccall('ringdive_watch_link', null, ['string'], [location.hash.slice(5)]);
        });
    });
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE long ringdive_frame() { return g_game ? g_game->host->core().frame() : -1; }

EMSCRIPTEN_KEEPALIVE const char* ringdive_scene() {
    if (!g_game) return "";
    g_game->text = g_game->host->core().engine().scenes().activeName();
    return g_game->text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ringdive_store_json() {
    if (!g_game) return "{}";
    nlohmann::json values = nlohmann::json::object();
    for (auto& [key, value] : g_game->host->core().store().snapshot()) values[key] = value;
    g_game->text = values.dump();
    return g_game->text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ringdive_button(const char* name) {
    if (!g_game) return "null";
    g_game->text = g_game->host->buttonBox(name);
    return g_game->text.c_str();
}

EMSCRIPTEN_KEEPALIVE double ringdive_engine_ms() { return g_game ? g_game->host->takeEngineFrameMs() : 0; }

EMSCRIPTEN_KEEPALIVE double ringdive_scene_scale() { return g_game ? g_game->host->sceneScale() : 1.0; }

EMSCRIPTEN_KEEPALIVE int ringdive_reachable() { return g_game && g_game->host->services().networkReachable() ? 1 : 0; }

/// Whether an object of this name is shown (active with all its parents).
EMSCRIPTEN_KEEPALIVE int ringdive_shown(const char* name) {
    if (!g_game) return 0;
    const rd::Object* o = g_game->host->core().engine().find(name);
    return o && o->activeInHierarchy() ? 1 : 0;
}

/// The button the keyboard's and the pad's focus is shown on, empty when it is hidden.
EMSCRIPTEN_KEEPALIVE const char* ringdive_focused() {
    if (!g_game) return "";
    const rd::Ref<rd::Button> focus = g_game->host->core().shownFocus();
    g_game->text = focus ? focus->object().name() : "";
    return g_game->text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ringdive_input_log() { return g_game ? g_game->host->inputLog().c_str() : ""; }

EMSCRIPTEN_KEEPALIVE int ringdive_paused() { return g_game && g_game->host->core().paused() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const char* ringdive_veil() {
    if (!g_game) return "";
    g_game->text = g_game->host->veil();
    return g_game->text.c_str();
}

EMSCRIPTEN_KEEPALIVE long ringdive_passes() { return g_game ? g_game->host->core().passes() : -1; }

/// The browser's back: 1 when the game took it, 0 when nothing in the game goes back (leave the page).
EMSCRIPTEN_KEEPALIVE int ringdive_back() { return g_game && g_game->host->back() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int ringdive_ended() { return g_game && g_game->host->ended() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void ringdive_page_hidden() {
    if (g_game) g_game->host->pageHidden();
}

EMSCRIPTEN_KEEPALIVE void ringdive_page_shown() {
    if (g_game) g_game->host->pageShown();
}

/// Shows the player a line in the game's toast (what the page learns about the browser's storage).
EMSCRIPTEN_KEEPALIVE void ringdive_toast(const char* text) {
    if (g_game) g_game->host->core().engine().toasts().show(text);
}

/// The page has put the file the player picked where the web services read it (`ok`), or could not.
EMSCRIPTEN_KEEPALIVE void ringdive_file_picked(int ok) {
    if (g_game) g_game->host->services().filePicked(ok != 0);
}

EMSCRIPTEN_KEEPALIVE void ringdive_storage_refused(const char* why) {
    if (g_game) g_game->host->storageRefused(why);
}

/// The text after "#run=" of the page's address: the run it holds is watched.
EMSCRIPTEN_KEEPALIVE void ringdive_watch_link(const char* text) {
    if (g_game) g_game->runs->watchLink(text);
}

/// The mean milliseconds of the ghost's steps since the page last asked (0 with none).
EMSCRIPTEN_KEEPALIVE double ringdive_ghost_ms() {
    if (!g_game || g_game->ghostSteps == 0) return 0;
    const double average = g_game->ghostMs / static_cast<double>(g_game->ghostSteps);
    g_game->ghostMs = 0;
    g_game->ghostSteps = 0;
    return average;
}

/// Whether a raced ghost is drawn (1) or left out of the picture (0); it plays on either way.
EMSCRIPTEN_KEEPALIVE void ringdive_draw_ghost(int on) {
    if (g_game) g_game->ghostDrawn = on != 0;
}

/// Whether a ghost races in the stage being played (1), and whether it plays a run from a link (2).
EMSCRIPTEN_KEEPALIVE int ringdive_ghost() {
    if (!g_game || !g_game->runs->ghost()) return 0;
    return g_game->runs->racingShared() ? 2 : 1;
}

} // extern "C"

namespace {

int run(const std::vector<std::string>& args) {
    WebArgs a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string error;
        const rd::sim::Parsed shared = rd::sim::parseRunOption(args, i, a, error);
        if (shared == rd::sim::Parsed::Bad) {
            say(error);
            return 2;
        }
        if (shared == rd::sim::Parsed::Taken) continue;
        if (args[i] == "--fixed-step") a.fixedStep = true;
        else if (args[i] == "--record") a.record = true;
        else if (args[i] == "--fast-forward") a.fastForward = true;
        else if (args[i] == "--mute") a.mute = true;
        else say("ignored unknown option '" + args[i] + "'"); // an address can carry anything
    }
    if (a.data.empty()) a.data = "/data";

    auto* game = new Game; // lives as long as the page
    rd::sim::Script script; // the page has no script: its input is the player's
    std::string said;
    const int loaded = rd::sim::loadRun(a, script, game->data, said);
    say(said);
    if (loaded != 0) return 1;

    rd::WebOptions o;
    o.date = a.date;
    o.online = a.online;
    o.ads.outcome.outcome = a.ads;
    o.fixedStep = a.fixedStep || a.bot;
    o.record = a.record;
    o.fastForward = a.fastForward;
    o.sound = !a.mute;
    o.art = rd::makeGameArt();
    o.texts = rd::gameHostTexts();
    o.sounds = rd::makeGameSounds();
    o.logSink = [](std::string_view line) { say(std::string(line)); };
    if (a.bot) o.beforeFrame = [game](rd::HostCore& core, double dt) { game->bot.beforeFrame(core, dt); };
    if (!a.store.empty()) o.storePath = a.store;

    const std::filesystem::path storePath = o.storePath;
    game->host = std::make_unique<rd::WebHost>(std::move(o), game->data.scenes(), game->data.sceneList());
    std::string error;
    if (!game->host->open(error)) {
        say(error);
        rd::page::failed(error);
        return 1;
    }
    rd::sim::configureRun(game->host->core(), game->data, a);
    rd::sim::writeSets(game->host->core(), a);
    // Best runs live beside the store in the browser's storage, synced as the store is.
    rd::StageRunsOptions runOptions;
    runOptions.folder = storePath.parent_path() / "runs";
    runOptions.seed = a.seed;
    runOptions.written = [] { rd::page::sync(); };
    runOptions.share = shareLink;
    // The stage runs' work after a frame, a ghost's step in a raced stage, is timed from either side.
    rd::Engine& engine = game->host->core().engine();
    engine.addAfterFrame([game] { game->ghostBegan = emscripten_get_now(); });
    game->runs = std::make_unique<rd::StageRuns>(game->host->core(), game->data, runOptions);
    engine.addAfterFrame([game] {
        if (!game->runs->ghost()) return;
        game->ghostMs += emscripten_get_now() - game->ghostBegan;
        ++game->ghostSteps;
    });
    game->host->setDecoration([game](rd::gl::FrameInfo& info) {
        if (game->ghostDrawn || !game->runs->ghost()) game->runs->decorate(info);
    });
    if (!game->host->core().start(a.scene)) {
        say("the game could not start in '" + (a.scene.empty() ? std::string("index 0") : a.scene) + "'; see the log");
        return 1;
    }
    g_game = game;
    watchFromAddress(*game->runs);
    rd::page::started();
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        // Nothing the game does should get here; if something does, the page says so instead of
        // standing blank.
        say(std::string("stopped: ") + e.what());
        rd::page::failed(std::string("The game stopped: ") + e.what());
        return 1;
    }
}
