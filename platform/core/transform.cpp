/*
 * Stores placement relative to the parent and works out world values on demand by walking up the
 * parent links, so there is no cached matrix to refresh. World setters convert to local values,
 * then call moved(), which returns at once unless this transform is watched or something below may
 * be. Otherwise reportMoved tells the engine and goes down through the children.
 */
#include "platform/core/transform.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.hpp"

namespace rd {

void Transform::detach(Transform* parent) {
    if (m_parent == parent) return;
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = parent;
    if (m_parent) m_parent->m_children.push_back(this);
    m_owner.engine().activationChanged();
}

void Transform::setParent(Transform* parent) {
    if (m_parent == parent) return;
    detach(parent);
    // The new ancestors may not know that this subtree holds a watched transform; left unmarked,
    // they would not pass their moves down to it.
    if (m_watched || m_watchedBelow) markWatchedAbove();
    m_owner.engine().hierarchyChanged(m_owner);
    moved();
}

void Transform::setWatched(bool watched) {
    m_watched = watched;
    if (watched) markWatchedAbove();
}

void Transform::markWatchedAbove() {
    // Stopping at the first marked ancestor is enough, because marking always went on from there
    // to the root.
    for (Transform* p = m_parent; p && !p->m_watchedBelow; p = p->m_parent) p->m_watchedBelow = true;
}

void Transform::reportMoved() {
    if (m_watched) m_owner.engine().transformMoved(m_owner);
    if (m_watchedBelow)
        for (Transform* c : m_children) c->moved();
}

glm::quat Transform::rotation() const {
    return m_parent ? glm::normalize(m_parent->rotation() * m_localRotation) : m_localRotation;
}

glm::vec3 Transform::position() const {
    if (!m_parent) return m_localPosition;
    return glm::vec3(m_parent->localToWorld() * glm::vec4(m_localPosition, 1.0f));
}

glm::mat4 Transform::localToWorld() const {
    // Translation * rotation * scale, written out: the rotation's columns scaled, the position last.
    glm::mat4 local = glm::mat4_cast(m_localRotation);
    local[0] *= m_localScale.x;
    local[1] *= m_localScale.y;
    local[2] *= m_localScale.z;
    local[3] = glm::vec4(m_localPosition, 1.0f);
    return m_parent ? m_parent->localToWorld() * local : local;
}

void Transform::setPosition(glm::vec3 world) {
    // Undoes the parent's whole matrix, scale included, so the scales above must be nonzero for an
    // inverse to exist.
    m_localPosition = m_parent ? glm::vec3(glm::inverse(m_parent->localToWorld()) * glm::vec4(world, 1.0f)) : world;
    moved();
}

void Transform::setRotation(glm::quat world) {
    m_localRotation = m_parent ? glm::normalize(glm::inverse(m_parent->rotation()) * world) : glm::normalize(world);
    moved();
}

void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(euler(degrees)); }

glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }

void Transform::translate(glm::vec3 delta) { setPosition(position() + rotation() * delta); }

void Transform::rotate(glm::vec3 degrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    m_localRotation = glm::normalize(m_localRotation * euler(degrees));
    moved();
}

glm::quat Transform::euler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: for (90, 90, 0), X takes +Z to -Y and Y leaves it there;
    // with Y first it would end at +X.
    return glm::normalize(qy * qx * qz);
}

} // namespace rd
