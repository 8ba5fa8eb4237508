#include "platform/physics/detail/overlap.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace rd::physics {
namespace {

constexpr float kEpsilon = 1e-6f;
// Below this squared length a cross product of two unit axes is treated as parallel edges.
constexpr float kParallelAxes = 1e-6f;
// A cross (edge) axis must beat the best face axis by this much to become the push direction, so a
// box resting flat on another keeps its face normal instead of flickering to an edge axis.
constexpr float kEdgeAxisBias = 1e-3f;
// Coincident centres give no direction; up is the way out for a body sunk into a floor.
constexpr glm::vec3 kFallbackNormal{0.0f, 1.0f, 0.0f};

Penetration flipped(Penetration p) {
    p.normal = -p.normal;
    return p;
}

glm::vec3 segmentStart(const WorldShape& capsule) {
    return capsule.center - capsule.axes[1] * capsule.halfHeight;
}

glm::vec3 segmentEnd(const WorldShape& capsule) {
    return capsule.center + capsule.axes[1] * capsule.halfHeight;
}

Penetration balls(glm::vec3 ca, float ra, glm::vec3 cb, float rb) {
    const glm::vec3 d = cb - ca;
    const float distance = glm::length(d);
    Penetration p;
    p.depth = ra + rb - distance;
    p.normal = distance > kEpsilon ? d / distance : kFallbackNormal;
    return p;
}

glm::vec3 closestOnSegment(glm::vec3 point, glm::vec3 s0, glm::vec3 s1) {
    const glm::vec3 d = s1 - s0;
    const float length2 = glm::dot(d, d);
    if (length2 <= kEpsilon) return s0;
    return s0 + d * std::clamp(glm::dot(point - s0, d) / length2, 0.0f, 1.0f);
}

// Closest points between segments p1q1 and p2q2.
void closestBetweenSegments(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2, glm::vec3& c1,
                            glm::vec3& c2) {
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) {
        // both are points
    } else if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments: any s gives a closest pair; start from 0.
            if (denom > kEpsilon * a * e) s = std::clamp((b * f - c * e) / denom, 0.0f, 1.0f);
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// A ball of `radius` at `point` against a box; the normal points from the box to the ball.
Penetration boxBall(const WorldShape& box, glm::vec3 point, float radius) {
    const glm::vec3 h = box.halfExtents;
    const glm::vec3 local = glm::transpose(box.axes) * (point - box.center);
    const glm::vec3 outside = local - glm::clamp(local, -h, h);
    const float distance = glm::length(outside);
    Penetration p;
    if (distance > kEpsilon) {
        p.depth = radius - distance;
        p.normal = box.axes * (outside / distance);
        return p;
    }
    // The centre is inside: leave through the nearest face.
    int face = 0;
    float gap = h.x - std::abs(local.x);
    for (int i = 1; i < 3; ++i) {
        const float g = h[i] - std::abs(local[i]);
        if (g < gap) {
            gap = g;
            face = i;
        }
    }
    p.depth = radius + gap;
    p.normal = local[face] < 0.0f ? -box.axes[face] : box.axes[face];
    return p;
}

// The separating-axis tests of box A against either box B or capsule B, kept in one place so the
// face-axis preference and the report of a separation are the same for both.
class AxisSearch {
public:
    // `overlap` along the unit `axis`; `towardsB` says whether B lies on the axis's positive side.
    void consider(glm::vec3 axis, float overlap, bool towardsB, bool isFace) {
        const Penetration p{overlap, towardsB ? axis : -axis};
        if (overlap < m_lowest.depth) m_lowest = p;
        const float ranked = isFace ? overlap : overlap + kEdgeAxisBias;
        if (ranked < m_bestRank) {
            m_bestRank = ranked;
            m_best = p;
        }
    }
    // Any separating axis wins outright: the bias must never turn a miss into a hit.
    Penetration result() const { return m_lowest.depth <= 0.0f ? m_lowest : m_best; }

private:
    static constexpr float kNone = std::numeric_limits<float>::max();
    Penetration m_lowest{kNone, kFallbackNormal};
    Penetration m_best{kNone, kFallbackNormal};
    float m_bestRank = kNone;
};

float boxRadiusAlong(const glm::mat3& axes, glm::vec3 halfExtents, glm::vec3 axis) {
    return halfExtents.x * std::abs(glm::dot(axes[0], axis)) +
           halfExtents.y * std::abs(glm::dot(axes[1], axis)) +
           halfExtents.z * std::abs(glm::dot(axes[2], axis));
}

Penetration boxBox(const WorldShape& a, const WorldShape& b) {
    const glm::vec3 offset = b.center - a.center;
    AxisSearch search;
    auto test = [&](glm::vec3 axis, bool isFace) {
        const float distance = glm::dot(offset, axis);
        const float overlap = boxRadiusAlong(a.axes, a.halfExtents, axis) +
                              boxRadiusAlong(b.axes, b.halfExtents, axis) - std::abs(distance);
        search.consider(axis, overlap, distance >= 0.0f, isFace);
    };
    for (int i = 0; i < 3; ++i) test(a.axes[i], true);
    for (int i = 0; i < 3; ++i) test(b.axes[i], true);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 axis = glm::cross(a.axes[i], b.axes[j]);
            const float length2 = glm::dot(axis, axis);
            if (length2 > kParallelAxes) test(axis / std::sqrt(length2), false);
        }
    }
    return search.result();
}

// Squared distance from the point at `t` on segment p0 + t·d to the origin-centred box `h`.
float boxDistance2(glm::vec3 p0, glm::vec3 d, glm::vec3 h, float t) {
    const glm::vec3 p = p0 + d * t;
    const glm::vec3 outside = p - glm::clamp(p, -h, h);
    return glm::dot(outside, outside);
}

// The normal points from the box to the capsule.
Penetration boxCapsule(const WorldShape& box, const WorldShape& capsule) {
    const glm::vec3 h = box.halfExtents;
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const glm::vec3 p0 = toLocal * (segmentStart(capsule) - box.center);
    const glm::vec3 d = toLocal * (segmentEnd(capsule) - box.center) - p0;

    // The squared distance is convex and quadratic between the parameters where the segment crosses
    // a face plane, so its minimum is an end of such a piece or the vertex of one piece.
    std::array<float, 8> cuts{};
    std::size_t count = 0;
    cuts[count++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) <= kEpsilon) continue;
        for (float side : {-h[i], h[i]}) {
            const float t = (side - p0[i]) / d[i];
            if (t > 0.0f && t < 1.0f) cuts[count++] = t;
        }
    }
    cuts[count++] = 1.0f;
    // at most eight values: insertion sort
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    }

    float bestT = 0.0f;
    float best = boxDistance2(p0, d, h, 0.0f);
    auto tryT = [&](float t) {
        const float value = boxDistance2(p0, d, h, t);
        if (value < best) {
            best = value;
            bestT = t;
        }
    };
    for (std::size_t k = 0; k + 1 < count; ++k) {
        const float t0 = cuts[k];
        const float t1 = cuts[k + 1];
        tryT(t1);
        // On this piece each axis is either inside its slab or beyond one fixed face.
        const glm::vec3 mid = p0 + d * (0.5f * (t0 + t1));
        float quadratic = 0.0f;
        float linear = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(mid[i]) <= h[i]) continue;
            const float face = mid[i] > 0.0f ? h[i] : -h[i];
            quadratic += d[i] * d[i];
            linear += 2.0f * d[i] * (p0[i] - face);
        }
        if (quadratic > kEpsilon) tryT(std::clamp(-linear / (2.0f * quadratic), t0, t1));
    }

    if (best > kEpsilon * kEpsilon) {
        const glm::vec3 p = p0 + d * bestT;
        const glm::vec3 outside = p - glm::clamp(p, -h, h);
        const float distance = std::sqrt(best);
        return {capsule.radius - distance, box.axes * (outside / distance)};
    }

    // The core segment reaches into the box: find the shallowest way out by separating axes.
    const glm::vec3 mid = p0 + 0.5f * d;
    AxisSearch search;
    auto test = [&](glm::vec3 axis, bool isFace) {
        const float distance = glm::dot(mid, axis);
        const float overlap = 0.5f * std::abs(glm::dot(d, axis)) + capsule.radius +
                              glm::dot(h, glm::abs(axis)) - std::abs(distance);
        search.consider(axis, overlap, distance >= 0.0f, isFace);
    };
    for (int i = 0; i < 3; ++i) {
        glm::vec3 axis{0.0f};
        axis[i] = 1.0f;
        test(axis, true);
    }
    for (int i = 0; i < 3; ++i) {
        glm::vec3 face{0.0f};
        face[i] = 1.0f;
        const glm::vec3 axis = glm::cross(d, face);
        const float length2 = glm::dot(axis, axis);
        if (length2 > kParallelAxes * glm::dot(d, d)) test(axis / std::sqrt(length2), false);
    }
    Penetration p = search.result();
    p.normal = box.axes * p.normal;
    return p;
}

} // namespace

Penetration penetration(const WorldShape& a, const WorldShape& b) {
    switch (a.kind) {
    case ShapeKind::Sphere:
        switch (b.kind) {
        case ShapeKind::Sphere: return balls(a.center, a.radius, b.center, b.radius);
        case ShapeKind::Capsule:
            return balls(a.center, a.radius, closestOnSegment(a.center, segmentStart(b), segmentEnd(b)),
                         b.radius);
        case ShapeKind::Box: return flipped(boxBall(b, a.center, a.radius));
        }
        break;
    case ShapeKind::Capsule:
        switch (b.kind) {
        case ShapeKind::Sphere: return flipped(penetration(b, a));
        case ShapeKind::Capsule: {
            glm::vec3 ca;
            glm::vec3 cb;
            closestBetweenSegments(segmentStart(a), segmentEnd(a), segmentStart(b), segmentEnd(b), ca, cb);
            return balls(ca, a.radius, cb, b.radius);
        }
        case ShapeKind::Box: return flipped(boxCapsule(b, a));
        }
        break;
    case ShapeKind::Box:
        switch (b.kind) {
        case ShapeKind::Sphere: return boxBall(a, b.center, b.radius);
        case ShapeKind::Capsule: return boxCapsule(a, b);
        case ShapeKind::Box: return boxBox(a, b);
        }
        break;
    }
    return {};
}

bool overlaps(const WorldShape& a, const WorldShape& b) {
    return penetration(a, b).depth > 0.0f;
}

} // namespace rd::physics
