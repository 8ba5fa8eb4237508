#pragma once
// SHOP: the skin shop. One skin at a time is on show on a turning preview model; a skin not owned shows
// the lock, its price and the buy panel, an owned one the use panel. Buying spends rings from the ring
// bank; using records the skin every stage's character then wears. The skin on show is the class-wide
// NoSkin, set by the icons (SHOPicon).
//
// The buttons sit in their panels, so the layout offers buying only for a skin not owned and using only
// for an owned one; the actions check it again all the same, because the panels follow a tap only at
// the next frame: a second tap on buy must not spend the price twice, and use must never dress the
// character in a skin that was not bought.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/assets.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

class Engine;

template <class T>
class ClassBuilder;

class SHOP : public Behaviour {
public:
    static constexpr std::string_view kClassName = "SHOP";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<SHOP>& c);

    /// What every SHOP of one engine shares; it lasts across scene loads.
    struct Shared {
        /// The skin on show, 1 to 16: set by the icons (SHOPicon), back to 1 on every visit of the shop.
        int32_t NoSkin = 1;
    };
    static Shared& shared(Engine& engine);

    /// Price in rings of skin 1..16; 0 for skin 1, which is free, and for any other number.
    static int32_t priceOf(int32_t skin);

    int32_t NoSkinSelect = 0;          ///< scene data only
    std::vector<TextureAsset> Texture; ///< the skins; skin N is element N-1
    Ref<Object> rend;                  ///< the preview model; its material's main texture shows the skin on show
    Ref<Object> Lock;                  ///< the lock over a skin not owned
    Ref<Object> BuyPanel;              ///< holds the buy button
    Ref<Object> USEPanel;              ///< holds the use button
    int32_t Harga = 0;                 ///< the price of the not-owned skin last shown
    Ref<Text> HargaText;               ///< shows Harga
    std::string ItemPrefab;            ///< the ownership key of the not-owned skin last shown
    Ref<Text> RingText;                ///< shows Ring
    int32_t Ring = 0;                  ///< the ring bank, read when the screen starts
    Ref<Object> NotEnogh;              ///< the notice that the bank holds too few rings
    Ref<Object> JipeBig;               ///< the worn marker on the preview
    SoundClip Oksound;                 ///< played on buying and using

    void onStart() override;
    void onUpdate() override;

    /// The buy button: spends the price of the skin on show when the bank holds more than it.
    void SelectBuySave();
    /// The use button: the skin on show becomes the one worn.
    void SelectUSESave();

    Sequence NotENOGHON();

private:
    void showSkin(int32_t skin);
    void offerBuy(bool notOwned);
    void play();
};

} // namespace rd
