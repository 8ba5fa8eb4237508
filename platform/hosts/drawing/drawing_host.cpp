#include "platform/hosts/drawing/drawing_host.hpp"

#include "platform/audio/openal/openal_audio_out.hpp"

namespace rd {

DrawingHost::DrawingHost(const DrawingOptions& options, bool workerThreads)
    : m_fixedStep(options.fixedStep), m_workerThreads(workerThreads), m_sound(options.sound),
      m_fontFolder(options.fontFolder), m_art(options.art),
      m_audio(std::make_unique<OpenAlAudioOut>(workerThreads, options.sounds)) {}

DrawingHost::~DrawingHost() { closeDrawing(); }

void DrawingHost::makeCore(const DrawingOptions& options, HostCoreOptions core, SceneSource& scenes,
                           std::vector<std::string> sceneList) {
    core.storePath = options.storePath;
    core.ads = options.ads;
    core.logSink = options.logSink;
    m_core = std::make_unique<HostCore>(static_cast<HostBackend&>(*this), std::move(core), scenes, std::move(sceneList));
}

bool DrawingHost::openDrawing(std::string& error) {
    m_painter = std::make_unique<gl::FramePainter>(m_workerThreads, m_art);
    Engine& engine = m_core->engine();
    std::string warning;
    if (!m_painter->init(m_fontFolder, error, warning)) {
        error = "cannot draw: " + error;
        return false;
    }
    if (!warning.empty()) engine.log().write(warning);
    if (m_sound) {
        std::string reason;
        m_audioOpen = m_audio->open(reason);
        if (m_audioOpen) m_core->audioReady();
        else engine.log().write(reason);
    }
    m_audio->setMasterVolume(engine.masterVolume());
    return true;
}

void DrawingHost::closeDrawing() {
    m_pressedLook.reset();
    m_hoveredLook.reset();
    m_core.reset();
    m_painter.reset();
    m_audio.reset();
}

AudioOut* DrawingHost::audio() { return m_audioOpen ? m_audio.get() : nullptr; }

void DrawingHost::holdAudio(bool hold) { m_audio->setPaused(hold); }

const UiLayout* DrawingHost::shownInterface() const { return m_painter ? &m_painter->layout() : nullptr; }

const ads::AdLayout* DrawingHost::shownAds() const { return m_painter ? &m_painter->adLayout() : nullptr; }

void DrawingHost::notePointerLook() {
    if (!m_painter) return;
    m_pressedLook = m_core->pressedButton();
    m_hoveredLook = m_painter->layout().hit(m_core->router().cursor()).button;
}

void DrawingHost::drawPicture(glm::ivec2 size, gl::FrameInfo info) {
    const ads::AdOverlay overlay = m_core->ads().overlay();
    info.ads = &overlay;
    info.seconds = m_core->engine().time().realTime();
    info.pointer.pressed = m_pressedLook.get();
    info.pointer.hovered = m_hoveredLook.get();
    if (m_decorate) m_decorate(info);
    m_painter->draw(m_core->engine(), size, info);
}

void DrawingHost::updateAudio() { m_audio->update(m_core->engine()); }

} // namespace rd
