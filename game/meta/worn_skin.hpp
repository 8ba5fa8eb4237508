#pragma once
// WornSkin: a character outside the stages (the menu's swimmer) dressed in the skin the player wears,
// as the stage dresses its own. The skin list is the scene data's, skin 1 first.

#include <string_view>
#include <vector>

#include "platform/core/assets.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/render/renderer.hpp"

namespace rd {

template <class T>
class ClassBuilder;
class PrefStore;

class WornSkin : public Behaviour {
public:
    static constexpr std::string_view kClassName = "WornSkin";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<WornSkin>& c);

    std::vector<TextureAsset> Texture; ///< skin textures by skin number, 1 first (scene data)
    Ref<Renderer> rend;                ///< the character's mesh (scene data)

    void onStart() override;

    /// Puts the worn skin's texture on the renderer; a skin outside the list keeps its look.
    static void dress(const PrefStore& store, const std::vector<TextureAsset>& skins, Renderer& renderer);
};

} // namespace rd
