#pragma once
// HeadlessHost: runs the engine without a window at a fixed frame rate, with a scripted date, network
// and input, the simulated ad SDK on its deterministic clock, and the store in memory or in a file.
// The same scenes, script, date, seed and frame rate give the same run, frame for frame.
//
// Its screen is imaginary (1920x1080 unless told otherwise): a pointer press at a position is routed
// to the ads, buttons and stage laid out on it exactly as a real press on a drawn screen is.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/hosts/core/host_core.hpp"
#include "platform/hosts/headless/scripted_services.hpp"

namespace rd {

struct HeadlessOptions {
    std::filesystem::path storePath; ///< empty: memory only
    /// The player's settings file; empty: beside the store file (memory only with it).
    std::filesystem::path settingsPath;
    double fps = 60.0;
    LocalDate date{2026, 1, 1};
    bool online = true;
    ads::SimulatedAdSdkOptions ads;
    glm::vec2 screen{1920.0f, 1080.0f}; ///< pixels, for presses at a position
    UiInsets safeArea;                  ///< pixels at each edge of the screen the interface keeps clear of
    bool vibrator = false;              ///< the device can vibrate
    /// Where the game's warnings go besides the engine's own sinks (a console); may be empty.
    std::function<void(std::string_view)> logSink;
};

class HeadlessHost : private HostBackend {
public:
    HeadlessHost(HeadlessOptions options, SceneSource& scenes, std::vector<std::string> sceneList);
    ~HeadlessHost() override;

    /// The engine, store, ads, physics and input: everything a script or a test drives.
    HostCore& core() { return *m_core; }
    const HostCore& core() const { return *m_core; }
    ScriptedServices& services() override { return m_services; }

    /// Runs one frame of 1/fps seconds with the input set since the last frame.
    void step() { m_core->runFrame(1.0 / m_fps); }
    void steps(int count) {
        for (int i = 0; i < count; ++i) step();
    }
    double fps() const { return m_fps; }

private:
    bool scriptedClock() const override { return true; }
    glm::vec2 screenSize() const override { return m_options.screen; }
    UiScreen uiScreen() const override { return UiScreen{m_options.screen, m_options.safeArea}; }

    HeadlessOptions m_options;
    double m_fps;
    ScriptedServices m_services;
    std::unique_ptr<HostCore> m_core;
};

} // namespace rd
