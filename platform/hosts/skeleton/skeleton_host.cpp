#include "platform/hosts/skeleton/skeleton_host.hpp"

namespace rd {

SkeletonHost::SkeletonHost(SkeletonOptions options, SceneSource& scenes, std::vector<std::string> sceneList)
    : m_options(std::move(options)) {
    // Step 3: the core, once the services it asks the backend for are set up.
    HostCoreOptions core;
    core.storePath = m_options.storePath;
    m_core = std::make_unique<HostCore>(static_cast<HostBackend&>(*this), std::move(core), scenes, std::move(sceneList));
    m_services.log = [this](const std::string& line) { m_core->engine().log().write(line); };
    // Platform: once the surface and the sound are ready, m_core->audioReady(); the caller then
    // starts the game with core().start().
}

// Step 5: the core first (the engine, then the SDK, then the store flushed and written out), then what
// draws and plays.
SkeletonHost::~SkeletonHost() { m_core.reset(); }

bool SkeletonHost::pass(double now) {
    if (m_services.quitRequested) return false;
    // Real time: a pass that is not due shows the last picture again (platform: or waits).
    const std::optional<double> dt = m_core->pacer().due(now);
    if (!dt) return true;
    m_core->runFrame(*dt);
    // Platform: the audio's update, then draw the picture and present it.
    return !m_services.quitRequested;
}

} // namespace rd
