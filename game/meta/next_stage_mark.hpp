#pragma once
// NextStageMark: on the stage map, the badge that marks the stage to play next: the first stage whose
// button is open (the star total reaches what it needs) and that has no star yet. It is found from the
// stage buttons and the saved star keys alone, and the badge is hidden once every open stage has a star.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class NextStageMark : public Behaviour {
public:
    static constexpr std::string_view kClassName = "NextStageMark";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<NextStageMark>& c);

    Ref<Object> Mark; ///< the badge, moved onto the next stage's button (scene data)

    void onUpdate() override;
};

} // namespace rd
