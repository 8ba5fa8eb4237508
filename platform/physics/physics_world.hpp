#pragma once
// PhysicsWorld: the engine's own small fixed-step physics. Bodies (static, kinematic, dynamic)
// carry boxes, spheres and capsules; a step moves dynamic bodies, pushes them out of solid shapes
// and reports solid contacts and trigger overlaps as events.
//
// Deliberately small: no rotational dynamics (contacts never turn a body), no friction, no bounce,
// no continuous collision (a body moving further than a shape's thickness in one step may pass
// through it). Deterministic: the same calls give bit-identical results; nothing depends on
// addresses, hash order, clocks or threads. Plain C++ and GLM, so it builds for the web as well.
// Not thread-safe; one world per owner, any number of worlds side by side.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/shape.hpp"

namespace rd::physics {

/// A solid contact still counts as touching while the gap is below this (world units), so a body
/// resting on a floor stays in contact every step.
inline constexpr float kContactSlop = 0.005f;

enum class BodyType : std::uint8_t { Static, Kinematic, Dynamic };

/// Handle of a body; a destroyed body's handle stays invalid even after its slot is reused.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 never names a body
    friend bool operator==(const BodyId&, const BodyId&) = default;
};

/// Handle of a shape; a destroyed shape's handle stays invalid even after its slot is reused.
struct ShapeId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 never names a shape
    friend bool operator==(const ShapeId&, const ShapeId&) = default;
};

struct BodyDef {
    BodyType type = BodyType::Static;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< unit quaternion
    glm::vec3 linearVelocity{0.0f};              ///< units per second; static bodies ignore it
    glm::vec3 angularVelocity{0.0f};             ///< radians per second about world axes; see freezeRotation
    float mass = 1.0f;                           ///< dynamic bodies only; must be > 0
    float gravityScale = 1.0f;
    bool useGravity = true;
    float linearDamping = 0.0f;  ///< per second
    bool freezeRotation = true;  ///< a dynamic body with this set keeps its rotation whatever its angular velocity
};

enum class ContactKind : std::uint8_t { SolidBegin, SolidStay, SolidEnd, TriggerEnter, TriggerStay, TriggerExit };

/// One pair of shapes starting, going on with or ending a contact in the last step. `a` is the
/// shape with the lower slot index.
struct ContactEvent {
    ContactKind kind = ContactKind::SolidBegin;
    ShapeId a;
    ShapeId b;
};

/// Which pairs interact:
/// - two shapes of the same body, or of two static bodies, never;
/// - a solid pair (neither a trigger) when at least one body is dynamic: dynamic bodies are pushed
///   apart from the other shape and report SolidBegin / SolidStay / SolidEnd;
/// - a pair with a trigger when at least one body is not static: TriggerEnter / Stay / Exit.
/// Destroying a shape or body drops its contacts silently: no End or Exit is reported for them.
class PhysicsWorld {
public:
    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Creates a body with no shapes; between steps only. A dynamic body's mass must be above 0.
    BodyId createBody(const BodyDef& def);
    /// Destroys the body and its shapes; false (and nothing changes) for a stale handle.
    bool destroyBody(BodyId id);
    /// True while the body exists; never true again once it is destroyed.
    bool isValid(BodyId id) const;

    /// Attaches a shape to a body; returns an invalid id when the body handle is stale.
    ShapeId createShape(BodyId body, const ShapeDef& def);
    /// False (and nothing changes) for a stale handle.
    bool destroyShape(ShapeId id);
    /// True while the shape and its body exist.
    bool isValid(ShapeId id) const;
    /// The owning body, or an invalid id for a stale handle.
    BodyId body(ShapeId id) const;
    /// The shape's userData, or 0 for a stale handle.
    std::uint64_t userData(ShapeId id) const;
    /// The shape as placed now; a default (empty) shape for a stale handle.
    WorldShape placedShape(ShapeId id) const;
    /// True for a trigger; false for a solid shape or a stale handle.
    bool isTrigger(ShapeId id) const;
    /// Every live shape, in slot order: for tools and benchmarks that look at a whole world.
    std::vector<ShapeId> liveShapes() const;

    /// Teleports a body (any type); velocities are kept. False for a stale handle.
    bool setTransform(BodyId id, glm::vec3 position, glm::quat rotation);
    /// Units per second. False for a stale handle or a static body.
    bool setVelocity(BodyId id, glm::vec3 velocity);
    /// Radians per second about world axes. False for a stale handle or a static body.
    bool setAngularVelocity(BodyId id, glm::vec3 velocity);
    /// Adds `impulse` / mass to the velocity at once (mass × units per second). False for a stale
    /// handle or a body that is not dynamic.
    bool applyImpulse(BodyId id, glm::vec3 impulse);

    /// World position; the origin for a stale handle.
    glm::vec3 position(BodyId id) const;
    /// World rotation; identity for a stale handle.
    glm::quat rotation(BodyId id) const;
    /// Units per second; zero for a stale handle.
    glm::vec3 velocity(BodyId id) const;
    /// Static for a stale handle.
    BodyType type(BodyId id) const;

    /// Units per second squared; (0, −9.81, 0) unless set.
    void setGravity(glm::vec3 gravity) { m_gravity = gravity; }
    /// Units per second squared.
    glm::vec3 gravity() const { return m_gravity; }

    /// Advances the world by `dt` seconds (one fixed step, dt >= 0) and refills events().
    void step(float dt);

    /// Events of the last step in ascending order of (a, b) slot indices; valid until the next
    /// step. The shapes named may have been destroyed since: check isValid before use.
    const std::vector<ContactEvent>& events() const { return m_events; }

private:
    enum class PairKind : std::uint8_t { None, Solid, Trigger };

    struct Body {
        BodyType type = BodyType::Static;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec3 angularVelocity{0.0f};
        float inverseMass = 0.0f;
        float gravityScale = 1.0f;
        float linearDamping = 0.0f;
        bool useGravity = true;
        bool freezeRotation = true;
        bool alive = false;
        bool placePending = false; ///< moved by setTransform since its shapes were last placed
        std::uint32_t generation = 1;
        std::vector<std::uint32_t> shapes;
    };

    struct Shape {
        ShapeDef def;
        WorldShape placed;
        Aabb box;
        std::uint32_t body = 0;
        std::uint32_t generation = 1;
        bool alive = false;
    };

    // A pair of shape slots, lower index first in the key's high half, so keys sort like (a, b).
    struct Pair {
        std::uint64_t key = 0;
        PairKind kind = PairKind::None;
    };

    // A static shape's extent along X, margins included, kept between steps: static shapes rarely move.
    struct Proxy {
        float minX = 0.0f;
        float maxX = 0.0f;
        std::uint32_t shape = 0;
    };

    Body* find(BodyId id);
    const Body* find(BodyId id) const;
    const Shape* find(ShapeId id) const;
    ShapeId shapeId(std::uint32_t index) const { return {index, m_shapes[index].generation}; }
    void placeShapes(Body& body);
    Proxy proxyOf(std::uint32_t shape) const;
    void rebuildBroadphase();
    void replaceStatic(std::uint32_t shape);
    void removeShape(std::uint32_t index);
    PairKind pairKind(std::uint32_t a, std::uint32_t b) const;

    void integrate(float dt);
    void findCandidates();
    void pushApart();
    void reportContacts();

    std::vector<Body> m_bodies;
    std::vector<std::uint32_t> m_freeBodies;
    std::vector<Shape> m_shapes;
    std::vector<std::uint32_t> m_freeShapes;
    glm::vec3 m_gravity{0.0f, -9.81f, 0.0f};

    // The broad phase: static shapes sorted by (minX, slot), the slots of shapes on bodies that move,
    // and static shapes placed anew since the last step. Rebuilt whenever a shape comes or goes.
    std::vector<Proxy> m_statics;
    std::vector<std::uint32_t> m_moving;
    std::vector<std::uint32_t> m_replaced;
    std::vector<BodyId> m_pendingStatics; ///< static bodies moved since the last step, to be placed first
    bool m_broadphaseStale = true;

    // Working storage of a step, kept to avoid reallocating every step.
    std::vector<Pair> m_candidates;
    std::vector<Pair> m_touching;

    std::vector<Pair> m_pairs;  // pairs in contact after the last step, sorted by key
    std::vector<ContactEvent> m_events;
};

} // namespace rd::physics
