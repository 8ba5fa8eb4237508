#pragma once
// EngineObserver: what the engine reports as it happens, for traces, tests and the drawing hosts.
// Every method is called on the game thread; the strings are valid only during the call.

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace rd {

class Object;

class EngineObserver {
public:
    virtual ~EngineObserver() = default;
    virtual void sceneLoaded(std::string_view /*name*/, int /*index*/) {}
    virtual void storeWritten(std::string_view /*key*/, int32_t /*value*/) {}
    virtual void logLine(std::string_view /*text*/) {}
    virtual void soundPlayed(const Object& /*source*/, std::string_view /*clip*/) {}
    virtual void clipPlayed(const Object& /*player*/, std::string_view /*clip*/, float /*speed*/, bool /*queued*/) {}
    virtual void animatorTrigger(const Object& /*animator*/, std::string_view /*trigger*/) {}
    virtual void timeScaleChanged(float /*scale*/) {}
    virtual void activeChanged(const Object& /*object*/, bool /*active*/) {}
    virtual void textSet(const Object& /*label*/, std::string_view /*text*/) {}
    virtual void fillSet(const Object& /*image*/, float /*amount*/) {}
    virtual void spriteSet(const Object& /*image*/, std::string_view /*sprite*/) {}
    virtual void particlesPlayed(const Object& /*system*/) {}
    virtual void rendererChanged(const Object& /*renderer*/) {}
    virtual void impulseApplied(const Object& /*body*/, glm::vec3 /*impulse*/) {}
    virtual void objectCreated(const Object& /*object*/) {}
    virtual void objectDestroyed(const Object& /*object*/) {}
    virtual void buttonInteractable(const Object& /*button*/, bool /*usable*/) {}
    virtual void masterVolumeChanged(float /*volume*/) {}
    /// The player's music and sound levels (0..1) changed; the master volume scales them.
    virtual void mixVolumesChanged(float /*music*/, float /*sound*/) {}
    /// The device was asked to vibrate.
    virtual void vibrated(int /*milliseconds*/) {}
    virtual void urlOpened(std::string_view /*url*/) {}
    /// An ad came on screen or left it ("banner", "interstitial" or "rewarded"); reported by the host
    /// at the start of the frame that first sees it.
    virtual void adOnScreen(std::string_view /*ad*/, std::string_view /*unit*/, bool /*shown*/) {}
    virtual void quitRequested() {}
    /// A toast came on screen (at the start of a frame).
    virtual void toastShown(std::string_view /*text*/) {}
    /// The host stopped running frames (the game's pause, a window or page left) or runs them again;
    /// reported by the host when it changes, between frames.
    virtual void pausedChanged(bool /*paused*/) {}
};

} // namespace rd
