#pragma once
// SkeletonHost: where a new host starts. It follows the steps of host_backend.hpp one by one and runs
// the game for real: frames on a real clock, paced to 60 a second, presses routed as on every host,
// a device of its own. It draws nothing and plays no sound, and its events come from whoever owns it
// (pointer(), key()): a new platform copies this folder, renames it, and fills in what the comments
// marked "platform:" say. It is built with the rest of the project (and run by its test) so it stays
// true to the host core as the core changes.
//
// A host that draws derives from DrawingHost (platform/hosts/drawing/) instead of HostBackend: that
// brings the painter, the sound and the frame order, and leaves the surface and its events.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/core/host_core.hpp"
#include "platform/hosts/core/host_services.hpp"

namespace rd {

/// Step 1: the device.
class SkeletonServices : public HostServices {
public:
    /// Platform: ask the device whether its network is up.
    bool networkReachable() override { return online; }
    /// Platform: open the address in the device's browser (never through a shell). Until then it is
    /// recorded and logged, as a replay's is.
    void openUrl(std::string_view url) override {
        if (takeUrl(url)) say("skeleton: would open " + std::string(url));
    }

private:
    /// Platform: the device's local date.
    LocalDate deviceDate() override { return LocalDate{2026, 1, 1}; }
};

struct SkeletonOptions {
    std::filesystem::path storePath;     ///< empty: memory only
    glm::vec2 screen{1280.0f, 720.0f};   ///< platform: the surface's size, in the pixels presses come in
};

/// Step 2: the backend, privately the host itself.
class SkeletonHost : private HostBackend {
public:
    SkeletonHost(SkeletonOptions options, SceneSource& scenes, std::vector<std::string> sceneList);
    ~SkeletonHost() override;
    SkeletonHost(const SkeletonHost&) = delete;
    SkeletonHost& operator=(const SkeletonHost&) = delete;

    HostCore& core() { return *m_core; }
    SkeletonServices& services() override { return m_services; }

    // Platform: the device's events, handed to the router as they come (screen pixels, y down).
    void pointer(bool down, glm::vec2 at) { m_core->router().mouseButton(down, at); }
    void pointerMoved(glm::vec2 at) { m_core->router().mouseMoved(at); }
    /// The primary pointer's key (the space bar on a keyboard).
    void key(bool down) { m_core->router().key(down); }
    /// Platform: the device hides or suspends the game, and brings it back.
    void hidden() { m_core->pause(); }
    void shown() { m_core->resume(); }

    /// Step 4: one pass of the loop, `now` in real seconds; false once the game asked to end.
    bool pass(double now);

private:
    bool scriptedClock() const override { return false; }
    glm::vec2 screenSize() const override { return m_options.screen; }

    SkeletonOptions m_options;
    SkeletonServices m_services;
    std::unique_ptr<HostCore> m_core; ///< step 3: after what it asks the backend about; goes first
};

} // namespace rd
