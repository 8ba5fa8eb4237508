#pragma once
// Engine: one running game. Owns the objects, the clocks, the sequences and the scene manager; the host
// owns the outside world (store file, services, ad SDK, window) and drives frames.
//
// A frame, in order:
//   1. between-frame work the host registered (ad events, in arrival order), then the next toast due
//   2. start moments of behaviours that have not started
//   3. the fixed physics steps of this frame, delivering contact moments
//   4. start moments of behaviours created during the physics steps
//   5. every active behaviour's onUpdate
//   6. sequences whose waits have elapsed
//   7. component ticks (clip players advance and play what is queued)
//   8. every active behaviour's onLateUpdate
//   9. end of frame: deferred destroys, then a requested scene load, then the store's write-behind flush
// Everything of a frame that asked for a scene load still runs; the load happens at step 9.
//
// The game may hold the frames (a pause panel): the host then runs none, so time, the time scale and
// every sequence stand exactly where they were, and calls heldFrame() in their place, which does only the
// end-of-frame work that needs no frame. A resume goes on with the very frame that would have come next.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/mixer.hpp"
#include "platform/core/object.hpp"
#include "platform/core/observer.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/sequence_runner.hpp"
#include "platform/core/time.hpp"
#include "platform/core/toasts.hpp"

namespace rd {

class PlayerSettings;
class PrefStore;
class Services;
class Template;
class Behaviour;
namespace ads {
class AdSdk;
}

/// The physics world's slot in the frame. Besides its steps it is told what changes in the scene, so it
/// can follow the scene instead of scanning it every step.
class FixedStepSystem {
public:
    virtual ~FixedStepSystem() = default;
    virtual void fixedStep(double dt) = 0;
    /// A component was attached to an object (while a scene or copy is built, or during play).
    virtual void componentAttached(Object& /*object*/, Component& /*component*/) {}
    /// `root` was activated, deactivated, re-parented or marked for removal; its children with it.
    virtual void hierarchyChanged(Object& /*root*/) {}
    /// The world placement of an object whose transform the system watches may have changed (its own
    /// values or a parent's). See Transform::setWatched.
    virtual void objectMoved(Object& /*object*/) {}
    /// Called before an object is deleted, so the system can drop what it holds for it.
    virtual void objectRemoved(Object& /*object*/) {}
};

struct EngineDeps {
    PrefStore& store;
    Services& services;
    ads::AdSdk* ads = nullptr;
    double fixedStep = 1.0 / 120.0;
    /// The player's settings; null: the engine keeps defaults of its own in memory.
    PlayerSettings* settings = nullptr;
};

class Engine {
public:
    explicit Engine(EngineDeps deps);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs one frame of `realDelta` seconds (see the order above).
    void frame(double realDelta);
    /// In place of a frame while the frames are held: objects destroyed and a scene load asked for by a
    /// button pressed meanwhile take effect (a load lets the frames go: the scene that held them is gone),
    /// and the store's write-behind flush. Nothing moves and no time passes.
    void heldFrame();
    /// The game asks its host to stop running frames (true) or to run them again; see the top of the file.
    void holdFrames(bool hold) { m_framesHeld = hold; }
    bool framesHeld() const { return m_framesHeld; }

    const Time& time() const { return m_time; }
    /// Sets the global time scale and reports the change.
    void setTimeScale(float scale);
    Input& input() { return m_input; }
    Log& log() { return m_log; }
    PrefStore& store() { return m_store; }
    Services& services() { return m_services; }
    ads::AdSdk* ads() { return m_ads; }
    SceneManager& scenes() { return m_scenes; }
    SequenceRunner& sequences() { return m_sequences; }
    Random& random() { return m_random; }
    /// The lines shown to the player over every scene; each starts at the start of a frame.
    Toasts& toasts() { return m_toasts; }
    const Toasts& toasts() const { return m_toasts; }
    /// The value of type T that everything running in this engine shares and that lasts across scene
    /// loads: made (value-initialised) on first use, gone with the engine. This is where game values
    /// live that every instance of a class must see, without tying two engines in one process together.
    template <class T>
    T& shared() {
        const std::size_t slot = sharedSlot<T>();
        if (slot >= m_shared.size()) m_shared.resize(slot + 1);
        std::shared_ptr<void>& value = m_shared[slot];
        if (!value) value = std::make_shared<T>();
        return *static_cast<T*>(value.get());
    }

    void setObserver(EngineObserver* observer) { m_observer = observer ? observer : &m_nullObserver; }
    EngineObserver& observer() { return *m_observer; }
    void setFixedStepSystem(FixedStepSystem* system) { m_fixed = system; }
    /// The sound levels and the host's sound output.
    Mixer& mixer() { return *m_mixer; }
    /// The player's settings (volumes, vibration, reduced motion, a game's switches); changes apply at once.
    PlayerSettings& playerSettings() { return *m_playerSettings; }
    const PlayerSettings& playerSettings() const { return *m_playerSettings; }
    /// A value of the run's configuration (ad identifiers and the like), set by the host from its data
    /// folder; an empty text when unset. Not the player's settings (playerSettings()).
    const std::string& configValue(std::string_view key) const;
    void setConfigValue(std::string key, std::string value) { m_config[std::move(key)] = std::move(value); }
    /// Work run at the start of every frame, before anything else (the host's event pumps).
    void addBetweenFrames(std::function<void()> work) { m_betweenFrames.push_back(std::move(work)); }
    /// Work run at the end of every frame, after everything else (a scene it loaded is in place).
    void addAfterFrame(std::function<void()> work) { m_afterFrame.push_back(std::move(work)); }

    /// Makes an object in the current scene. Its behaviours get onCreate from createdMoments().
    Object& createObject(std::string name);
    /// Calls onCreate on every behaviour of these objects that is active and not yet created.
    void createdMoments(const std::vector<Object*>& objects);
    /// Copies a template into the current scene at a world placement and runs its created moments.
    Object& instantiate(const Template& source, glm::vec3 position, glm::quat rotation);
    /// Marks the object and its children for removal at the end of the frame; they get no more moments.
    void destroy(Object& object);
    void keepAlive(Object& object);

    /// Objects in creation order (survivors first, as they were made first).
    const std::vector<std::unique_ptr<Object>>& objects() const { return m_objects; }
    /// The first live object with this name, or nullptr.
    Object* find(std::string_view name) const;

    /// Calls fn(behaviour) for each behaviour of the object while the object can receive moments.
    template <class Fn>
    void forEachBehaviour(Object& object, Fn&& fn) {
        auto& comps = object.components();
        for (std::size_t i = 0; i < comps.size(); ++i) {
            if (!receives(object)) return;
            if (Behaviour* b = comps[i]->m_behaviour) fn(*b);
        }
    }
    bool receives(const Object& object) const { return !object.pendingDestroy() && object.activeInHierarchy(); }
    /// Removes every object not kept alive: the scene manager's first step of a load.
    void unloadScene();

private:
    // The engine's own hooks: the scene manager, objects and transforms tell it what happened.
    friend class SceneManager;
    friend class Object;
    friend class Transform;

    // Called by the scene manager.
    void runStarts();

    // Called by Object and Transform.
    void objectActivated(Object& object, bool active);
    /// An object's own active flag or a parent changed: every object's remembered answer to "active in
    /// the hierarchy" is stale. The answer is asked several times a frame of every object.
    void activationChanged();
    const uint64_t& activationEpoch() const { return m_activationEpoch; }
    void componentAttached(Object& object, Component& component);
    void hierarchyChanged(Object& root) {
        if (m_fixed) m_fixed->hierarchyChanged(root);
    }
    void transformMoved(Object& object) {
        if (m_fixed) m_fixed->objectMoved(object);
    }

    /// The components one step of the frame walks over, in the order the step runs them (the objects'
    /// order, then each object's components' order), so the frame walks over what does something in it,
    /// not over every component. A component joins the lists when it is attached or its object comes to
    /// receive moments again; it leaves one after a walk that found its object not receiving, and for good
    /// when the base of that step ran (it does not override the step) or its object is removed.
    struct StepList {
        struct Entry {
            Component* component;
            Object* object;
            uint64_t objectId;
            std::size_t index; ///< among the object's components
        };
        std::vector<Entry> entries;
        std::size_t cursor = 0; ///< the walk's position, moved on by entries inserted before it
        uint8_t step = 0;
    };
    template <class Fn>
    void walk(StepList& list, Fn&& run);
    static void enlist(StepList& list, Object& object, Component& component, std::size_t index);
    template <class Pred>
    static void delist(StepList& list, Pred&& gone);
    void enlistObject(Object& object);
    /// Puts back on the lists the components of every object that receives (those already on stay put).
    void enlistReceivers();

    /// A process-wide index per type for shared<T>(): the slot is found without comparing type names.
    static std::size_t nextSharedSlot();
    template <class T>
    static std::size_t sharedSlot() {
        static const std::size_t slot = nextSharedSlot();
        return slot;
    }

    void removeDestroyed();
    void markDestroyed(Object& object);

    Time m_time;
    Input m_input;
    Log m_log;
    PrefStore& m_store;
    Services& m_services;
    ads::AdSdk* m_ads;
    SequenceRunner m_sequences{m_time.timeRef(), m_time.frameRef()};
    SceneManager m_scenes{*this};
    EngineObserver m_nullObserver;
    EngineObserver* m_observer = &m_nullObserver;
    FixedStepSystem* m_fixed = nullptr;
    std::unique_ptr<PlayerSettings> m_ownSettings; ///< when the host gives none
    PlayerSettings* m_playerSettings = nullptr;
    std::unique_ptr<Mixer> m_mixer; ///< after the settings it follows
    Random m_random;
    Toasts m_toasts;
    std::vector<std::function<void()>> m_betweenFrames;
    std::vector<std::function<void()>> m_afterFrame;
    std::map<std::string, std::string, std::less<>> m_config;
    std::vector<std::shared_ptr<void>> m_shared; ///< by sharedSlot<T>(); before the objects: they go first
    std::vector<std::unique_ptr<Object>> m_objects;
    StepList m_updates{{}, 0, Component::kUpdateStep};
    StepList m_ticks{{}, 0, Component::kTickStep};
    StepList m_lateUpdates{{}, 0, Component::kLateUpdateStep};
    StepList* m_walking = nullptr;
    bool m_receiversMayGrow = false; ///< an activation changed since the lists were last topped up
    std::vector<Behaviour*> m_pendingStart;
    bool m_anyDestroyed = false;
    bool m_framesHeld = false;
    uint64_t m_nextId = 1;
    uint64_t m_activationEpoch = 1;
};

template <class T>
T& Behaviour::sharedValue() const {
    return Component::engine().shared<T>();
}

} // namespace rd
