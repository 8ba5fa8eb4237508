#pragma once
// The real game in a real window on the virtual screen (xvfb-run), as the window tests of this folder
// open it: the built-in game data, a fixed step, no sound, one date, 1280x720 and no vsync.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/run_lib/game_data.hpp"
#include "game/art/game_art.hpp"
#include "game/game_classes.hpp"
#include "platform/hosts/desktop/desktop_host.hpp"

namespace rd::test {

class GameWindow {
public:
    /// Opens the window and configures the game; a failure is the test's (ASSERT_TRUE(ok())).
    GameWindow() {
        std::string error;
        if (!m_data.load(GameData::builtInFolder(), error)) {
            ADD_FAILURE() << error;
            return;
        }
        DesktopOptions options;
        options.fixedStep = true;
        options.sound = false;
        options.date = LocalDate{2026, 3, 15};
        options.window.size = {1280, 720};
        options.window.vsync = false;
        options.art = makeGameArt();
        options.texts = gameHostTexts();
        m_host = std::make_unique<DesktopHost>(options, m_data.scenes(), m_data.sceneList());
        if (!m_host->open(error)) {
            ADD_FAILURE() << error;
            m_host.reset();
            return;
        }
        m_data.configure(m_host->core().engine());
    }

    bool ok() const { return m_host != nullptr; }
    DesktopHost& host() { return *m_host; }

private:
    GameData m_data;
    std::unique_ptr<DesktopHost> m_host;
};

} // namespace rd::test
