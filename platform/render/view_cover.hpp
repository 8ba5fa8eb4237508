#pragma once
// Whether one flat, opaque rectangle fills the whole picture: then nothing behind it shows, and the
// painter can leave out the sky it would otherwise lay over what the world leaves uncovered (a full
// screen of fragments on a software renderer). Pure geometry, so it is tested without a window.

#include <glm/glm.hpp>

namespace rd {

/// True when the face of the box `lo`..`hi` that `outward` names (a unit axis, the face's outward
/// normal, in the mesh's own units) covers every pixel under `clipFromMesh` (projection * view *
/// model): its four corners lie in front of the eye and inside the depth range, the eye (`eyeInMesh`,
/// in the mesh's units) is on the face's outer side, so it is not culled as a back face, and the
/// projected rectangle holds all four corners of the screen. A zero `outward` is never a cover.
bool faceCoversView(const glm::mat4& clipFromMesh, glm::vec3 lo, glm::vec3 hi, glm::vec3 outward, glm::vec3 eyeInMesh);

} // namespace rd
