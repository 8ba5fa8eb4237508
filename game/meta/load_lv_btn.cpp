#include "game/meta/load_lv_btn.hpp"

#include "game/progress/keys.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void LoadLvBTN::describe(ClassBuilder<LoadLvBTN>& c) {
    c.field("NoLv", &LoadLvBTN::NoLv)
        .field("StarSave", &LoadLvBTN::StarSave)
        .field("StarUI", &LoadLvBTN::StarUI)
        .field("Allstar", &LoadLvBTN::Allstar)
        .field("MustHave", &LoadLvBTN::MustHave)
        .field("StarNom", &LoadLvBTN::StarNom)
        .action("LoadLEVEL", &LoadLvBTN::LoadLEVEL);
}

void LoadLvBTN::onCreate() {
    if (StarUI) StarUI->setFillAmount(0);
}

void LoadLvBTN::onStart() {
    if (!StarUI) return;
    // The strip's art has gaps between the stars, so two stars fill a little less than two thirds.
    switch (store().ReadInt(StarSave)) {
    case 0: StarUI->setFillAmount(0); break;
    case 1: StarUI->setFillAmount(0.336f); break;
    case 2: StarUI->setFillAmount(0.655f); break;
    case 3: StarUI->setFillAmount(1); break;
    default: break; // not a star count: the strip stays empty
    }
}

void LoadLvBTN::LoadLEVEL() {
    if (store().ReadInt(keys::StarAll) >= Allstar) {
        store().WriteInt(keys::NoLv, NoLv);
        scenes().load("Load");
    } else {
        if (StarNom) StarNom->setText(std::to_string(Allstar));
        if (MustHave) MustHave->setActive(true);
    }
}

} // namespace rd
