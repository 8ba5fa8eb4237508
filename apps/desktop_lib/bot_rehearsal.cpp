#include "apps/desktop_lib/bot_rehearsal.hpp"

#include <sstream>
#include <vector>

#include "apps/run_lib/bot.hpp"
#include "apps/run_lib/game_data.hpp"
#include "apps/run_lib/run_support.hpp"
#include "platform/hosts/headless/headless_host.hpp"

namespace rd::desktop {

bool rehearseBot(const DesktopArgs& a, long frames, sim::Script& script, std::string& error) {
    GameData data;
    if (!data.find(DataPlaces::ofThisProgram(a.data), error)) return false;
    HeadlessOptions options;
    if (a.date) options.date = *a.date;
    options.online = a.online;
    options.ads.outcome.outcome = a.ads;
    // A store of its own in memory, holding what the window's store holds at the start.
    HeadlessHost host(options, data.scenes(), data.sceneList());
    Engine& engine = host.core().engine();
    sim::configureRun(host.core(), data, a);
    sim::writeSets(host.core(), a);
    if (!a.store.empty()) {
        PrefStoreOptions so;
        so.path = a.store;
        const PrefStore saved(so);
        for (auto& [key, value] : saved.snapshot()) host.core().store().WriteInt(key, value);
    }

    std::vector<std::pair<long, sim::ScriptStep::Kind>> presses;
    engine.addBetweenFrames([&] {
        if (engine.input().pointerDown) presses.emplace_back(host.core().frame(), sim::ScriptStep::Kind::Press);
        if (engine.input().pointerUp) presses.emplace_back(host.core().frame(), sim::ScriptStep::Kind::Release);
    });
    if (!host.core().start(a.scene)) {
        error = "the bot's run could not start in '" + (a.scene.empty() ? std::string("index 0") : a.scene) + "'";
        return false;
    }
    Bot bot;
    for (long frame = 0; frame < frames && !host.services().quitRequested; ++frame) {
        // The script's own steps act here too, so the bot meets the run the window will play; what
        // they say about missing objects is said again, and kept, by the window.
        std::ostringstream quiet;
        sim::applyScriptFrame(host.core(), data.registry(), script, frame, quiet,
                              [&host](bool online) { host.services().online = online; });
        bot.beforeFrame(host);
        host.step();
    }
    // The script's own presses are already in it; add only the bot's.
    for (auto [frame, kind] : presses) {
        bool scripted = false;
        auto [first, last] = script.steps.equal_range(frame);
        for (auto it = first; it != last; ++it) scripted |= it->second.kind == kind;
        if (!scripted) script.steps.emplace(frame, sim::ScriptStep{kind, {}, 0, 0});
    }
    return true;
}

} // namespace rd::desktop
