#pragma once
// LoadInTime: loads a configured scene a configured number of seconds after its own scene starts.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class LoadInTime : public Behaviour {
public:
    static constexpr std::string_view kClassName = "LoadInTime";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<LoadInTime>& c);

    /// The scene loaded once Time has passed (scene data).
    std::string NamaLevel = "Menu";
    int32_t Time = 3; ///< whole seconds of game time

    void onStart() override;

    Sequence Tunggu();
};

} // namespace rd
