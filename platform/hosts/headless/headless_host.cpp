#include "platform/hosts/headless/headless_host.hpp"

namespace rd {

HeadlessHost::HeadlessHost(HeadlessOptions options, SceneSource& scenes, std::vector<std::string> sceneList)
    : m_options(std::move(options)), m_fps(m_options.fps > 0 ? m_options.fps : 60.0) {
    m_services.date = m_options.date;
    m_services.online = m_options.online;
    m_services.vibrator = m_options.vibrator;
    HostCoreOptions core;
    core.storePath = m_options.storePath;
    core.settingsPath = m_options.settingsPath;
    core.logSink = m_options.logSink;
    core.ads = m_options.ads;
#ifdef __EMSCRIPTEN__
    // Built for node (the web engine's own speed and trace checks) there are no threads: the store file
    // is written within the flush, as in the browser; nothing traced depends on which thread writes it.
    core.storeWritesInline = true;
#endif
    m_core = std::make_unique<HostCore>(static_cast<HostBackend&>(*this), std::move(core), scenes, std::move(sceneList));
    m_services.log = [this](const std::string& line) { m_core->engine().log().write(line); };
}

HeadlessHost::~HeadlessHost() = default;

} // namespace rd
