#include "game/meta/next_stage_mark.hpp"

#include "game/meta/load_lv_btn.hpp"
#include "game/progress/keys.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/store/pref_store.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

void NextStageMark::describe(ClassBuilder<NextStageMark>& c) { c.field("Mark", &NextStageMark::Mark); }

Object* NextStageMark::nextStage() {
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
    return next;
}

void NextStageMark::putFocusOn(Object* next) {
    // The keyboard's and the pad's focus starts on the marked stage; the button it leaves gets back
    // the order its scene data gave it.
    Button* button = next ? next->component<Button>() : nullptr;
    if (button == m_focusFirst.get()) return;
    if (m_focusFirst) m_focusFirst->focusOrder = m_focusOrderWas;
    m_focusFirst = button ? next->refTo(button) : Ref<Button>();
    if (!button) return;
    m_focusOrderWas = button->focusOrder;
    button->focusOrder = 1;
}

// Already as the map is made, so a focus on show takes the marked stage in the map's first frame.
void NextStageMark::onCreate() { putFocusOn(nextStage()); }

void NextStageMark::onUpdate() {
    // Every frame, as the buttons read the stars every frame: the total can change under the map.
    if (!Mark) return;
    Object* next = nextStage();
    putFocusOn(next);
    Mark->setActive(next != nullptr);
    if (next && Mark->transform().parent() != &next->transform()) Mark->transform().setParent(&next->transform());
}

} // namespace rd
