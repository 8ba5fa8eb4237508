#include "game/game_classes.hpp"

#include "game/ads/iklan_full_screen.hpp"
#include "game/stage/cam_folow.hpp"
#include "game/stage/player_move.hpp"
#include "game/stage/stage_objects.hpp"
#include "platform/scene_data/class_registry.hpp"

namespace rd {

void registerGameClasses(ClassRegistry& registry) {
    // stage play
    registry.add<PlayerMove>();
    registry.add<CamFolow>();
    registry.add<Player>();
    registry.add<CAManimator>();
    registry.add<GetRing>();
    registry.add<GetHealth>();
    registry.add<Kayu>();
    registry.add<TraningBOX>();
    registry.add<AutoRotate>();
    // advertising
    registry.add<IklanFullScreen>();
}

} // namespace rd
