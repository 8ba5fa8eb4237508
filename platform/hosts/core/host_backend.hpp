#pragma once
// HostBackend: what a host adds to the host core, the parts that truly differ per platform.
//
// HostCore owns what every host shares: the engine, the saved-progress store, the simulated ad SDK,
// physics, the between-frame event pump (store reports to the log, ad events on the host's clock),
// the pause and close flush, the 60-a-second frame cap, scripted input and the routing of presses to
// ads, buttons and the stage. A backend answers for:
//
//   clock     scripted (every frame a fixed step, the ad SDK deterministic) or real time
//   input     raw presses, moves and keys, which the host hands to core.router() in screen pixels
//   services  the device: date, network, opening an address, ending the application
//   audio     where the engine's sound goes, held while the game is paused (or nowhere)
//   screen    the size presses are given in, and the interface and ads as the player last saw them
//
// A new host, step by step (platform/hosts/skeleton/ is these steps as a host to copy; the headless,
// desktop and web hosts are the worked examples, the last two through platform/hosts/drawing/):
//   1. A Services subclass for the device (or ScriptedServices when the device is a script).
//   2. A class implementing this interface; it usually is the host itself, privately.
//   3. A HostCore member, built after what the backend's answers depend on; then, once, core.start().
//   4. The loop, each pass (a callback for a browser, a plain loop elsewhere):
//        real time: if (auto dt = core.pacer().due(now)) { ... } else wait or return;
//        events → core.router() (pointer in screen pixels; the space bar as core.router().key())
//        core.runFrame(dt) → audio update → draw the picture → present
//      core.pause() when the platform hides or suspends the game, core.resume() when it is back.
//   5. Tear-down: drop the HostCore first (engine, then the SDK, then the store flushed and written),
//      then what draws and plays.

#include "platform/ads/ad_overlay_layout.hpp"
#include "platform/services/services.hpp"
#include "platform/ui/ui_layout.hpp"

#include <glm/glm.hpp>

namespace rd {

class AudioOut;

class HostBackend {
public:
    virtual ~HostBackend() = default;

    /// Clock: true when every frame is a fixed step of game time (replays, tests): nothing pauses on its
    /// own and the ad SDK's time follows the frames exactly.
    virtual bool scriptedClock() const = 0;
    /// Services: the device as this host knows it.
    virtual Services& services() = 0;
    /// Audio: where the engine plays, or nullptr for silence.
    virtual AudioOut* audio() { return nullptr; }
    /// Audio: hold every voice (the game is paused) or let them go on.
    virtual void holdAudio(bool /*hold*/) {}
    /// Screen: its size in pixels, the unit presses come in.
    virtual glm::vec2 screenSize() const = 0;
    /// Screen: what the interface is laid out on (the size, the edges kept clear, pixels per CSS pixel).
    virtual UiScreen uiScreen() const { return UiScreen{screenSize()}; }
    /// Screen: the interface as last drawn; nullptr when nothing draws (then presses go to the
    /// interface as it would be drawn now).
    virtual const UiLayout* shownInterface() const { return nullptr; }
    /// Screen: the ads as last drawn; nullptr as above.
    virtual const ads::AdLayout* shownAds() const { return nullptr; }
};

} // namespace rd
