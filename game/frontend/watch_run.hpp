#pragma once
// WatchRun: the watching screen ("Watching a run"), opened by a run's link. The run plays behind it in
// an engine of its own (the program's, through the run desk); this shows its stage and rings so far,
// and once it has played to its finish, its rings and the way to watch it again. RACE IT leaves for the
// map with the run waiting as the ghost of its stage, which starts as any stage does (open, or asking
// for its stars); MENU leaves it.

#include <string_view>

#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class WatchRun : public Behaviour {
public:
    static constexpr std::string_view kClassName = "WatchRun";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<WatchRun>& c);

    Ref<Text> Line;          ///< "Stage 4 · 12 rings", as the run plays (scene data)
    Ref<Object> Finished;    ///< shown once the run has played to its finish (scene data)
    Ref<Text> FinishedText;  ///< "Finished with 63 rings" (scene data)

    void onStart() override;
    void onUpdate() override;

    void RaceIt();
    void Again();
    void Leave();

private:
    void follow();
};

} // namespace rd
