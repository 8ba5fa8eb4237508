#pragma once
// SetFristRun: records that the first run is over, so the start button goes to the map and the daily
// bonus can be offered.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class SetFristRun : public Behaviour {
public:
    static constexpr std::string_view kClassName = "SetFristRun";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<SetFristRun>& c);

    void SetFrist();
};

} // namespace rd
