#pragma once
// Loading: the stage loading screen. It turns the stage number chosen on the map into the stage's scene
// and loads it after a short wait.

#include <string>
#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class Loading : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Loading";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<Loading>& c);

    /// The scene to load: the chosen stage's, else as configured.
    std::string NameLv;

    void onStart() override;

    Sequence CanTrowon();
};

} // namespace rd
