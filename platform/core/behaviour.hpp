#pragma once
// Behaviour: a game class attached to an object. The engine calls its moments, in this order of life:
// onCreate (the object exists: its scene loaded or it was copied from a template), onStart (before its
// first frame step), then every frame onUpdate and onLateUpdate, and contact moments during the physics
// step. Moments run only while the object is active in the hierarchy.

#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/object.hpp"
#include "platform/core/sequence.hpp"

namespace rd {

struct Input;
class Log;
class PrefStore;
class SceneManager;
class Services;
class Template;
class Time;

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
    bool m_created = false;
    bool m_started = false;
};

} // namespace rd
