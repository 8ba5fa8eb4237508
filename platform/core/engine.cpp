/*
 * Drives a running game: it turns each frame's real time into starts, physics steps, updates,
 * ticks and removals, and sends game code's requests to the engine it lives in. Attaching a
 * component puts it on sorted step lists, which the frame walks in place of scanning the scene;
 * activation changes refill them. New behaviours pass through the created moment, then a queue of
 * pending starts, before their first update. Destruction only marks objects. The raw pointers held
 * in lists, queue, sequences and physics are dropped together, just before the marked objects are
 * deleted.
 */
#include "platform/core/engine.hpp"

#include <algorithm>
#include <atomic>

#include "platform/core/behaviour.hpp"
#include "platform/core/template.hpp"
#include "platform/store/player_settings.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

// The sinks and callbacks capture `this` and read m_observer when they fire, and the mixer holds a
// reference to that pointer, so a later setObserver() reaches them all without registering again.
Engine::Engine(EngineDeps deps)
    : m_time(deps.fixedStep), m_store(deps.store), m_services(deps.services), m_ads(deps.ads) {
    if (!deps.settings) m_ownSettings = std::make_unique<PlayerSettings>(PrefStoreOptions{});
    m_playerSettings = deps.settings ? deps.settings : m_ownSettings.get();
    m_mixer = std::make_unique<Mixer>(*m_playerSettings, m_observer);
    m_log.addSink([this](std::string_view line) { m_observer->logLine(line); });
    m_store.setWriteObserver([this](std::string_view key, int32_t value) { m_observer->storeWritten(key, value); });
}

Engine::~Engine() {
    m_fixed = nullptr; // its owner may already have let it go; the teardown tells it nothing
    m_sequences.endAll();
    // The store belongs to the host and may outlive the engine, so the callback that captured
    // `this` must go. The mixer's detach() does the same for settings the host supplied.
    m_store.setWriteObserver(nullptr);
    m_mixer->detach();
    // Cleared here and not left to member destruction, so objects go while the lists and the other
    // members declared after m_objects still exist.
    m_objects.clear();
}

// Returns a reference, so the unset case needs a string that outlives the call: one static empty
// text serves every missing key.
const std::string& Engine::configValue(std::string_view key) const {
    static const std::string kNone;
    auto it = m_config.find(key);
    return it == m_config.end() ? kNone : it->second;
}

void Engine::setTimeScale(float scale) {
    m_time.setTimeScale(scale);
    // Reports the scale read back from the clock, not the argument, so the observer hears what is
    // really in force.
    m_observer->timeScaleChanged(m_time.timeScale());
}

// The plan is a local copy made first: a time scale changed by a behaviour during the frame alters
// neither its number of physics steps nor the delta its ticks receive.
void Engine::frame(double realDelta) {
    FramePlan plan = m_time.beginFrame(realDelta);
    for (auto& work : m_betweenFrames) work();
    if (const std::string* toast = m_toasts.advance(m_time.realTime())) m_observer->toastShown(*toast);
    runStarts();
    // m_fixed is tested before each step because a moment delivered by one step may unset the
    // system.
    for (int i = 0; i < plan.physicsSteps && m_fixed; ++i) m_fixed->fixedStep(m_time.fixedStep());
    runStarts();

    walk(m_updates, [](Component& c) {
        // A behaviour attached during this walk joins the list at once, but its onStart waits for
        // the next runStarts(); without this test it would be updated before it started.
        if (c.m_behaviour->m_started) c.m_behaviour->onUpdate();
    });
    m_sequences.resumeDue();
    walk(m_ticks, [&](Component& c) { c.tick(plan.scaledDelta); });
    walk(m_lateUpdates, [](Component& c) {
        if (c.m_behaviour->m_started) c.m_behaviour->onLateUpdate();
    });

    removeDestroyed();
    if (m_scenes.hasPending()) m_scenes.performPending();
    m_store.endFrame();
    m_playerSettings->endFrame();
    m_input.endFrame();
    for (auto& work : m_afterFrame) work();
}

// Runs one step over its list while the callbacks may attach, activate or destroy. Nothing leaves
// the list inside the loop itself: entries to drop only set anyOff, and one delist() pass follows.
template <class Fn>
void Engine::walk(StepList& list, Fn&& run) {
    if (m_receiversMayGrow) enlistReceivers();
    m_walking = &list;
    // Whether an object receives is asked once per object for the ticks, before each of its behaviours
    // for the two behaviour steps (an earlier one may have deactivated or destroyed it).
    const bool perObject = list.step == Component::kTickStep;
    const Object* asked = nullptr;
    bool receiving = false;
    bool anyOff = false;
    for (list.cursor = 0; list.cursor < list.entries.size(); ++list.cursor) {
        // A copy, not a reference: a component attached by run() can make the vector reallocate.
        const StepList::Entry entry = list.entries[list.cursor];
        if (!perObject || entry.object != asked) {
            asked = entry.object;
            receiving = receives(*entry.object);
        }
        if (!receiving) {
            anyOff = true;
            continue;
        }
        run(*entry.component);
        if (!(entry.component->m_steps & list.step)) anyOff = true;
    }
    // The pass below asks receives() afresh. An object skipped early in the walk may have been
    // activated later in it; still listed, it was not added again, so it has to be kept here.
    m_walking = nullptr;
    // Off the list: what does not override the step, and what does not receive now (back on when it does).
    if (anyOff)
        delist(list, [&](const StepList::Entry& e) { return !(e.component->m_steps & list.step) || !receives(*e.object); });
}

// The m_listed bit keeps a component from being on one list twice, so callers may offer components
// that are already there.
void Engine::enlist(StepList& list, Object& object, Component& component, std::size_t index) {
    if ((component.m_listed & list.step) || !(component.m_steps & list.step)) return;
    component.m_listed = static_cast<uint8_t>(component.m_listed | list.step);
    const StepList::Entry entry{&component, &object, object.id(), index};
    // Nearly always the last: objects are made in id order and their components appended.
    auto after = [](const StepList::Entry& a, const StepList::Entry& b) {
        return a.objectId != b.objectId ? a.objectId < b.objectId : a.index < b.index;
    };
    auto at = std::upper_bound(list.entries.begin(), list.entries.end(), entry, after);
    const auto position = static_cast<std::size_t>(at - list.entries.begin());
    list.entries.insert(at, entry);
    // With the cursor at 3, an insert at 1 pushes the running entry to 4 and the cursor follows,
    // so it does not run twice. An insert at 4 leaves the cursor alone and runs next.
    if (position <= list.cursor) ++list.cursor; // a walk goes on after the entry it is at
}

// Compacts the list in place, keeping its order, and moves the cursor back by the entries dropped
// before it. From A B C D with the cursor at 3, dropping B leaves A C D and the cursor at 2, still
// on D.
template <class Pred>
void Engine::delist(StepList& list, Pred&& gone) {
    std::size_t kept = 0, keptBeforeCursor = 0;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const StepList::Entry& entry = list.entries[i];
        if (gone(entry)) {
            // Clearing the bit is what lets enlist() take the component back later. It writes to
            // the component, so entries must be dropped before their objects are deleted.
            entry.component->m_listed = static_cast<uint8_t>(entry.component->m_listed & ~list.step);
            continue;
        }
        if (i < list.cursor) ++keptBeforeCursor;
        list.entries[kept++] = entry;
    }
    list.entries.resize(kept);
    list.cursor = std::min(list.cursor, keptBeforeCursor);
}

void Engine::enlistObject(Object& object) {
    const auto& comps = object.components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        enlist(m_ticks, object, c, i);
        if (c.m_behaviour) {
            enlist(m_updates, object, c, i);
            enlist(m_lateUpdates, object, c, i);
        }
    }
}

// Scans all objects, so outside a walk it is put off: any number of activation changes set one
// flag, and the next walk pays for a single scan.
void Engine::enlistReceivers() {
    m_receiversMayGrow = false;
    for (auto& o : m_objects)
        if (receives(*o)) enlistObject(*o);
}

void Engine::activationChanged() {
    ++m_activationEpoch;
    // An object may receive that did not: it goes back on the lists before the next walk, or at once
    // when a walk is under way (it then runs in this walk if it comes later, as it would have).
    m_receiversMayGrow = true;
    if (m_walking) enlistReceivers();
}

// Expects the component to be the last one appended already, as its index is taken from the count.
// An inactive object's component is listed too; the next walk skips it and takes it off.
void Engine::componentAttached(Object& object, Component& component) {
    const std::size_t index = object.components().size() - 1;
    enlist(m_ticks, object, component, index);
    if (component.m_behaviour) {
        enlist(m_updates, object, component, index);
        enlist(m_lateUpdates, object, component, index);
    }
    if (m_fixed) m_fixed->componentAttached(object, component);
}

// Atomic because engines on different threads may ask for slots. The numbering is shared by the
// process: an engine that uses only the type with slot 2 holds three entries, the first two null.
std::size_t Engine::nextSharedSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Engine::heldFrame() {
    removeDestroyed();
    if (m_scenes.hasPending()) m_scenes.performPending();
    m_store.endFrame();
    m_playerSettings->endFrame();
}

void Engine::runStarts() {
    // Starting may create objects (and so more behaviours to start): loop until none is left.
    while (!m_pendingStart.empty()) {
        std::vector<Behaviour*> batch;
        // Swapped out because onStart may queue more behaviours while the batch is read. Say A is
        // active and B is not: A's onStart makes C, leaving C and B queued. The second round
        // starts C and requeues B, and with only B waiting the loop ends.
        batch.swap(m_pendingStart);
        for (Behaviour* b : batch) {
            if (b->m_started) continue;
            Object& o = b->object();
            if (o.pendingDestroy()) continue;
            if (!o.activeInHierarchy()) {
                m_pendingStart.push_back(b); // starts when it becomes active
                continue;
            }
            b->m_started = true;
            b->onStart();
        }
        // Behaviours still waiting for activation do not spin this loop.
        if (std::all_of(m_pendingStart.begin(), m_pendingStart.end(),
                        [](Behaviour* b) { return !b->object().activeInHierarchy(); }))
            break;
    }
}

// The reference stays good as m_objects grows, since the vector holds pointers. Ids only rise and
// objects are appended, so m_objects is in id order, the order the step lists sort by.
Object& Engine::createObject(std::string name) {
    m_objects.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& o = *m_objects.back();
    o.m_id = m_nextId++;
    return o;
}

void Engine::createdMoments(const std::vector<Object*>& objects) {
    for (Object* o : objects) {
        // An inactive object is passed over without being flagged, so objectActivated() can bring
        // it back here later.
        if (o->m_awoken || !receives(*o)) continue;
        // Set before any hook runs: an onCreate that switches its own object off and on comes back
        // here and must not begin again.
        o->m_awoken = true;
        auto& comps = o->components();
        // By index, with the size read each time, because an onCreate may attach components; those
        // get their moment in this same loop.
        for (std::size_t i = 0; i < comps.size(); ++i) {
            if (o->pendingDestroy()) break; // discarded by its own onCreate (a second kept-alive copy)
            Behaviour* b = comps[i]->asBehaviour();
            if (!b) {
                comps[i]->awake();
                continue;
            }
            if (b->m_created) continue;
            b->m_created = true;
            b->onCreate();
            // Queued after onCreate returns, so active behaviours that it instantiated are queued,
            // and started, ahead of it.
            m_pendingStart.push_back(b);
        }
    }
}

void Engine::objectActivated(Object& object, bool active) {
    m_observer->activeChanged(object, active);
    hierarchyChanged(object);
    // Under an inactive parent nothing is created yet; that happens when the parent's own
    // activation walks down to this object.
    if (!active || !object.activeInHierarchy()) return;
    // Objects that were inactive since they were made get their created moment on first activation.
    std::vector<Object*> tree;
    std::vector<Transform*> stack{&object.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        tree.push_back(&t->object());
        for (Transform* c : t->children()) stack.push_back(c);
    }
    // The tree is collected in full first, so hooks may add or move children without disturbing
    // the traversal.
    createdMoments(tree);
}

Object& Engine::instantiate(const Template& source, glm::vec3 position, glm::quat rotation) {
    const std::size_t before = m_objects.size();
    Object& root = source.build(*this, position, rotation);
    std::vector<Object*> made;
    // Relies on build() only appending objects. With 5 objects before and 3 built, indexes 5 to 7
    // are the copy. They are listed before the hooks run, as an onCreate may append more.
    for (std::size_t i = before; i < m_objects.size(); ++i) made.push_back(m_objects[i].get());
    for (Object* o : made) m_observer->objectCreated(*o);
    createdMoments(made);
    return root;
}

// Only marks, so pointers stay valid until removeDestroyed(). The flag is set before going down to
// the children, and an object already marked ends the descent.
void Engine::markDestroyed(Object& object) {
    if (object.m_pendingDestroy) return;
    object.m_pendingDestroy = true;
    hierarchyChanged(object);
    m_anyDestroyed = true;
    for (Transform* c : object.transform().children()) markDestroyed(c->object());
}

void Engine::destroy(Object& object) {
    if (object.pendingDestroy()) return;
    // Reported once, for the object asked for; children marked along with it are not reported one
    // by one.
    m_observer->objectDestroyed(object);
    markDestroyed(object);
}

void Engine::keepAlive(Object& object) {
    Transform* root = &object.transform();
    while (root->parent()) root = root->parent();
    Object& top = root->object();
    for (auto& other : m_objects) {
        if (other.get() != &top && other->m_keepAlive && !other->pendingDestroy() && other->name() == top.name()) {
            markDestroyed(top); // a second copy: the first one goes on serving
            return;
        }
    }
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Flagged on each object of the tree, because unloadScene() looks at every object's own
        // flag and not at its root's.
        t->object().m_keepAlive = true;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

// Inactive objects are found too. Marked ones are skipped, so a replacement with the same name is
// found right after destroy().
Object* Engine::find(std::string_view name) const {
    for (auto& o : m_objects)
        if (!o->pendingDestroy() && o->name() == name) return o.get();
    return nullptr;
}

void Engine::unloadScene() {
    m_framesHeld = false; // a hold belongs to the scene that asked for it
    for (auto& o : m_objects)
        if (!o->m_keepAlive) markDestroyed(*o);
    removeDestroyed();
}

// Works in two halves: first whatever holds raw pointers to marked objects lets go of them, then
// the objects are deleted. Anything new that stores such pointers must be released in the first
// half.
void Engine::removeDestroyed() {
    if (!m_anyDestroyed) return;
    m_anyDestroyed = false;
    for (auto& o : m_objects) {
        if (!o->pendingDestroy()) continue;
        for (auto& c : o->components())
            if (Behaviour* b = c->asBehaviour()) m_sequences.endFor(b);
        if (m_fixed) m_fixed->objectRemoved(*o);
    }
    for (StepList* list : {&m_updates, &m_ticks, &m_lateUpdates})
        delist(*list, [](const StepList::Entry& e) { return e.object->pendingDestroy(); });
    m_pendingStart.erase(std::remove_if(m_pendingStart.begin(), m_pendingStart.end(),
                                        [](Behaviour* b) { return b->object().pendingDestroy(); }),
                         m_pendingStart.end());
    // Children are detached by their parents' destructors; delete in reverse so children go first.
    std::vector<std::unique_ptr<Object>> doomed;
    // Stable, so survivors keep the creation order that find() depends on. With 2 and its child 3
    // marked among 1 2 3 4, the engine keeps 1 4, and 3 is deleted before 2.
    auto keep = std::stable_partition(m_objects.begin(), m_objects.end(),
                                      [](const std::unique_ptr<Object>& o) { return !o->pendingDestroy(); });
    std::move(keep, m_objects.end(), std::back_inserter(doomed));
    m_objects.erase(keep, m_objects.end());
    while (!doomed.empty()) doomed.pop_back();
}

// Behaviour's reach into the engine.

void Behaviour::startSequence(Sequence sequence) { engine().sequences().start(this, std::move(sequence)); }
// These forward to the engine that owns the behaviour and keep nothing themselves, so behaviours
// of two engines in one process do not mix.
const Time& Behaviour::time() const { return engine().time(); }
void Behaviour::setTimeScale(float scale) { engine().setTimeScale(scale); }
const Input& Behaviour::input() const { return engine().input(); }
SceneManager& Behaviour::scenes() const { return engine().scenes(); }
PrefStore& Behaviour::store() const { return engine().store(); }
Services& Behaviour::services() const { return engine().services(); }
Log& Behaviour::log() const { return engine().log(); }
PlayerSettings& Behaviour::playerSettings() const { return engine().playerSettings(); }
Mixer& Behaviour::mixer() const { return engine().mixer(); }
// Null when the host supplied no ad SDK, so callers must test it.
ads::AdSdk* Behaviour::ads() const { return engine().ads(); }
const std::string& Behaviour::configValue(std::string_view key) const { return engine().configValue(key); }
void Behaviour::holdFrames(bool hold) { engine().holdFrames(hold); }
bool Behaviour::framesHeld() const { return engine().framesHeld(); }
const std::vector<std::unique_ptr<Object>>& Behaviour::objects() const { return engine().objects(); }
void Behaviour::toast(std::string text) { engine().toasts().show(std::move(text)); }
Object& Behaviour::instantiate(const Template& source, glm::vec3 position, glm::quat rotation) {
    return engine().instantiate(source, position, rotation);
}
// The target stays readable for the rest of the frame, even when a behaviour destroys its own
// object.
void Behaviour::destroy(Object& target) { engine().destroy(target); }
// Acts on the whole tree up to the root. If a kept object already has the root's name, this tree
// is marked for removal instead, while the calling method still runs to its end.
void Behaviour::keepAlive() { engine().keepAlive(object()); }

} // namespace rd
