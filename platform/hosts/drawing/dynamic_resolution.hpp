#pragma once
// DynamicResolution: the share of the window's width and height the 3D scene is drawn at, so a slow
// device keeps its frame rate with a softer world instead of dropping frames (the interface is always
// drawn at the window's full size). Fed the time of each frame, it lowers the scale when most of the
// last frames ran over the budget and raises it a step when frames show room for it, with a band in
// between where it holds, so it settles rather than swinging:
//
//   lower   the median of the last `window` frames over the budget: the scale falls by the square
//           root of `aim` times the budget over the median (the scene's cost goes with its pixels),
//           at most `deepestStep` at once, never under `lowest`
//   raise   `roomFrames` frames in a row that would stay under the budget even a step up; or, on a
//           host that cannot tell room (a browser sees only its frames' pace), `probeFrames` frames
//           in a row on budget: a step up as a trial, back to where it was when the trial runs over,
//           and the wait doubled each time a trial fails
//
// Pure arithmetic on the times given, so it is tested without a window.

#include <cstddef>
#include <vector>

namespace rd {

class DynamicResolution {
public:
    struct Tuning {
        double budget = 1.0 / 60.0; ///< seconds a frame may take
        float lowest = 0.4f; ///< a 1920x1080 window's world at 768x432: soft, but sixty frames on a weak GPU
        double aim = 0.9; ///< of the budget, where a lowering aims: under it, not on its edge
        int window = 8;
        float deepestStep = 0.75f; ///< the most one lowering takes off, as a factor
        float raiseStep = 1.1f;
        int roomFrames = 30;
        int probeFrames = 180;
        int longestProbe = 180 * 16;
    };

    DynamicResolution() : DynamicResolution(Tuning{}) {}
    explicit DynamicResolution(Tuning tuning);

    /// After a frame drawn at scale() that took `seconds`: the scale of the next frame.
    float frame(double seconds);
    float scale() const { return m_scale; }
    /// Back to the full size, with nothing learnt (turned off, or back on).
    void reset();

private:
    void changeTo(float scale);

    Tuning m_tuning;
    float m_scale = 1.0f;
    std::vector<double> m_recent; ///< frames since the last change, up to the window's
    int m_room = 0;               ///< frames in a row with room for a step up
    int m_onBudget = 0;           ///< frames in a row on budget
    int m_probeWait = 0;          ///< frames on budget before the next trial step up
    int m_sinceRaise = -1;        ///< frames since a step up, while it is on trial; -1: none on trial
    float m_beforeTrial = 1.0f;   ///< the scale a trial step up came from
};

} // namespace rd
