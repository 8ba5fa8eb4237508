#pragma once
// NextStageMark: on the stage map, the badge that marks the stage to play next: the first stage whose
// button is open (the star total reaches what it needs) and that has no star yet. It is found from the
// stage buttons and the saved star keys alone, and the badge is hidden once every open stage has a star.
// The keyboard's and the pad's focus starts on that stage's button.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

class Button;
template <class T>
class ClassBuilder;

class NextStageMark : public Behaviour {
public:
    static constexpr std::string_view kClassName = "NextStageMark";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<NextStageMark>& c);

    Ref<Object> Mark; ///< the badge, moved onto the next stage's button (scene data)

    void onCreate() override;
    void onUpdate() override;

private:
    Object* nextStage();
    void putFocusOn(Object* next);

    Ref<Button> m_focusFirst;    ///< the marked stage's button, first in the focus order
    int32_t m_focusOrderWas = 0; ///< its order before
};

} // namespace rd
