#pragma once
// Transform: an object's place in the hierarchy. Positions in world units, angles in degrees.
// Euler angles follow the engine's convention: applied about Z, then X, then Y.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rd {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return m_owner; }

    glm::vec3 localPosition() const { return m_localPosition; }
    glm::quat localRotation() const { return m_localRotation; }
    glm::vec3 localScale() const { return m_localScale; }
    void setLocalPosition(glm::vec3 p) {
        m_localPosition = p;
        moved();
    }
    void setLocalRotation(glm::quat q) {
        m_localRotation = glm::normalize(q);
        moved();
    }
    void setLocalScale(glm::vec3 s) {
        m_localScale = s;
        moved();
    }

    Transform* parent() const { return m_parent; }
    const std::vector<Transform*>& children() const { return m_children; }
    /// Re-parents keeping the local values (not the world placement). nullptr makes it a root.
    void setParent(Transform* parent);

    /// While watched, every change of this transform's world placement (its own values or a parent's)
    /// is reported to the engine's fixed-step system, so that system never has to poll for it.
    void setWatched(bool watched);
    bool watched() const { return m_watched; }

    glm::vec3 position() const;  ///< world position
    glm::quat rotation() const;  ///< world rotation
    glm::mat4 localToWorld() const;
    void setPosition(glm::vec3 world);
    void setRotation(glm::quat world);
    /// Sets the world rotation from Euler angles in degrees.
    void setEulerAngles(glm::vec3 degrees);

    glm::vec3 up() const;      ///< world +Y of this object
    glm::vec3 right() const;   ///< world +X of this object
    glm::vec3 forward() const; ///< world +Z of this object

    /// Moves by `delta` expressed in this object's own axes (world units, scale ignored).
    void translate(glm::vec3 delta);
    /// Turns about this object's own axes by Euler angles in degrees.
    void rotate(glm::vec3 degrees);

    /// Quaternion from Euler angles in degrees (Z, then X, then Y).
    static glm::quat euler(glm::vec3 degrees);

private:
    friend class Object;
    /// setParent without telling anyone: for an object being deleted.
    void detach(Transform* parent);
    void moved() {
        if (m_watched || m_watchedBelow) reportMoved();
    }
    void reportMoved();
    void markWatchedAbove();

    Object& m_owner;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    bool m_watched = false;
    /// Some transform below may be watched. Never cleared: a spare walk costs less than keeping count.
    bool m_watchedBelow = false;
};

} // namespace rd
