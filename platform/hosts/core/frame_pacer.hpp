#pragma once
// FramePacer: at most 60 game frames a second on any display. Some of the game's rules count frames
// (the wheel's run-down, the results screen's count), so a 90, 120 or 144 Hz display must not make
// them faster. A frame is due once its slot on a 60-a-second schedule has come, give or take a
// quarter of a slot so a display at 60 Hz with some jitter still runs every refresh; a display faster
// than 60 Hz skips the refreshes between slots. After a hitch the schedule starts again from now
// rather than running the missed frames in a burst.

#include <optional>

namespace rd {

class FramePacer {
public:
    static constexpr double kRate = 60.0;           ///< game frames a second, at most
    static constexpr double kLongestFrame = 0.1;    ///< real seconds; a longer hitch counts as this much

    /// The real seconds since the last game frame when one is due at `now`, else nothing.
    std::optional<double> due(double now);
    /// The next frame is due at once and counts as one slot long (after a pause).
    void restart();
    /// When the next frame is due; before the first frame, minus infinity.
    double nextDue() const { return m_next; }

private:
    bool m_started = false;
    double m_last = 0, m_next = -1e300;
};

} // namespace rd
