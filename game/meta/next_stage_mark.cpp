#include "game/meta/next_stage_mark.hpp"

#include "game/meta/load_lv_btn.hpp"
#include "game/progress/keys.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void NextStageMark::describe(ClassBuilder<NextStageMark>& c) { c.field("Mark", &NextStageMark::Mark); }

void NextStageMark::onUpdate() {
    // Every frame, as the buttons read the stars every frame: the total can change under the map.
    if (!Mark) return;
    const int32_t stars = store().ReadInt(keys::StarAll);
    Object* next = nullptr;
    int32_t nextStage = 0;
    for (const auto& o : objects()) {
        const LoadLvBTN* button = o->component<LoadLvBTN>();
        if (!button || !o->activeInHierarchy() || stars < button->Allstar) continue;
        if (store().ReadInt(keys::starKey(button->NoLv)) > 0) continue;
        if (!next || button->NoLv < nextStage) {
            next = o.get();
            nextStage = button->NoLv;
        }
    }
    Mark->setActive(next != nullptr);
    if (next && Mark->transform().parent() != &next->transform()) Mark->transform().setParent(&next->transform());
}

} // namespace rd
