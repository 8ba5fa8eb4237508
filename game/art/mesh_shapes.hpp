#pragma once
// Shapes the mesh recipes share on top of MeshBuilder's: tori, balls, boxes whose texture runs in world
// units, and the step that fits a mesh made at its real size to an object drawn as a scaled unit cube.

#include <glm/glm.hpp>

#include "platform/render/procedural/mesh_data.hpp"

namespace rd::art {

inline constexpr float kPi = 3.14159265358979f;

/// Part of a torus around the Z axis, from angle a0 to a1 (radians, from +X toward +Y).
void torusArc(MeshBuilder& b, float major, float minor, float a0, float a1, int segs, int sides);
/// A ball of radius `r` in one colour.
void sphereAt(MeshBuilder& b, glm::vec3 centre, float r, glm::u8vec4 colour, int sides = 14);
/// A flat-faced box whose texture runs along its longest side at `perUnit` repeats per world unit,
/// starting at `offset` (boards cut from one picture at different places do not look alike).
void grainBox(MeshBuilder& b, glm::vec3 lo, glm::vec3 hi, float perUnit, glm::vec2 offset = glm::vec2(0.0f));
/// A mesh made at its real `size` shrunk into the unit cube, for an object whose scale is that size
/// (its collider is a unit box scaled with it): drawn there, it looks as made, normals included.
MeshData fitToUnitCube(const MeshData& real, glm::vec3 size);

} // namespace rd::art
