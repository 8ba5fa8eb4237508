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

    HostCore& core() { return *m_core; }
    Engine& engine() { return m_core->engine(); }
    PrefStore& store() { return m_core->store(); }
    PlayerSettings& settings() { return m_core->settings(); }
    ScriptedServices& services() override { return m_services; }
    ads::SimulatedAdSdk& ads() { return m_core->ads(); }
    PhysicsSystem& physics() { return m_core->physics(); }
    /// Lines the store reported (damaged file, failed write), in order.
    std::vector<std::string> storeReports() const { return m_core->storeReports(); }

    /// Loads the named scene now (empty: the scene at index 0). False, with the reason logged, on error.
    bool start(std::string_view scene = {}) { return m_core->start(scene); }
    /// Runs one frame of 1/fps seconds with the input set since the last frame.
    void step() { m_core->runFrame(1.0 / m_fps); }
    void steps(int count) {
        for (int i = 0; i < count; ++i) step();
    }
    /// Saves the store now and tells its outcome (see HostCore::finish).
    void finish() { m_core->finish(); }
    /// Frames run so far; the next frame to run has this number.
    long frame() const { return m_core->frame(); }
    double fps() const { return m_fps; }

    // Input for the next frame.
    void press() { m_core->press(); }
    void release() { m_core->release(); }
    void touchBegin(glm::vec2 at = HostCore::kScriptTouch) { m_core->touchBegin(at); }
    void touchMove(glm::vec2 delta) { m_core->touchMove(delta); }
    void touchEnd() { m_core->touchEnd(); }
    /// Extra fingers resting on the screen besides the first (0 lifts them).
    void setTouchCount(int count) { m_core->setTouchCount(count); }
    /// Finds a button-like action target and runs one of its bound actions, as a tap on it would.
    /// Returns false when the object or its button is missing or unusable.
    bool tapButton(std::string_view objectName) { return m_core->tapButton(objectName); }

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
