#pragma once
// The game itself for a test: its own data folder (classes, scenes, asset list, ad identifiers) loaded as
// the programs load it, played in a headless host. Tests that need a real screen, a real button's binding
// or a whole road start here instead of loading the data by hand; tests of one behaviour keep building
// their screen in code (tests/game/screen_fixture.hpp).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "apps/run_lib/game_data.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/ui/widgets.hpp"

namespace rd::test {

class RealGame {
public:
    explicit RealGame(HeadlessOptions options = {}) : m_own(std::make_unique<GameData>()), m_data(*m_own) {
        std::string error;
        loaded = m_data.load(GameData::builtInFolder(), error);
        EXPECT_TRUE(loaded) << error;
        open(std::move(options));
    }
    /// The game on data already loaded, which outlives it: a test that opens many games (one for each
    /// move of a walk over every screen) reads the data once.
    RealGame(GameData& loadedData, HeadlessOptions options) : m_data(loadedData) {
        loaded = !m_data.sceneList().empty();
        open(std::move(options));
    }

    /// Loads the scene (empty: the launch screen at index 0) and runs `frames` frames.
    bool start(std::string_view scene = {}, int frames = 0) {
        const bool started = host->core().start(scene);
        EXPECT_TRUE(started) << "the game could not start in '" << scene << "'";
        host->steps(frames);
        return started;
    }

    Engine& engine() { return host->core().engine(); }
    PrefStore& store() { return host->core().store(); }
    GameData& data() { return m_data; }
    /// The scene on screen.
    const std::string& scene() { return host->core().engine().scenes().activeName(); }
    Object* find(std::string_view name) { return host->core().engine().find(name); }
    /// Whether the named object is live and active in the hierarchy.
    bool showing(std::string_view name) {
        Object* o = find(name);
        return o && o->activeInHierarchy();
    }
    /// The named label's text, or "(none)" when there is no such label.
    std::string text(std::string_view name) {
        Object* o = find(name);
        return o && o->component<Text>() ? o->component<Text>()->text() : "(none)";
    }
    /// Taps the named button as a finger would, through the actions its scene data binds, then runs
    /// `frames` frames; false (and the test fails) when it cannot be tapped.
    bool tap(std::string_view button, int frames = 1) {
        const bool tapped = host->core().tapButton(button);
        EXPECT_TRUE(tapped) << "no usable button '" << button << "' on " << scene();
        host->steps(frames);
        return tapped;
    }
    /// Runs frames until the named object shows, at most `limit` of them; false when it never does.
    bool runUntilShowing(std::string_view name, int limit) {
        for (int i = 0; i < limit && !showing(name); ++i) host->step();
        return showing(name);
    }

private:
    void open(HeadlessOptions options) {
        host = std::make_unique<HeadlessHost>(std::move(options), m_data.scenes(), m_data.sceneList());
        m_data.configure(host->core().engine());
    }

    std::unique_ptr<GameData> m_own; // before the host, which reads its scenes to its end
    GameData& m_data;

public:
    bool loaded = false;
    std::unique_ptr<HeadlessHost> host;
};

} // namespace rd::test
