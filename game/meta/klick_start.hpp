#pragma once
// KlickStart: the start button. When its screen starts it keeps the consecutive-day streak; pressed, it
// records the day the screen opened and starts play: the first-run scene until the first run is over,
// then the usual one.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class KlickStart : public Behaviour {
public:
    static constexpr std::string_view kClassName = "KlickStart";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<KlickStart>& c);

    std::string NamaLv;  ///< loaded while the first run is not over
    std::string NamaLv2; ///< loaded once it is
    int32_t DayNow = 0;  ///< today's day of the month, taken when the screen starts
    int32_t DaySave = 0; ///< the day of the last recorded visit
    int32_t DayCount = 0;

    void onStart() override;

    void LoadMyScene();

private:
    void SaveDay();
};

} // namespace rd
