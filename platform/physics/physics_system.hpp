#pragma once
// PhysicsSystem: the physics world's seat in the frame. Before each fixed step it mirrors the scene's
// rigid bodies and colliders into the world (objects move by their transforms, so every body is placed
// where its object stands); after the step it writes dynamic bodies back to their objects and delivers
// the step's contacts to the behaviours of both objects.
//
// A collider belongs to the rigid body on its own object or the nearest parent that has one; colliders
// with no body anywhere above them stand still as static shapes. Contacts go to the behaviours of the
// collider's object and, when its body sits on a parent, to those of the body's object as well. Objects inactive in the hierarchy or
// being destroyed take no part.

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

    void fixedStep(double dt) override;
    void objectRemoved(Object& object) override;

    physics::PhysicsWorld& world() { return m_world; }

private:
    struct BodyRecord {
        Object* owner = nullptr; ///< the object carrying the rigid body (or the static collider)
        RigidBody* rigidBody = nullptr;
        physics::BodyId body;
        struct ShapeRecord {
            Collider* collider;
            Object* object; ///< the collider's object
            physics::ShapeId shape;
            bool seen;
        };
        std::vector<ShapeRecord> shapes;
        bool seen = false;
    };
    void mirrorScene();
    void writeBack();
    void deliver();
    BodyRecord& recordFor(Object& owner, RigidBody* rb);
    void drop(uint64_t ownerId);
    void dropShapesOf(const Object& colliderObject);

    Engine& m_engine;
    physics::PhysicsWorld m_world;
    std::map<uint64_t, BodyRecord> m_records;       ///< by owner object id
    struct ColliderOwner {
        Object* collider; ///< the object carrying the collider
        Object* body;     ///< the object carrying its rigid body (the collider's own for static ones)
    };
    std::map<uint64_t, ColliderOwner> m_colliderObjects; ///< by shape user data (collider object id)
};

} // namespace rd
