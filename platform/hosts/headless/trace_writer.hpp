#pragma once
// TraceWriter: writes what the engine reports as JSON lines, one event a line, each with the frame
// number and the event's name. Numbers are printed with a fixed precision so equal runs give equal bytes.

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/core/observer.hpp"

namespace rd {

class PrefStore;

class TraceWriter : public EngineObserver {
public:
    /// `frame` tells the number of the frame running when an event happens.
    TraceWriter(std::ostream& out, std::function<long()> frame) : m_out(out), m_frame(std::move(frame)) {}

    /// The closing line: the whole store as one object.
    void writeStore(const PrefStore& store);

    void sceneLoaded(std::string_view name, int index) override;
    void storeWritten(std::string_view key, int32_t value) override;
    void logLine(std::string_view text) override;
    void soundPlayed(const Object& source, std::string_view clip) override;
    void clipPlayed(const Object& player, std::string_view clip, float speed, bool queued) override;
    void animatorTrigger(const Object& animator, std::string_view trigger) override;
    void timeScaleChanged(float scale) override;
    void activeChanged(const Object& object, bool active) override;
    void textSet(const Object& label, std::string_view text) override;
    void fillSet(const Object& image, float amount) override;
    void spriteSet(const Object& image, std::string_view sprite) override;
    void particlesPlayed(const Object& system) override;
    void rendererChanged(const Object& renderer) override;
    void impulseApplied(const Object& body, glm::vec3 impulse) override;
    void objectCreated(const Object& object) override;
    void objectDestroyed(const Object& object) override;
    void buttonInteractable(const Object& button, bool usable) override;
    void masterVolumeChanged(float volume) override;
    void mixVolumesChanged(float music, float sound) override;
    void vibrated(int milliseconds) override;
    void urlOpened(std::string_view url) override;
    void adOnScreen(std::string_view ad, std::string_view unit, bool shown) override;
    void quitRequested() override;
    void toastShown(std::string_view text) override;
    void pausedChanged(bool paused) override;

    /// JSON string literal of a text, quotes included.
    static std::string quote(std::string_view text);
    /// A number as the trace prints it.
    static std::string number(double value);

private:
    /// Starts a line: {"frame":N,"event":"name"
    std::ostream& begin(std::string_view event);
    void end();

    std::ostream& m_out;
    std::function<long()> m_frame;
};

} // namespace rd
