/*
 * Mirrors the scene's colliders and rigid bodies into the physics world through a sorted member
 * list and a map of records. Attach and hierarchy callbacks only note that membership changed; the
 * next step marks all records unseen, walks the members and drops whatever stays unseen. Removal
 * also takes the object's shapes and body out at once, while the object can still be reached.
 * Membership must be settled before bodies are placed, because placing walks raw pointers into the
 * records.
 */
#include "platform/physics/physics_system.hpp"

#include <algorithm>

#include "platform/core/behaviour.hpp"
#include "platform/physics/physics_components.hpp"

namespace rd {

namespace {

physics::BodyType bodyType(const RigidBody* rb) {
    if (!rb) return physics::BodyType::Static;
    switch (rb->kind) {
    case BodyKind::Dynamic: return physics::BodyType::Dynamic;
    case BodyKind::Kinematic: return physics::BodyType::Kinematic;
    case BodyKind::Static: return physics::BodyType::Static;
    }
    return physics::BodyType::Static;
}

// The first three columns are the object's axes in world space, so their lengths are its scale.
// Lengths carry no sign: an axis scaled by -2 gives 2.
glm::vec3 worldScale(const Transform& t) {
    glm::mat4 m = t.localToWorld();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

/// The collider's shape in the body's frame, with the collider object's scale applied.
physics::ShapeDef shapeFor(const Collider& c, const Transform& colliderT, const Transform& bodyT, uint64_t userData) {
    const glm::vec3 s = worldScale(colliderT);
    physics::ShapeDef def;
    switch (c.shape) {
    case ShapeKind::Box: def = physics::boxShape(0.5f * c.size * s); break;
    // A sphere cannot stretch, so the largest scale wins: radius 0.5 under scale (1, 3, 2) becomes
    // 1.5.
    case ShapeKind::Sphere: def = physics::sphereShape(c.radius * std::max({s.x, s.y, s.z})); break;
    case ShapeKind::Capsule: {
        const int axis = std::clamp(c.direction, 0, 2);
        const float along = s[axis];
        // The larger scale of the two other axes, found by wrapping round: for axis 2 they are 0
        // and 1.
        const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        const float radius = c.radius * across;
        // Half the straight part, without the caps. Height 2 and radius 0.5 at scale 1 give 1 -
        // 0.5 = 0.5; a height below twice the radius gives 0.
        const float half = std::max(0.0f, 0.5f * c.height * along - radius);
        def = physics::capsuleShape(radius, half);
        // capsules stand along local Y; turn them onto the chosen axis
        if (axis == 0) def.rotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1));
        if (axis == 2) def.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
        break;
    }
    }
    const glm::quat bodyInv = glm::inverse(bodyT.rotation());
    // The offset is turned into the body's frame but not divided by the body's scale: world bodies
    // have only position and rotation, so lengths stay in world units.
    def.center = bodyInv * (colliderT.position() + colliderT.rotation() * (c.center * s) - bodyT.position());
    def.rotation = glm::normalize(bodyInv * colliderT.rotation() * def.rotation);
    def.isTrigger = c.isTrigger;
    def.userData = userData;
    return def;
}

} // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : m_engine(engine) {}

void PhysicsSystem::componentAttached(Object& object, Component& component) {
    auto* collider = dynamic_cast<Collider*>(&component);
    auto* rigidBody = collider ? nullptr : dynamic_cast<RigidBody*>(&component);
    if (!collider && !rigidBody) return;
    Member* m = memberOf(object);
    if (!m) {
        // Objects are mostly made in id order; one that gains a collider later goes in its place.
        auto at = std::lower_bound(m_members.begin(), m_members.end(), object.id(),
                                   [](const Member& e, uint64_t id) { return e.id < id; });
        // Inserting shifts or reallocates the vector, so Member pointers taken earlier no longer
        // hold.
        m = &*m_members.insert(at, Member{object.id(), &object, nullptr, {}});
    }
    if (collider) m->colliders.push_back(collider);
    if (rigidBody && !m->rigidBody) m->rigidBody = rigidBody;
    m_membershipChanged = true;
}

// Binary search, which relies on m_members staying sorted by id. An entry whose object was removed
// counts as absent, though it keeps its place.
PhysicsSystem::Member* PhysicsSystem::memberOf(const Object& object) {
    auto it = std::lower_bound(m_members.begin(), m_members.end(), object.id(),
                               [](const Member& e, uint64_t id) { return e.id < id; });
    return it != m_members.end() && it->id == object.id() && it->object ? &*it : nullptr;
}

// Returns an existing record unchanged, or makes the body from the owner's current transform and
// settings. The reference survives later insertions because map nodes do not move, and m_moving
// relies on the same thing.
PhysicsSystem::BodyRecord& PhysicsSystem::recordFor(Object& owner, RigidBody* rb) {
    auto it = m_records.find(owner.id());
    if (it != m_records.end()) return it->second;
    BodyRecord rec;
    rec.owner = &owner;
    rec.rigidBody = rb;
    physics::BodyDef def;
    def.type = bodyType(rb);
    def.position = owner.transform().position();
    def.rotation = owner.transform().rotation();
    if (rb) {
        // The world aborts on a dynamic body whose mass is not above 0, so such a mass becomes 1.
        def.mass = rb->mass > 0 ? rb->mass : 1.0f;
        def.useGravity = rb->useGravity;
        def.gravityScale = rb->gravityScale;
        def.linearDamping = rb->linearDamping;
        def.linearVelocity = rb->velocity();
    }
    rec.body = m_world.createBody(def);
    rec.moving = def.type != physics::BodyType::Static;
    // A static body is placed again only when its transform reports a move.
    if (!rec.moving) owner.transform().setWatched(true);
    return m_records.emplace(owner.id(), std::move(rec)).first->second;
}

// Needs the owner alive, since it may touch its transform. The body's remaining shapes go with it.
// A pointer to the erased record can linger in m_moving until listMovingBodies runs.
void PhysicsSystem::drop(uint64_t ownerId) {
    auto it = m_records.find(ownerId);
    if (it == m_records.end()) return;
    if (!it->second.moving) it->second.owner->transform().setWatched(false);
    m_world.destroyBody(it->second.body);
    m_records.erase(it);
}

// Searches all records, because a collider's shape may hang on a body owned by a parent.
void PhysicsSystem::dropShapesOf(const Object& colliderObject) {
    for (auto& [id, rec] : m_records) {
        auto& shapes = rec.shapes;
        for (auto it = shapes.begin(); it != shapes.end();) {
            if (it->object == &colliderObject) {
                m_world.destroyShape(it->shape);
                it = shapes.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void PhysicsSystem::objectRemoved(Object& object) {
    Member* m = memberOf(object);
    if (!m) return; // neither collider nor body: nothing of it is in the world
    dropShapesOf(object);
    drop(object.id());
    // The entry stays, nulled, until updateMembership erases it. The membership flag also makes
    // the next step rebuild m_moving, which may still point at the dropped record.
    m->object = nullptr;
    m_removedMembers = true;
    m_membershipChanged = true;
}

void PhysicsSystem::hierarchyChanged(Object& root) {
    // Only colliders and bodies at or under `root` can join, leave or change owner: a change elsewhere
    // (a model blinking, a panel shown) leaves the world as it is.
    if (m_membershipChanged) return;
    std::vector<Transform*>& stack = m_walk;
    stack.assign(1, &root.transform());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (memberOf(t->object())) {
            m_membershipChanged = true;
            return;
        }
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

// Bodies and shapes still wanted are kept as they are, so their velocities and contacts carry on.
void PhysicsSystem::updateMembership() {
    m_membershipChanged = false;
    if (m_removedMembers) {
        // Must come first: the loop below dereferences every member's object.
        std::erase_if(m_members, [](const Member& m) { return m.object == nullptr; });
        m_removedMembers = false;
    }
    for (auto& [id, rec] : m_records) {
        rec.seen = false;
        for (auto& sh : rec.shapes) sh.seen = false;
    }
    // In creation order, so that bodies and shapes take the world's slots in a fixed order.
    for (Member& m : m_members) {
        Object& o = *m.object;
        if (!m_engine.receives(o)) continue;
        Object* owner = &o;
        RigidBody* rb = m.rigidBody;
        if (!rb) {
            for (Transform* t = o.transform().parent(); t; t = t->parent()) {
                const Member* above = memberOf(t->object());
                if (above && above->rigidBody) {
                    owner = &t->object();
                    rb = above->rigidBody;
                    break;
                }
            }
        }
        // The body's object may be out of play when the collider's is not; the collider then gets
        // no shape.
        if (!m_engine.receives(*owner)) continue;
        BodyRecord& rec = recordFor(*owner, rb);
        rec.seen = true;
        // A collider whose owner changed is not found in the new owner's record, so it gets a new
        // shape here and the sweep below destroys the old one.
        for (Collider* col : m.colliders) {
            auto found = std::find_if(rec.shapes.begin(), rec.shapes.end(),
                                      [col](auto& p) { return p.collider == col; });
            if (found != rec.shapes.end()) {
                found->seen = true;
                continue;
            }
            const physics::ShapeId sid =
                m_world.createShape(rec.body, shapeFor(*col, o.transform(), owner->transform(), o.id()));
            rec.shapes.push_back({col, &o, sid, true});
            if (sid.index >= m_shapeOwners.size()) m_shapeOwners.resize(sid.index + 1);
            // The world reuses slots, so the generation tells this shape from an earlier one with
            // the same index.
            m_shapeOwners[sid.index] = ShapeOwner{sid.generation, &o, owner};
        }
    }
    // What went inactive leaves the world; it comes back as new when reactivated.
    std::vector<uint64_t> gone;
    // Ids are collected first because drop erases from the map being walked.
    for (auto& [id, rec] : m_records) {
        if (!rec.seen) {
            gone.push_back(id);
            continue;
        }
        for (auto it = rec.shapes.begin(); it != rec.shapes.end();) {
            if (it->seen) {
                ++it;
                continue;
            }
            m_world.destroyShape(it->shape);
            it = rec.shapes.erase(it);
        }
    }
    for (uint64_t id : gone) drop(id);
    listMovingBodies();
}

void PhysicsSystem::listMovingBodies() {
    m_moving.clear();
    for (auto& [id, rec] : m_records)
        if (rec.moving) m_moving.push_back(&rec);
}

void PhysicsSystem::placeBodies() {
    for (BodyRecord* rec : m_moving) {
        const Transform& t = rec->owner->transform();
        m_world.setTransform(rec->body, t.position(), t.rotation());
        if (RigidBody* rb = rec->rigidBody) {
            // A velocity that was set goes in before the impulse, so the impulse adds to it:
            // velocity 5, then an impulse of 2 on mass 2, gives 6.
            if (rb->takeVelocitySet()) m_world.setVelocity(rec->body, rb->velocity());
            // Taking clears it, so an impulse acts once. A kinematic body's is taken too, but the
            // world applies impulses to dynamic bodies only.
            const glm::vec3 impulse = rb->takeImpulse();
            if (impulse != glm::vec3(0.0f)) m_world.applyImpulse(rec->body, impulse);
        }
    }
    for (uint64_t id : m_movedStatics) {
        auto it = m_records.find(id);
        // The record may be gone since the move was noted, and moving bodies were placed above.
        if (it == m_records.end() || it->second.moving) continue;
        const Transform& t = it->second.owner->transform();
        m_world.setTransform(it->second.body, t.position(), t.rotation());
    }
    m_movedStatics.clear();
}

// Only position and velocity go back. The rotation stays the scene's, and placeBodies hands it to
// the world again before the next step.
void PhysicsSystem::writeBack() {
    for (BodyRecord* rec : m_moving) {
        if (m_world.type(rec->body) != physics::BodyType::Dynamic) continue;
        rec->owner->transform().setPosition(m_world.position(rec->body));
        if (rec->rigidBody) rec->rigidBody->syncVelocity(m_world.velocity(rec->body));
    }
}

void PhysicsSystem::deliver() {
    if (m_world.events().empty()) return;
    // Copied (into a buffer kept between steps): handlers may change the scene, never the world.
    std::vector<physics::ContactEvent>& events = m_delivering;
    events.assign(m_world.events().begin(), m_world.events().end());
    // Null for an unknown or reused slot; a contact lacking either owner is skipped.
    auto ownerOf = [this](physics::ShapeId s) -> const ShapeOwner* {
        if (s.index >= m_shapeOwners.size() || m_shapeOwners[s.index].generation != s.generation) return nullptr;
        return &m_shapeOwners[s.index];
    };
    for (const auto& e : events) {
        const ShapeOwner* ia = ownerOf(e.a);
        const ShapeOwner* ib = ownerOf(e.b);
        if (!ia || !ib) continue;
        Object& a = *ia->collider;
        Object& b = *ib->collider;
        auto sendOne = [&](Object& self, Object& other) {
            m_engine.forEachBehaviour(self, [&](Behaviour& beh) {
                if (!beh.started()) return;
                switch (e.kind) {
                case physics::ContactKind::SolidBegin: beh.onCollisionEnter(other); break;
                case physics::ContactKind::SolidStay: beh.onCollisionStay(other); break;
                case physics::ContactKind::SolidEnd: beh.onCollisionExit(other); break;
                case physics::ContactKind::TriggerEnter: beh.onTriggerEnter(other); break;
                case physics::ContactKind::TriggerStay: beh.onTriggerStay(other); break;
                case physics::ContactKind::TriggerExit: beh.onTriggerExit(other); break;
                }
            });
        };
        // Contacts come per pair of shapes, so a body with two child colliders on one floor is
        // told twice. The check keeps a body on the collider's own object from hearing one contact
        // twice.
        auto send = [&](const ShapeOwner& self, Object& other) {
            sendOne(*self.collider, other);
            if (self.body != self.collider) sendOne(*self.body, other);
        };
        send(*ia, b);
        send(*ib, a);
    }
}

void PhysicsSystem::beforeWorldStep() {
    if (m_membershipChanged) updateMembership();
    placeBodies();
}

// Write-back comes first, so handlers see objects where the step left them.
void PhysicsSystem::afterWorldStep() {
    writeBack();
    deliver();
}

void PhysicsSystem::fixedStep(double dt) {
    beforeWorldStep();
    m_world.step(static_cast<float>(dt));
    afterWorldStep();
}

} // namespace rd
