#pragma once
// KlickClose: two button actions that hide and show one configured object (panels, mostly).

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class KlickClose : public Behaviour {
public:
    static constexpr std::string_view kClassName = "KlickClose";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<KlickClose>& c);

    /// The object CloseObj hides and OpenObj shows (scene data).
    Ref<Object> OBJ;

    void CloseObj();
    void OpenObj();
};

} // namespace rd
