/*
 * Simulates bodies that carry shapes and reports which shapes touch. Bodies and shapes live in
 * reusable slots, and an id pairs a slot with a generation, so the id of something destroyed stops
 * resolving. A step places moved static bodies, moves the others, gathers nearby pairs and pushes
 * solid ones apart. It then compares the touching pairs with those of the step before to produce
 * begin, stay and end events. Pairs are handled in key order, which the event merge depends on.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/physics/detail/overlap.hpp"

namespace rd::physics {
namespace {

// Resolution passes over the solid pairs; a body wedged between a floor and a wall needs more than one.
constexpr int kSolverIterations = 4;
// Broadphase bounds are grown by this so that pairs a push-out moves into contact are still found
// in the same step.
constexpr float kBroadphaseMargin = 0.1f;

// A programmer mistake that would poison the world with NaNs stops the program in every build type.
void require(bool condition, const char* what) {
    // NaN fails as well, since the callers' comparisons, such as mass > 0, are false for it.
    if (condition) return;
    std::fprintf(stderr, "physics: %s\n", what);
    std::abort();
}

// One key for both argument orders: (7, 3) and (3, 7) both put 3 in the high half and 7 in the low
// half. Sorting keys therefore sorts by the smaller index first.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    const auto lo = std::min(a, b);
    const auto hi = std::max(a, b);
    return (std::uint64_t{lo} << 32) | hi;
}

std::uint32_t keyFirst(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t keySecond(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

// Wrap-around skips 0, so advancing a slot never gives it generation 0.
std::uint32_t nextGeneration(std::uint32_t generation) {
    ++generation;
    return generation == 0 ? 1 : generation;
}

// The boxes passed in are not grown, so both margins are added here: boxes up to 0.2 apart on Y or
// Z still pass. X is tested separately through the proxies.
bool overlapYZ(const Aabb& a, const Aabb& b) {
    return a.min.y <= b.max.y + 2.0f * kBroadphaseMargin && b.min.y <= a.max.y + 2.0f * kBroadphaseMargin &&
           a.min.z <= b.max.z + 2.0f * kBroadphaseMargin && b.min.z <= a.max.z + 2.0f * kBroadphaseMargin;
}

// The turn is multiplied on the left, so the angular velocity is in world axes. At 2 radians per
// second over 0.5 seconds the body turns 1 radian. A zero rate returns early because it has no
// axis to divide out.
glm::quat turned(glm::quat rotation, glm::vec3 angularVelocity, float dt) {
    const float rate = glm::length(angularVelocity);
    if (rate == 0.0f || dt == 0.0f) return rotation;
    return glm::normalize(glm::angleAxis(rate * dt, angularVelocity / rate) * rotation);
}

} // namespace

// ---- bodies and shapes ----

BodyId PhysicsWorld::createBody(const BodyDef& def) {
    require(def.type != BodyType::Dynamic || def.mass > 0.0f, "a dynamic body needs a mass above 0");
    std::uint32_t index;
    if (!m_freeBodies.empty()) {
        index = m_freeBodies.back();
        m_freeBodies.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_bodies.size());
        m_bodies.emplace_back();
    }
    // A reused slot holds an earlier body's values, so they are set again; the generation is left
    // as destroyBody advanced it.
    Body& body = m_bodies[index];
    body.type = def.type;
    body.position = def.position;
    body.rotation = def.rotation;
    body.velocity = def.type == BodyType::Static ? glm::vec3(0.0f) : def.linearVelocity;
    body.angularVelocity = def.type == BodyType::Static ? glm::vec3(0.0f) : def.angularVelocity;
    // Zero for static and kinematic bodies, which keeps pushApart from moving them.
    body.inverseMass = def.type == BodyType::Dynamic ? 1.0f / def.mass : 0.0f;
    body.gravityScale = def.gravityScale;
    body.linearDamping = def.linearDamping;
    body.useGravity = def.useGravity;
    body.freezeRotation = def.freezeRotation;
    body.alive = true;
    body.placePending = false;
    body.shapes.clear();
    return {index, body.generation};
}

bool PhysicsWorld::destroyBody(BodyId id) {
    Body* body = find(id);
    if (!body) return false;
    // removeShape edits body->shapes, so walk a copy
    const std::vector<std::uint32_t> shapes = body->shapes;
    for (auto shape : shapes) removeShape(shape);
    body->alive = false;
    // From here old ids fail in find, even once the slot is reused.
    body->generation = nextGeneration(body->generation);
    m_freeBodies.push_back(id.index);
    return true;
}

bool PhysicsWorld::isValid(BodyId id) const { return find(id) != nullptr; }

ShapeId PhysicsWorld::createShape(BodyId bodyId, const ShapeDef& def) {
    const Body* body = find(bodyId);
    if (!body) return {};
    std::uint32_t index;
    if (!m_freeShapes.empty()) {
        index = m_freeShapes.back();
        m_freeShapes.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_shapes.size());
        m_shapes.emplace_back();
    }
    Shape& shape = m_shapes[index];
    shape.def = def;
    shape.body = bodyId.index;
    shape.alive = true;
    shape.placed = placeShape(def, body->position, body->rotation);
    shape.box = bounds(shape.placed);
    m_bodies[bodyId.index].shapes.push_back(index);
    m_broadphaseStale = true;
    return {index, shape.generation};
}

bool PhysicsWorld::destroyShape(ShapeId id) {
    if (!find(id)) return false;
    removeShape(id.index);
    return true;
}

void PhysicsWorld::removeShape(std::uint32_t index) {
    Shape& shape = m_shapes[index];
    auto& owned = m_bodies[shape.body].shapes;
    owned.erase(std::find(owned.begin(), owned.end(), index));
    // A destroyed shape therefore sends no end event. It also keeps a new shape in the same slot
    // from inheriting the pair and starting with a stay. Erasing leaves the rest sorted.
    std::erase_if(m_pairs, [index](const Pair& p) { return keyFirst(p.key) == index || keySecond(p.key) == index; });
    shape.alive = false;
    shape.generation = nextGeneration(shape.generation);
    m_freeShapes.push_back(index);
    m_broadphaseStale = true;
}

bool PhysicsWorld::isValid(ShapeId id) const { return find(id) != nullptr; }

BodyId PhysicsWorld::body(ShapeId id) const {
    const Shape* shape = find(id);
    if (!shape) return {};
    return {shape->body, m_bodies[shape->body].generation};
}

std::uint64_t PhysicsWorld::userData(ShapeId id) const {
    const Shape* shape = find(id);
    return shape ? shape->def.userData : 0;
}

WorldShape PhysicsWorld::placedShape(ShapeId id) const {
    const Shape* shape = find(id);
    if (!shape) return WorldShape{};
    const Body& body = m_bodies[shape->body];
    // After setTransform the stored placement lags until the next step, so it is worked out afresh
    // here.
    return body.placePending ? placeShape(shape->def, body.position, body.rotation) : shape->placed;
}

bool PhysicsWorld::isTrigger(ShapeId id) const {
    const Shape* shape = find(id);
    return shape && shape->def.isTrigger;
}

std::vector<ShapeId> PhysicsWorld::liveShapes() const {
    std::vector<ShapeId> live;
    for (std::uint32_t i = 0; i < m_shapes.size(); ++i)
        if (m_shapes[i].alive) live.push_back(shapeId(i));
    return live;
}

PhysicsWorld::Body* PhysicsWorld::find(BodyId id) {
    if (id.index >= m_bodies.size()) return nullptr;
    Body& body = m_bodies[id.index];
    return body.alive && body.generation == id.generation ? &body : nullptr;
}

const PhysicsWorld::Body* PhysicsWorld::find(BodyId id) const {
    return const_cast<PhysicsWorld*>(this)->find(id);
}

const PhysicsWorld::Shape* PhysicsWorld::find(ShapeId id) const {
    if (id.index >= m_shapes.size()) return nullptr;
    const Shape& shape = m_shapes[id.index];
    return shape.alive && shape.generation == id.generation ? &shape : nullptr;
}

void PhysicsWorld::placeShapes(Body& body) {
    body.placePending = false;
    for (auto index : body.shapes) {
        Shape& shape = m_shapes[index];
        shape.placed = placeShape(shape.def, body.position, body.rotation);
        shape.box = bounds(shape.placed);
        // Static proxies sit in a kept, sorted list that must be told of the change;
        // findCandidates makes those of moving shapes anew each step.
        if (body.type == BodyType::Static) m_replaced.push_back(index);
    }
}

// ---- state ----

bool PhysicsWorld::setTransform(BodyId id, glm::vec3 position, glm::quat rotation) {
    Body* body = find(id);
    if (!body) return false;
    // Placed where it already is: nothing to do. Compared bit for bit, so even a zero's sign stays as given.
    if (std::memcmp(&body->position, &position, sizeof position) == 0 &&
        std::memcmp(&body->rotation, &rotation, sizeof rotation) == 0)
        return true;
    body->position = position;
    body->rotation = rotation;
    // The shapes follow in the next step: a moving body's as it moves, a static body's first thing. A
    // body told its place several times between steps is placed once.
    if (!body->placePending) {
        body->placePending = true;
        if (body->type == BodyType::Static) m_pendingStatics.push_back(id);
    }
    return true;
}

bool PhysicsWorld::setVelocity(BodyId id, glm::vec3 velocity) {
    Body* body = find(id);
    if (!body || body->type == BodyType::Static) return false;
    body->velocity = velocity;
    return true;
}

bool PhysicsWorld::setAngularVelocity(BodyId id, glm::vec3 velocity) {
    Body* body = find(id);
    if (!body || body->type == BodyType::Static) return false;
    body->angularVelocity = velocity;
    return true;
}

bool PhysicsWorld::applyImpulse(BodyId id, glm::vec3 impulse) {
    Body* body = find(id);
    if (!body || body->type != BodyType::Dynamic) return false;
    body->velocity += impulse * body->inverseMass;
    return true;
}

glm::vec3 PhysicsWorld::position(BodyId id) const {
    const Body* body = find(id);
    return body ? body->position : glm::vec3(0.0f);
}

glm::quat PhysicsWorld::rotation(BodyId id) const {
    const Body* body = find(id);
    return body ? body->rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

glm::vec3 PhysicsWorld::velocity(BodyId id) const {
    const Body* body = find(id);
    return body ? body->velocity : glm::vec3(0.0f);
}

// An id that no longer resolves reads as static, so PhysicsSystem::writeBack passes over it.
BodyType PhysicsWorld::type(BodyId id) const {
    const Body* body = find(id);
    return body ? body->type : BodyType::Static;
}

// ---- the step ----

void PhysicsWorld::step(float dt) {
    require(dt >= 0.0f, "a step cannot go back in time");
    m_events.clear();
    for (BodyId id : m_pendingStatics)
        if (Body* body = find(id); body && body->placePending) placeShapes(*body);
    m_pendingStatics.clear();
    integrate(dt);
    findCandidates();
    pushApart();
    reportContacts();
}

void PhysicsWorld::integrate(float dt) {
    for (Body& body : m_bodies) {
        if (!body.alive || body.type == BodyType::Static) continue;
        if (body.type == BodyType::Dynamic) {
            // semi-implicit Euler: the new velocity moves the body
            if (body.useGravity) body.velocity += m_gravity * (body.gravityScale * dt);
            // Dividing by 1 + dt × damping slows a body without reversing it, for damping of 0 or
            // more: dt 0.02 and damping 5 give 1 / 1.1, about 0.91.
            body.velocity *= 1.0f / (1.0f + dt * body.linearDamping);
        }
        body.position += body.velocity * dt;
        if (body.type == BodyType::Kinematic || !body.freezeRotation)
            body.rotation = turned(body.rotation, body.angularVelocity, dt);
        placeShapes(body);
    }
}

// Triggers are tested before solidity, so a trigger also reports between a kinematic and a static
// body, where solid shapes would be ignored. A solid pair has at least one dynamic body, whose
// inverse mass pushApart needs for its division.
PhysicsWorld::PairKind PhysicsWorld::pairKind(std::uint32_t a, std::uint32_t b) const {
    const Shape& sa = m_shapes[a];
    const Shape& sb = m_shapes[b];
    if (sa.body == sb.body) return PairKind::None;
    const BodyType ta = m_bodies[sa.body].type;
    const BodyType tb = m_bodies[sb.body].type;
    if (ta == BodyType::Static && tb == BodyType::Static) return PairKind::None;
    if (sa.def.isTrigger || sb.def.isTrigger) return PairKind::Trigger;
    if (ta == BodyType::Dynamic || tb == BodyType::Dynamic) return PairKind::Solid;
    return PairKind::None;
}

PhysicsWorld::Proxy PhysicsWorld::proxyOf(std::uint32_t shape) const {
    const Aabb& box = m_shapes[shape].box;
    return {box.min.x - kBroadphaseMargin, box.max.x + kBroadphaseMargin, shape};
}

namespace {
// Ties on minX fall back to the slot index, so the order is total and sliding one shape into place
// gives the same list as a full sort.
bool before(float minX, std::uint32_t shape, float otherMinX, std::uint32_t otherShape) {
    return minX != otherMinX ? minX < otherMinX : shape < otherShape;
}
} // namespace

void PhysicsWorld::rebuildBroadphase() {
    m_statics.clear();
    m_moving.clear();
    for (std::uint32_t i = 0; i < m_shapes.size(); ++i) {
        const Shape& shape = m_shapes[i];
        if (!shape.alive) continue;
        if (m_bodies[shape.body].type == BodyType::Static) m_statics.push_back(proxyOf(i));
        else m_moving.push_back(i);
    }
    std::sort(m_statics.begin(), m_statics.end(),
              [](const Proxy& l, const Proxy& r) { return before(l.minX, l.shape, r.minX, r.shape); });
    m_broadphaseStale = false;
}

// A static shape placed anew (a collider moved by a script) takes its new extent and slides to its
// place in the order.
void PhysicsWorld::replaceStatic(std::uint32_t shape) {
    auto it = std::find_if(m_statics.begin(), m_statics.end(), [shape](const Proxy& p) { return p.shape == shape; });
    if (it == m_statics.end()) return;
    *it = proxyOf(shape);
    while (it != m_statics.begin() && before(it->minX, it->shape, (it - 1)->minX, (it - 1)->shape)) {
        std::iter_swap(it, it - 1);
        --it;
    }
    while (it + 1 != m_statics.end() && before((it + 1)->minX, (it + 1)->shape, it->minX, it->shape)) {
        std::iter_swap(it, it + 1);
        ++it;
    }
}

// Pairs whose bounds (grown by the margin) overlap and of which at least one shape moves: each moving
// shape against the static ones, swept along X (the long axis of a stage) in their kept order, and
// against the other moving shapes. Two static shapes never interact.
void PhysicsWorld::findCandidates() {
    if (m_broadphaseStale) {
        // A rebuild reads every live static box, so it covers the shapes waiting in m_replaced
        // too.
        rebuildBroadphase();
    } else {
        for (std::uint32_t shape : m_replaced) replaceStatic(shape);
    }
    m_replaced.clear();

    m_candidates.clear();
    auto consider = [this](std::uint32_t a, std::uint32_t b) {
        if (!overlapYZ(m_shapes[a].box, m_shapes[b].box)) return;
        const PairKind kind = pairKind(a, b);
        if (kind != PairKind::None) m_candidates.push_back({pairKey(a, b), kind});
    };
    for (std::size_t i = 0; i < m_moving.size(); ++i) {
        const Proxy mover = proxyOf(m_moving[i]);
        for (const Proxy& s : m_statics) {
            // Statics are sorted by minX, so the later ones start no further left. A mover from 2
            // to 3 is grown to 1.9 to 3.1; a static starting at 3.3 is grown to 3.2 and ends the
            // sweep.
            if (s.minX > mover.maxX) break;
            // maxX is not sorted, so a static that ends too early is skipped without ending the
            // sweep.
            if (s.maxX >= mover.minX) consider(mover.shape, s.shape);
        }
        for (std::size_t k = i + 1; k < m_moving.size(); ++k) {
            const Proxy other = proxyOf(m_moving[k]);
            if (other.minX <= mover.maxX && mover.minX <= other.maxX) consider(mover.shape, other.shape);
        }
    }
    // reportContacts merges by key and relies on this order, which also fixes the order of the
    // pushes.
    std::sort(m_candidates.begin(), m_candidates.end(),
              [](const Pair& l, const Pair& r) { return l.key < r.key; });
}

// Moves dynamic bodies out of solid shapes along the least penetration and removes the velocity
// with which they approach each other: contacts neither bounce nor rub.
void PhysicsWorld::pushApart() {
    // A push can press a body into a shape it was already clear of, so passes repeat until one
    // pushes nothing or the limit is reached.
    for (int iteration = 0; iteration < kSolverIterations; ++iteration) {
        bool pushed = false;
        for (const Pair& pair : m_candidates) {
            if (pair.kind != PairKind::Solid) continue;
            const Shape& sa = m_shapes[keyFirst(pair.key)];
            const Shape& sb = m_shapes[keySecond(pair.key)];
            const Penetration p = penetration(sa.placed, sb.placed);
            if (p.depth <= 0.0f) continue;
            pushed = true;
            Body& a = m_bodies[sa.body];
            Body& b = m_bodies[sb.body];
            // The push is shared by inverse mass. At depth 0.3 between masses 1 and 3 the total is
            // 4/3, so they move 0.225 and 0.075. Against a static body the dynamic one takes all
            // of it.
            const float total = a.inverseMass + b.inverseMass;
            a.position -= p.normal * (p.depth * a.inverseMass / total);
            b.position += p.normal * (p.depth * b.inverseMass / total);
            // Negative means closing in; bodies already parting keep their speed. A mass of 1
            // running at 2 into a resting static body has approach -2 and impulse 2, so its speed
            // along the normal ends at 0.
            const float approach = glm::dot(b.velocity - a.velocity, p.normal);
            if (approach < 0.0f) {
                const float impulse = -approach / total;
                a.velocity -= p.normal * (impulse * a.inverseMass);
                b.velocity += p.normal * (impulse * b.inverseMass);
            }
            // Placed at once, so the next pair is measured from the new position.
            if (a.inverseMass > 0.0f) placeShapes(a);
            if (b.inverseMass > 0.0f) placeShapes(b);
        }
        if (!pushed) break;
    }
}

void PhysicsWorld::reportContacts() {
    m_touching.clear();
    for (const Pair& pair : m_candidates) {
        const float depth = penetration(m_shapes[keyFirst(pair.key)].placed, m_shapes[keySecond(pair.key)].placed).depth;
        // Pushed solid pairs end near depth 0, where rounding could fall either way; the slop
        // keeps a resting contact from ending and beginning by turns. Triggers are not pushed and
        // need real overlap.
        const bool touching = pair.kind == PairKind::Solid ? depth > -kContactSlop : depth > 0.0f;
        if (touching) m_touching.push_back(pair);
    }

    // Both lists are sorted by key: one merge yields every begin, stay and end in order.
    auto emit = [this](const Pair& pair, ContactKind solid, ContactKind trigger) {
        m_events.push_back({pair.kind == PairKind::Solid ? solid : trigger, shapeId(keyFirst(pair.key)),
                            shapeId(keySecond(pair.key))});
    };
    std::size_t before = 0;
    std::size_t now = 0;
    // With keys 5 and 8 before and 8 and 9 now, 5 ends, 8 stays and 9 begins.
    while (before < m_pairs.size() || now < m_touching.size()) {
        if (now == m_touching.size() || (before < m_pairs.size() && m_pairs[before].key < m_touching[now].key)) {
            // A pair whose bounds have parted is no longer a candidate and ends here too.
            emit(m_pairs[before++], ContactKind::SolidEnd, ContactKind::TriggerExit);
        } else if (before == m_pairs.size() || m_touching[now].key < m_pairs[before].key) {
            emit(m_touching[now++], ContactKind::SolidBegin, ContactKind::TriggerEnter);
        } else {
            emit(m_touching[now++], ContactKind::SolidStay, ContactKind::TriggerStay);
            ++before;
        }
    }
    // This step's pairs become the next step's basis for comparison, and the old buffer is reused.
    m_pairs.swap(m_touching);
}

} // namespace rd::physics
