#include "platform/hosts/core/frame_pacer.hpp"

#include <algorithm>

namespace rd {

namespace {
constexpr double kSlot = 1.0 / FramePacer::kRate;
constexpr double kEarly = kSlot / 4;
} // namespace

std::optional<double> FramePacer::due(double now) {
    if (!m_started) {
        m_started = true;
        m_last = now;
        m_next = now + kSlot;
        return kSlot;
    }
    if (now < m_next - kEarly) return std::nullopt;
    const double dt = std::clamp(now - m_last, 0.0, kLongestFrame);
    m_last = now;
    // Slots follow each other exactly, so frames average 60 a second; a frame more than a slot late
    // starts the schedule again.
    m_next = now > m_next + kSlot ? now + kSlot : m_next + kSlot;
    return dt;
}

void FramePacer::restart() { m_started = false; }

} // namespace rd
