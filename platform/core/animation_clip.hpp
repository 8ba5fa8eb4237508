#pragma once
// AnimationClip: a named clip as scene data gives it (its length, looping, layer and speed); the clip
// players of the animation module play them.

#include <string>

namespace rd {

struct AnimationClip {
    std::string name;
    float length = 1.0f; ///< seconds at speed 1
    bool loop = false;
    int layer = 0;
    float speed = 1.0f;
};

} // namespace rd
