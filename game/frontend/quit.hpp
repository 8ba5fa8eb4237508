#pragma once
// Quit: the quit button. It records the day its screen opened as the day of the last visit, then ends
// the application.

#include <cstdint>
#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class Quit : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Quit";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<Quit>& c);

    int32_t DayNow = 0; ///< day of the month (1..31) when the screen started

    void onStart() override;

    void QuitOn();
};

} // namespace rd
