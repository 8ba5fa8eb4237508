#pragma once
// StarTargets: the results screen's stars read as goals. Beside each star it shows the rings that star
// asked for, and when a star was missed, how many more rings it needed ("5 more for ★"). The thresholds
// are the ones the stage just played judged its stars by (the controller hands them over with its ring
// counter); the stars and rings are the ones the stage left in the store. Started without a stage
// played first, it has no thresholds to show and hides its labels.

#include <string>
#include <string_view>

#include "platform/core/behaviour.hpp"
#include "platform/ui/widgets.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class StarTargets : public Behaviour {
public:
    static constexpr std::string_view kClassName = "StarTargets";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<StarTargets>& c);

    Ref<Text> Label1; ///< the first star's threshold (scene data)
    Ref<Text> Label2;
    Ref<Text> Label3;
    Ref<Text> Missing; ///< the rings the next star still needed; hidden with three stars

    void onStart() override;

    /// The line for a run that counted `rings` and earned `stars` against these thresholds; empty when
    /// every star was earned.
    static std::string missingLine(int32_t rings, int32_t stars, const int32_t (&thresholds)[3]);
};

} // namespace rd
