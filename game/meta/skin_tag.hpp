#pragma once
// SkinTag: the line under a shop icon that says what its skin is to the player: its price, "OWNED" or
// "WEARING". It only reads the store's skin keys and the worn skin; the shop's rules are SHOP's.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class SkinTag : public Behaviour {
public:
    static constexpr std::string_view kClassName = "SkinTag";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<SkinTag>& c);

    int32_t Skin = 1;  ///< the skin of the icon, 1 to 16 (scene data)
    Ref<Text> Tag;     ///< the line under the icon's name (scene data)
    glm::vec4 PriceColor{1.0f, 0.85f, 0.3f, 1.0f};
    glm::vec4 OwnedColor{0.75f, 0.95f, 1.0f, 1.0f};
    glm::vec4 WornColor{0.5f, 1.0f, 0.6f, 1.0f};

    void onUpdate() override;

    /// The tag's words for a skin: "WEARING", "OWNED" or its price.
    static std::string words(int32_t skin, bool owned, bool worn);
};

} // namespace rd
