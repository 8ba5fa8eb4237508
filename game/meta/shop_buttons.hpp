#pragma once
// ShopButtons: the shop's buttons say what they will do. The buy button is drawn disabled while the bank
// cannot pay (pressing it still shows the shop's notice, as the shop's rule says) and the use button reads
// "WEARING" for the skin already worn. It only reads SHOP and the store.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class ShopButtons : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ShopButtons";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<ShopButtons>& c);

    Ref<Object> Shop;      ///< the object with the SHOP (scene data)
    Ref<Image> BuyButton;  ///< drawn disabled while the bank cannot pay
    Ref<Text> BuyLabel;
    Ref<Image> UseButton;  ///< drawn done for the skin worn
    Ref<Text> UseLabel;
    glm::vec4 DisabledColor{0.45f, 0.5f, 0.58f, 1.0f};

    void onStart() override;
    void onLateUpdate() override;

private:
    glm::vec4 m_buyColor{1.0f}, m_useColor{1.0f};
    std::string m_useWords;
};

} // namespace rd
