#pragma once
// KlickLoad: a button that loads a configured scene.

#include <string>
#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class KlickLoad : public Behaviour {
public:
    static constexpr std::string_view kClassName = "KlickLoad";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<KlickLoad>& c);

    /// The scene LoadMyScene loads (scene data).
    std::string NamaLv;

    void LoadMyScene();
};

} // namespace rd
