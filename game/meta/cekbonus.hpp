#pragma once
// Cekbonus: the daily check on the screen shown while the game starts up. It counts the visit and,
// 8 seconds later, sends a returning player to the bonus screen on a later day of the month, everyone
// else to the menu.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class Cekbonus : public Behaviour {
public:
    static constexpr std::string_view kClassName = "Cekbonus";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<Cekbonus>& c);

    int32_t DayNow = 0;     ///< today's day of the month, taken when the screen starts
    int32_t DaySave = 0;    ///< the day of the last recorded visit
    int32_t AllDaySave = 0; ///< visits of this screen, this one included once it has started

    void onStart() override;

    Sequence LoadGame();
    Sequence LoadBONUS();

    /// The screen the check sends the player to once its wait is over, "Bonus" or "Menu"; empty until
    /// its screen has started.
    const std::string& next() const { return m_next; }

private:
    std::string m_next;
};

} // namespace rd
