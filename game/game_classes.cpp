/*
 * Hands the engine what belongs to this game: its behaviour types, its one extra player setting
 * and the words drawn over its scenes. The three functions do not depend on each other and keep no
 * state here; the first two fill an object passed in, the third returns a fresh value. The long
 * include list brings in the class definitions that the registrations name.
 */
#include "game/game_classes.hpp"

#include "game/ads/iklan_banner.hpp"
#include "game/ads/iklan_bonus_vo.hpp"
#include "game/ads/iklan_full_screen.hpp"
#include "game/frontend/chec_conrect.hpp"
#include "game/frontend/klick_close.hpp"
#include "game/frontend/klick_load.hpp"
#include "game/frontend/load_in_time.hpp"
#include "game/frontend/loading.hpp"
#include "game/frontend/music.hpp"
#include "game/frontend/progress_transfer.hpp"
#include "game/frontend/quit.hpp"
#include "game/frontend/quit_place.hpp"
#include "game/frontend/reset.hpp"
#include "game/frontend/ring_marker.hpp"
#include "game/frontend/rotate_ui.hpp"
#include "game/frontend/scroll_text.hpp"
#include "game/frontend/set_frist_run.hpp"
#include "game/frontend/settings_menu.hpp"
#include "game/frontend/sosmed_link.hpp"
#include "game/frontend/touch_close.hpp"
#include "game/frontend/umprtin.hpp"
#include "game/frontend/wait_mark.hpp"
#include "game/frontend/watch_run.hpp"
#include "game/meta/cekbonus.hpp"
#include "game/meta/dayly_r.hpp"
#include "game/meta/klick_start.hpp"
#include "game/meta/level_unlock.hpp"
#include "game/meta/load_lv_btn.hpp"
#include "game/meta/lv_select.hpp"
#include "game/meta/next_stage_mark.hpp"
#include "game/meta/prize_label.hpp"
#include "game/meta/rotate_wheel.hpp"
#include "game/meta/shop.hpp"
#include "game/meta/shop_buttons.hpp"
#include "game/meta/shop_icon.hpp"
#include "game/meta/skin_tag.hpp"
#include "game/meta/worn_skin.hpp"
#include "game/results/acivment.hpp"
#include "game/results/rewards.hpp"
#include "game/results/ring_saved.hpp"
#include "game/results/star_targets.hpp"
#include "game/results/score.hpp"
#include "game/results/share_run.hpp"
#include "game/results/trtophy.hpp"
#include "game/results/trophy_shelf.hpp"
#include "game/stage/auto_rotate.hpp"
#include "game/stage/banner_band.hpp"
#include "game/stage/charge_meter.hpp"
#include "game/stage/finish_tally.hpp"
#include "game/stage/star_bar.hpp"
#include "game/stage/ca_manimator.hpp"
#include "game/stage/cam_folow.hpp"
#include "game/stage/get_health.hpp"
#include "game/stage/get_ring.hpp"
#include "game/stage/hud_hint_zone.hpp"
#include "game/stage/kayu.hpp"
#include "game/stage/player.hpp"
#include "game/stage/player_move.hpp"
#include "game/stage/stage_pause.hpp"
#include "game/stage/traning_box.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

// Types are passed without a name, since a class such as WaitMark carries its own in kClassName
// and lists its fields in describe. A new class takes two edits here, its include and its add
// line.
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
    registry.add<HudHintZone>();
    // WaitMark and QuitPlace come from game/frontend: the groups here do not strictly follow the
    // folders.
    registry.add<WaitMark>();
    registry.add<QuitPlace>();
    registry.add<ChargeMeter>();
    registry.add<StarBar>();
    registry.add<FinishTally>();
    registry.add<BannerBand>();
    registry.add<AutoRotate>();
    registry.add<StagePause>();
    // results, ring bank and achievements
    registry.add<Score>();
    registry.add<StarTargets>();
    registry.add<RingSaved>();
    registry.add<Acivment>();
    registry.add<Trtophy>();
    registry.add<TrophyShelf>();
    registry.add<Rewards>();
    registry.add<ShareRun>();
    // map and daily bonus
    registry.add<LoadLvBTN>();
    registry.add<LevelUnlock>();
    registry.add<LvSelect>();
    registry.add<Cekbonus>();
    registry.add<KlickStart>();
    registry.add<DaylyR>();
    registry.add<RotateWheel>();
    registry.add<PrizeLabel>();
    // Depends on LoadLvBTN: it looks for that component on the scene's active objects and picks
    // the lowest stage number that is open and has no star. With 10 stars in all, a button asking
    // for 12 is passed over.
    registry.add<NextStageMark>();
    registry.add<SHOP>();
    registry.add<SkinTag>();
    registry.add<ShopButtons>();
    registry.add<SHOPicon>();
    registry.add<WornSkin>();
    // front end and scene flow
    registry.add<Loading>();
    registry.add<LoadInTime>();
    registry.add<KlickLoad>();
    registry.add<KlickClose>();
    registry.add<RingMarker>();
    registry.add<SettingsMenu>();
    registry.add<Quit>();
    registry.add<Reset>();
    registry.add<ProgressTransfer>();
    registry.add<SetFristRun>();
    registry.add<Music>();
    registry.add<ChecConrect>();
    registry.add<TouchClose>();
    registry.add<ScrollText>();
    registry.add<RotateUi>();
    registry.add<SosmedLink>();
    // Its methods are empty, but scene data attaches it by name, so without this line the scene
    // loader would meet an unknown class.
    registry.add<umprtin>();
    registry.add<WatchRun>();
    // advertising
    registry.add<IklanFullScreen>();
    registry.add<IklanBanner>();
    registry.add<IklanBonusVo>();
}

// The setting's definition stays with RingMarker, so it is not repeated here. A further game
// setting needs its own add call.
void registerGameSettings(PlayerSettings& settings) { settings.add(RingMarker::kSetting); }

// Fields are assigned by name, so one added to HostTexts and not set here keeps its default.
HostTexts gameHostTexts() {
    HostTexts t;
    // The game's name is written out again in turnPhoneWhy and testBanner, so a new title has to
    // be changed in all three.
    t.title = "Ringdive";
    t.paused = "Paused";
    t.goOnClick = "Click the window to go on";
    t.goOnTap = "Tap to go on";
    t.turnPhone = "Turn your phone";
    t.turnPhoneWhy = "Ringdive is played on its side";
    t.testBanner = "Ringdive test banner";
    return t;
}

} // namespace rd
