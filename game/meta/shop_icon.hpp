#pragma once
// SHOPicon: one skin's icon in the shop. Tapping it puts its skin on show; its marker shows while its
// skin is the one worn.

#include <cstdint>
#include <string_view>

#include "platform/core/assets.hpp"
#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class SHOPicon : public Behaviour {
public:
    static constexpr std::string_view kClassName = "SHOPicon";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<SHOPicon>& c);

    int32_t NomerSelect = 1; ///< the skin of this icon, 1 to 16
    Ref<Object> Jipe;        ///< the worn marker on this icon
    SoundClip Oksound;       ///< played when the icon is tapped

    void onStart() override;
    void onUpdate() override;

    /// The icon: puts its skin on show.
    void Select();

private:
    void markWorn();
};

} // namespace rd
