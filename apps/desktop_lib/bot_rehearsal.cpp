#include "apps/desktop_lib/bot_rehearsal.hpp"

#include <vector>

#include "apps/sim_lib/bot.hpp"
#include "apps/sim_lib/game_data.hpp"
#include "platform/hosts/headless/headless_host.hpp"

namespace rd::desktop {

bool rehearseBot(const DesktopArgs& a, long frames, sim::Script& script, std::string& error) {
    GameData data;
    if (!data.load(a.data.empty() ? GameData::builtInFolder() : a.data, error)) return false;
    HeadlessOptions options;
    if (a.date) options.date = *a.date;
    options.online = !a.offline;
    options.ads.outcome.outcome = a.ads;
    // A store of its own in memory, holding what the window's store holds at the start.
    HeadlessHost host(options, data.scenes(), data.sceneList());
    Engine& engine = host.engine();
    data.configure(engine);
    engine.random().setSeed(a.seed);
    for (auto& [key, value] : a.sets) host.store().WriteInt(key, value);
    if (!a.store.empty()) {
        PrefStoreOptions so;
        so.path = a.store;
        const PrefStore saved(so);
        for (auto& [key, value] : saved.snapshot()) host.store().WriteInt(key, value);
    }

    std::vector<std::pair<long, sim::ScriptStep::Kind>> presses;
    engine.addBetweenFrames([&] {
        if (engine.input().pointerDown) presses.emplace_back(host.frame(), sim::ScriptStep::Kind::Press);
        if (engine.input().pointerUp) presses.emplace_back(host.frame(), sim::ScriptStep::Kind::Release);
    });
    if (!host.start(a.scene)) {
        error = "the bot's run could not start in '" + (a.scene.empty() ? std::string("index 0") : a.scene) + "'";
        return false;
    }
    Bot bot;
    for (long frame = 0; frame < frames && !host.services().quitRequested; ++frame) {
        auto [first, last] = script.steps.equal_range(frame);
        for (auto it = first; it != last; ++it) {
            const sim::ScriptStep& s = it->second;
            using Kind = sim::ScriptStep::Kind;
            switch (s.kind) {
            case Kind::Press: host.press(); break;
            case Kind::Release: host.release(); break;
            case Kind::TouchBegin: host.touchBegin(); break;
            case Kind::TouchMove: host.touchMove({static_cast<float>(s.number), 0.0f}); break;
            case Kind::TouchEnd: host.touchEnd(); break;
            case Kind::Touches: host.setTouchCount(s.number); break;
            case Kind::Offline: host.services().online = false; break;
            case Kind::Online: host.services().online = true; break;
            case Kind::Set: host.store().WriteInt(s.words[0], s.number); break;
            case Kind::Tap: host.tapButton(s.words[0]); break;
            case Kind::Action: {
                // Button actions of the script run in the window as well; here only their effect on the
                // run matters, so they run the same way.
                Object* o = engine.find(s.words[0]);
                const ClassInfo* info = data.registry().find(s.words[1]);
                if (!o || !info) break;
                auto action = info->actions.find(s.words[2]);
                if (action == info->actions.end()) break;
                for (auto& c : o->components())
                    if (c->className() == s.words[1]) {
                        action->second(*c);
                        break;
                    }
                break;
            }
            }
        }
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
