#pragma once
// Behaviour: a game class attached to an object. The engine calls its moments, in this order of life:
// onCreate (the object exists: its scene loaded or it was copied from a template), onStart (before its
// first frame step), then every frame onUpdate and onLateUpdate, and contact moments during the physics
// step. Moments run only while the object is active in the hierarchy.
//
// A behaviour reaches the engine through the faces below (time, input, scenes, the store, the
// settings, sound, ads, the values the game shares), never through all of it: the engine's frame, its
// hooks and its lists are the engine's and its hosts'.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/object.hpp"
#include "platform/core/sequence.hpp"

namespace rd {

struct Input;
class Log;
class Mixer;
class PlayerSettings;
class PrefStore;
class SceneManager;
class Services;
class Template;
class Time;
namespace ads {
class AdSdk;
}

class Behaviour : public Component {
public:
    Behaviour* asBehaviour() override { return this; }

    virtual void onCreate() {}
    virtual void onStart() {}
    // The bases of the two frame steps only take the behaviour off the engine's list for that step, so a
    // behaviour without the step costs the frame nothing after its first; an override must not call them.
    virtual void onUpdate() { m_steps = static_cast<uint8_t>(m_steps & ~kUpdateStep); }
    virtual void onLateUpdate() { m_steps = static_cast<uint8_t>(m_steps & ~kLateUpdateStep); }
    virtual void onCollisionEnter(Object& /*other*/) {}
    virtual void onCollisionStay(Object& /*other*/) {}
    virtual void onCollisionExit(Object& /*other*/) {}
    virtual void onTriggerEnter(Object& /*other*/) {}
    virtual void onTriggerStay(Object& /*other*/) {}
    virtual void onTriggerExit(Object& /*other*/) {}

    bool started() const { return m_started; }

protected:
    /// Runs the sequence's first step now; the rest follows frame by frame until it ends or this goes.
    void startSequence(Sequence sequence);

    const Time& time() const;
    void setTimeScale(float scale);
    const struct Input& input() const;
    SceneManager& scenes() const;
    PrefStore& store() const;
    Services& services() const;
    Log& log() const;
    /// The player's settings (volumes, vibration, motion, the game's own switches).
    PlayerSettings& playerSettings() const;
    /// The sound levels and the host's sound output.
    Mixer& mixer() const;
    /// The advertising SDK; nullptr where the host has none.
    ads::AdSdk* ads() const;
    /// A value of the host's configuration (an ad identifier); empty when unset.
    const std::string& configValue(std::string_view key) const;
    /// Holds the game's frames (a pause): behaviours, sequences and physics stand still until let go.
    void holdFrames(bool hold);
    bool framesHeld() const;
    /// Every live object, for a screen that looks over them all.
    const std::vector<std::unique_ptr<Object>>& objects() const;
    /// The value of type T the game's behaviours share across scene loads (see Engine::shared).
    template <class T>
    T& sharedValue() const;
    /// Shows the player a short line over every scene for a few seconds (from the next frame).
    void toast(std::string text);
    /// Copies a template at a world position and rotation; the copy belongs to the current scene.
    Object& instantiate(const Template& source, glm::vec3 position, glm::quat rotation);
    /// Destroys the object and its children at the end of the frame.
    void destroy(Object& target);
    /// Keeps this behaviour's object (and its children) alive across scene loads. A later copy of an
    /// object kept alive under the same name is discarded when it asks the same.
    void keepAlive();

private:
    friend class Engine;
    /// All of the engine is for the faces above, not for the behaviours built on them.
    using Component::engine;
    bool m_created = false;
    bool m_started = false;
};

} // namespace rd

// sharedValue() is defined beside Engine::shared, which it needs whole: every user of this header sees it.
#include "platform/core/engine.hpp"
