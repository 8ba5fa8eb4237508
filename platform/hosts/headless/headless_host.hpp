#pragma once
// HeadlessHost: runs the engine without a window at a fixed frame rate, with a scripted date, network
// and input, the simulated ad SDK on its deterministic clock, and the store in memory or in a file.
// The same scenes, script, date, seed and frame rate give the same run, frame for frame.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/simulated_ad_sdk.hpp"
#include "platform/core/engine.hpp"
#include "platform/hosts/headless/scripted_services.hpp"
#include "platform/hosts/store_reports.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

struct HeadlessOptions {
    std::filesystem::path storePath; ///< empty: memory only
    double fps = 60.0;
    LocalDate date{2026, 1, 1};
    bool online = true;
    ads::SimulatedAdSdkOptions ads;
};

class HeadlessHost {
public:
    HeadlessHost(HeadlessOptions options, SceneSource& scenes, std::vector<std::string> sceneList);
    ~HeadlessHost();

    Engine& engine() { return *m_engine; }
    PrefStore& store() { return *m_store; }
    ScriptedServices& services() { return m_services; }
    ads::SimulatedAdSdk& ads() { return *m_ads; }
    PhysicsSystem& physics() { return *m_physics; }
    /// Lines the store reported (damaged file, failed write), in order.
    std::vector<std::string> storeReports() const { return m_storeReports.all(); }

    /// Loads the named scene now (empty: the scene at index 0). False, with the reason logged, on error.
    bool start(std::string_view scene = {});
    /// Runs one frame of 1/fps seconds with the input set since the last frame.
    void step();
    void steps(int count) {
        for (int i = 0; i < count; ++i) step();
    }
    /// Saves the store now, waits for the disk and hands what the store reported to the log; the outcome
    /// of the last save is then in storeReports() and store().problem().
    void finish();
    /// Frames run so far; the next frame to run has this number.
    long frame() const { return m_frame; }
    double fps() const { return m_fps; }

    // Input for the next frame.
    void press();
    void release();
    void touchBegin(glm::vec2 at = {960.0f, 540.0f}); ///< pixels; the middle of a 1920x1080 screen
    void touchMove(glm::vec2 delta);
    void touchEnd();
    /// Extra fingers resting on the screen besides the first (0 lifts them).
    void setTouchCount(int count);

    /// Finds a button-like action target and runs one of its bound actions, as a tap on it would.
    /// Returns false when the object or its button is missing or unusable.
    bool tapButton(std::string_view objectName);

private:
    void prepareInput();

    HeadlessOptions m_options;
    double m_fps;
    ScriptedServices m_services;
    StoreReports m_storeReports; ///< filled from the store's writer thread too
    std::unique_ptr<PrefStore> m_store;
    std::unique_ptr<ads::SimulatedAdSdk> m_ads;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<PhysicsSystem> m_physics;
    long m_frame = 0;

    // Scripted fingers: what changes before the next frame.
    bool m_pressNext = false, m_releaseNext = false, m_held = false;
    bool m_touchActive = false, m_touchBeganNext = false, m_touchEndNext = false;
    glm::vec2 m_touchPos{0.0f}, m_touchDelta{0.0f};
    int m_extraTouches = 0;
};

} // namespace rd
