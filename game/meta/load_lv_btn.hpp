#pragma once
// LoadLvBTN: a stage button on the map. It shows the stage's best stars as a strip and starts the stage
// when the player's star total is high enough, else opens the must-have panel with the total needed.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class LoadLvBTN : public Behaviour {
public:
    static constexpr std::string_view kClassName = "LoadLvBTN";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<LoadLvBTN>& c);

    int32_t NoLv = 0;             ///< the stage this button starts, 1..19
    std::string StarSave = "Star"; ///< the key of this stage's best stars
    /// The stage's best stars as a strip filled to 0, 1/3, 2/3 or 1 (scene data).
    Ref<FilledImage> StarUI;
    int32_t Allstar = 0;          ///< the star total needed to start the stage
    /// The notice shown when the star total is short of Allstar (scene data).
    Ref<Object> MustHave;
    /// Shows Allstar on that notice (scene data).
    Ref<Text> StarNom;

    void onCreate() override;
    void onStart() override;

    void LoadLEVEL();
};

} // namespace rd
