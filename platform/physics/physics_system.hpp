#pragma once
// PhysicsSystem: the physics world's seat in the frame. Before each fixed step it brings the world up to
// date with the scene (objects move by their transforms, so moving bodies are placed where their objects
// stand); after the step it writes dynamic bodies back to their objects and delivers the step's contacts
// to the behaviours of both objects.
//
// A collider belongs to the rigid body on its own object or the nearest parent that has one; colliders
// with no body anywhere above them stand still as static shapes. Contacts go to the behaviours of the
// collider's object and, when its body sits on a parent, to those of the body's object as well. Objects
// inactive in the hierarchy or being destroyed take no part.
//
// The system follows the scene rather than scanning it: objects with a collider or a rigid body are
// registered as their components are attached; activation, re-parenting and removal mark the membership
// for a fresh look at the next step; static bodies are touched only when their object's transform reports
// a move. A step of a scene without colliders does no work beyond the world's own empty step.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"

namespace rd {

class Collider;
class RigidBody;

class PhysicsSystem : public FixedStepSystem {
public:
    explicit PhysicsSystem(Engine& engine);

    /// beforeWorldStep(), the world's step of `dt` seconds, then afterWorldStep().
    void fixedStep(double dt) override;
    /// The step's parts around the world's own step, apart so a benchmark can time the layer alone:
    /// bring the world up to date with the scene; write dynamic bodies back and deliver the contacts.
    void beforeWorldStep();
    void afterWorldStep();
    void componentAttached(Object& object, Component& component) override;
    void hierarchyChanged(Object& root) override;
    void objectMoved(Object& object) override {
        // A turn and a move in one frame report twice in a row: placing it once is enough.
        if (m_movedStatics.empty() || m_movedStatics.back() != object.id()) m_movedStatics.push_back(object.id());
    }
    void objectRemoved(Object& object) override;

    physics::PhysicsWorld& world() { return m_world; }

private:
    /// An object with a collider or a rigid body, in creation order.
    struct Member {
        uint64_t id = 0;          ///< the object's; removed entries keep it, so the order holds
        Object* object = nullptr; ///< null once removed, until the next look drops the entry
        RigidBody* rigidBody = nullptr;
        std::vector<Collider*> colliders; ///< in component order
    };
    struct BodyRecord {
        Object* owner = nullptr; ///< the object carrying the rigid body (or the static collider)
        RigidBody* rigidBody = nullptr;
        physics::BodyId body;
        bool moving = false; ///< dynamic or kinematic: placed from its object every step
        struct ShapeRecord {
            Collider* collider;
            Object* object; ///< the collider's object
            physics::ShapeId shape;
            bool seen;
        };
        std::vector<ShapeRecord> shapes;
        bool seen = false;
    };
    /// Who a world shape's contacts go to, by shape slot.
    struct ShapeOwner {
        std::uint32_t generation = 0; ///< the shape's; another generation means a stale slot
        Object* collider = nullptr;   ///< the object carrying the collider
        Object* body = nullptr;       ///< the object carrying its rigid body (the collider's own for static ones)
    };

    Member* memberOf(const Object& object);
    void updateMembership();
    void placeBodies();
    void writeBack();
    void deliver();
    BodyRecord& recordFor(Object& owner, RigidBody* rb);
    void drop(uint64_t ownerId);
    void dropShapesOf(const Object& colliderObject);
    void listMovingBodies();

    Engine& m_engine;
    physics::PhysicsWorld m_world;
    std::vector<Member> m_members;            ///< by object id, ascending
    bool m_membershipChanged = false;
    std::vector<Transform*> m_walk; ///< kept between walks of a changed subtree, so they allocate nothing
    std::vector<physics::ContactEvent> m_delivering; ///< the step's contacts while they are delivered
    bool m_removedMembers = false;
    std::map<uint64_t, BodyRecord> m_records; ///< by owner object id
    std::vector<BodyRecord*> m_moving;        ///< the records of dynamic and kinematic bodies, by owner id
    std::vector<uint64_t> m_movedStatics;     ///< object ids whose watched transforms moved since the last step
    std::vector<ShapeOwner> m_shapeOwners;
};

} // namespace rd
