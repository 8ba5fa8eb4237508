#pragma once
// TrophyShelf: the trophies screen's cards read as goals before a trophy is won. Each trophy's card
// shows its picture in full colour once the trophy is awarded; until then the picture is a dark
// silhouette and its line names the star total that earns it ("27 ★"), read from the achievements
// table so the card and the award never differ. It only dresses the cards; whether a card's button
// is usable stays Trtophy's.

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class TrophyShelf : public Behaviour {
public:
    static constexpr std::string_view kClassName = "TrophyShelf";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<TrophyShelf>& c);

    Ref<Image> SilverPicture; ///< scene data: each trophy's picture on its card
    Ref<Image> BronzePicture;
    Ref<Image> GoldPicture;
    Ref<Text> SilverGoal; ///< scene data: the line under each picture
    Ref<Text> BronzeGoal;
    Ref<Text> GoldGoal;
    Ref<Object> WonHint;     ///< scene data: shown once a trophy is won (how to look at it)
    Ref<Object> NoneWonHint; ///< scene data: shown before any is (how to win one)
    /// The colour a picture takes while its trophy is locked (scene data; dark, so the shape reads).
    glm::vec4 Silhouette{0.05f, 0.08f, 0.18f, 0.85f};

    void onStart() override;

    /// A locked trophy's line: the star total that earns it.
    static std::string goalLine(int32_t stars);
};

} // namespace rd
