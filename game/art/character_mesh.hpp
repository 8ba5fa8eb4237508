#pragma once
// The swimming character: a smooth body of revolution with a dorsal fin, two side fins, a forked tail
// fin and eyes. It looks along +Z (an object's forward) with its back up +Y, centred on the origin,
// about 2.4 long and 1 high; a scene turns it to swim along the stage.
//
// It wears the skin textures: u runs from the nose (0) to the tail (1), v around the body from the belly
// (0) over the -X side (0.25), the back (0.5) and the +X side (0.75). The fins read the back colour; the
// eyes read the skin's reserved corner (u above 0.97: white for v below 0.1, black from 0.1 to 0.2).

#include "platform/render/procedural/mesh_data.hpp"

namespace rd::art {

/// Texture coordinates the eyes sample (see above); the skin recipes paint them.
inline constexpr glm::vec2 kEyeWhiteUv{0.985f, 0.05f};
inline constexpr glm::vec2 kEyePupilUv{0.985f, 0.15f};

MeshData makeCharacterMesh();

/// Body radius at x (world units along the body), before the cross-section's stretch.
float characterRadiusAt(float x);

} // namespace rd::art
