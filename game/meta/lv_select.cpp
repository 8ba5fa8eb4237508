/*
 * Decides once, at screen start, which page buttons can be pressed, and gives each button an
 * action that loads its page's scene. The unlock keys are read only in onStart, so a key written
 * later counts from the next time the screen starts. The load actions check no key themselves: a
 * locked page is held back by its button not being interactable.
 */
#include "game/meta/lv_select.hpp"

#include <array>

#include "game/progress/keys.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

namespace {

// Page buttons 2..12, each opened by its page's unlock key; page 1 keeps its configured state.
const std::array<Ref<Button> LvSelect::*, 11> kLockedPages = {
    &LvSelect::BtnLv2, &LvSelect::BtnLv3, &LvSelect::BtnLv4,  &LvSelect::BtnLv5,  &LvSelect::BtnLv6, &LvSelect::BtnLv7,
    &LvSelect::BtnLv8, &LvSelect::BtnLv9, &LvSelect::BtnLv10, &LvSelect::BtnLv11, &LvSelect::BtnLv12,
};

} // namespace

void LvSelect::describe(ClassBuilder<LvSelect>& c) {
    c.field("BtnLv1", &LvSelect::BtnLv1)
        .field("BtnLv2", &LvSelect::BtnLv2)
        .field("BtnLv3", &LvSelect::BtnLv3)
        .field("BtnLv4", &LvSelect::BtnLv4)
        .field("BtnLv5", &LvSelect::BtnLv5)
        .field("BtnLv6", &LvSelect::BtnLv6)
        .field("BtnLv7", &LvSelect::BtnLv7)
        .field("BtnLv8", &LvSelect::BtnLv8)
        .field("BtnLv9", &LvSelect::BtnLv9)
        .field("BtnLv10", &LvSelect::BtnLv10)
        .field("BtnLv11", &LvSelect::BtnLv11)
        .field("BtnLv12", &LvSelect::BtnLv12)
        .action("lV1", &LvSelect::lV1)
        .action("lV2", &LvSelect::lV2)
        .action("lV3", &LvSelect::lV3)
        .action("lV4", &LvSelect::lV4)
        .action("lV5", &LvSelect::lV5)
        .action("lV6", &LvSelect::lV6)
        .action("lV7", &LvSelect::lV7)
        .action("lV8", &LvSelect::lV8)
        .action("lV9", &LvSelect::lV9)
        .action("lV10", &LvSelect::lV10)
        .action("lV11", &LvSelect::lV11)
        .action("lV12", &LvSelect::lV12)
        .action("KeMenu", &LvSelect::KeMenu);
}

void LvSelect::onStart() {
    // The table starts at the first locked page, so page 2 uses entry 0 and page 12 entry 10. The
    // page range in keys and the table's 11 entries must change together, or the index would run
    // past the end.
    for (int page = keys::kFirstLevelPage; page <= keys::kLastLevelPage; ++page) {
        const Ref<Button>& button = this->*kLockedPages[static_cast<std::size_t>(page - keys::kFirstLevelPage)];
        // Both outcomes are written, so a button set usable in the scene is still switched off
        // when its key reads anything but 1.
        if (button) button->setInteractable(store().ReadInt(keys::levelKey(page)) == 1);
    }
}

// Page 1's scene name carries no number; the others end in their page number.
void LvSelect::lV1() { scenes().load("Level"); }
void LvSelect::lV2() { scenes().load("Level2"); }
void LvSelect::lV3() { scenes().load("Level3"); }
void LvSelect::lV4() { scenes().load("Level4"); }
void LvSelect::lV5() { scenes().load("Level5"); }
void LvSelect::lV6() { scenes().load("Level6"); }
void LvSelect::lV7() { scenes().load("Level7"); }
void LvSelect::lV8() { scenes().load("Level8"); }
void LvSelect::lV9() { scenes().load("Level9"); }
void LvSelect::lV10() { scenes().load("Level10"); }
void LvSelect::lV11() { scenes().load("Level11"); }
void LvSelect::lV12() { scenes().load("Level12"); }
void LvSelect::KeMenu() { scenes().load("Menu"); }

} // namespace rd
