/*
 * Turns the frame times given to frame() into a scale. Each call judges the median of recent times
 * first, which can lower the scale or undo a trial; only when it does neither do the streaks that
 * raise it count. Both paths go through changeTo(), so a new scale is judged by its own frames
 * alone.
 */
#include "platform/hosts/drawing/dynamic_resolution.hpp"

#include <algorithm>
#include <cmath>

namespace rd {

DynamicResolution::DynamicResolution(Tuning tuning) : m_tuning(tuning), m_probeWait(tuning.probeFrames) {}

void DynamicResolution::reset() {
    m_scale = 1.0f;
    m_recent.clear();
    m_room = m_onBudget = 0;
    m_probeWait = m_tuning.probeFrames;
    m_sinceRaise = -1;
}

void DynamicResolution::changeTo(float scale) {
    m_scale = scale;
    m_recent.clear();
    m_room = m_onBudget = 0;
}

float DynamicResolution::frame(double seconds) {
    const double budget = m_tuning.budget;
    // With a window of 8, from the 17th frame on a slow median lowers the scale instead of undoing
    // the trial.
    if (m_sinceRaise >= 0 && ++m_sinceRaise > 2 * m_tuning.window) {
        // The trial step held: the next trial may come as soon as the first.
        m_sinceRaise = -1;
        m_probeWait = m_tuning.probeFrames;
    }
    m_recent.push_back(seconds);
    if (static_cast<int>(m_recent.size()) > m_tuning.window) m_recent.erase(m_recent.begin());
    if (static_cast<int>(m_recent.size()) == m_tuning.window) {
        std::vector<double> sorted = m_recent;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        // The upper middle of an even window: with 8 frames, four over the budget are enough.
        const double median = sorted[sorted.size() / 2];
        if (median > budget && m_sinceRaise >= 0) {
            // A trial step up that did not hold: back, and twice as long before the next.
            m_probeWait = std::min(m_probeWait * 2, m_tuning.longestProbe);
            m_sinceRaise = -1;
            changeTo(m_beforeTrial);
            return m_scale;
        }
        if (median > budget && m_scale > m_tuning.lowest) {
            // A 20 ms median on a 16.7 ms budget gives sqrt(15 / 20), about 0.87; 40 ms gives
            // 0.61, which deepestStep holds at 0.75.
            const auto fits = static_cast<float>(std::sqrt(m_tuning.aim * budget / median));
            changeTo(std::max(m_tuning.lowest, m_scale * std::max(m_tuning.deepestStep, fits)));
            return m_scale;
        }
    }
    if (m_scale >= 1.0f) return m_scale;
    // Squared, as width and height both grow: at 1.1, room means under 13.8 ms of 16.7.
    const double step = static_cast<double>(m_tuning.raiseStep) * m_tuning.raiseStep;
    m_room = seconds * step < budget ? m_room + 1 : 0;
    m_onBudget = seconds <= budget ? m_onBudget + 1 : 0;
    if (m_room >= m_tuning.roomFrames) {
        changeTo(std::min(1.0f, m_scale * m_tuning.raiseStep));
    } else if (m_onBudget >= m_probeWait) {
        m_beforeTrial = m_scale;
        changeTo(std::min(1.0f, m_scale * m_tuning.raiseStep));
        m_sinceRaise = 0;
    }
    return m_scale;
}

} // namespace rd
