#pragma once
// WaitMark: shows a turning mark while a screen waits for something the player cannot hurry (a start
// that loads on after a few seconds, a results screen that counts before it offers its button), so a
// still screen never reads as a stuck one. The mark turns by a RotateUi of its own; this only shows it
// until `Until` becomes active, and hides it from then on. With no `Until` the mark stays up until the
// screen loads away.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class WaitMark : public Behaviour {
public:
    static constexpr std::string_view kClassName = "WaitMark";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<WaitMark>& c);

    Ref<Object> Mark;  ///< the turning mark (scene data)
    Ref<Object> Until; ///< the object whose showing ends the wait (scene data; none: the screen's end)

    void onStart() override;
    void onLateUpdate() override;

private:
    void follow();
};

} // namespace rd
