/*
 * The saved stage number picks the scene name at start, and a sequence loads that scene three
 * seconds later.
 */
#include "game/frontend/loading.hpp"

#include "game/progress/keys.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

void Loading::describe(ClassBuilder<Loading>& c) { c.field("NameLv", &Loading::NameLv); }

void Loading::onStart() {
    const int32_t stage = store().ReadInt(keys::NoLv);
    // Stage 1 gives "Lv1"; 0 or anything above kStageCount keeps the configured name.
    if (stage >= 1 && stage <= keys::kStageCount) NameLv = "Lv" + std::to_string(stage);
    startSequence(CanTrowon());
}

Sequence Loading::CanTrowon() {
    co_await waitSeconds(3);
    scenes().load(NameLv);
}

} // namespace rd
