#pragma once
// The character's tag: the pickups and zones of a stage react only to colliders that carry it.

#include <string_view>

#include "platform/core/object.hpp"

namespace rd {

inline constexpr std::string_view kPlayerTag = "Player";

inline bool isPlayer(const Object& o) { return o.tag() == kPlayerTag; }

} // namespace rd
