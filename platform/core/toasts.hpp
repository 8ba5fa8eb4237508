#pragma once
// Toasts: short lines the player must see whatever the screen shows (progress that cannot be saved, a
// damaged store, a file refused), one at a time over every scene. Each stays about three seconds and
// fades out; lines that come while one shows wait their turn. Timed in real seconds, so a slow motion
// does not stretch them, and started only at the start of a frame, so a headless run reports each in
// the same frame every time.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace rd {

class Toasts {
public:
    static constexpr double kShowSeconds = 3.0; ///< on screen, the fades included
    static constexpr double kFadeInSeconds = 0.2;
    static constexpr double kFadeOutSeconds = 0.6;
    /// Lines kept waiting; a burst beyond this drops its oldest waiting lines, not the newest news.
    static constexpr std::size_t kMostWaiting = 3;

    /// Queues a line. A line already showing or waiting is not queued again.
    void show(std::string text) {
        if (text.empty() || (m_showing && m_text == text)) return;
        for (const std::string& w : m_waiting)
            if (w == text) return;
        if (m_waiting.size() >= kMostWaiting) m_waiting.pop_front();
        m_waiting.push_back(std::move(text));
    }

    /// At the start of a frame, real time `now`: ends the line whose time is up and starts the next one
    /// waiting. Returns the line that started now (valid until the next call), else nullptr.
    const std::string* advance(double now) {
        if (m_showing && now - m_since >= kShowSeconds) m_showing = false;
        if (m_showing || m_waiting.empty()) return nullptr;
        m_text = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_since = now;
        m_showing = true;
        return &m_text;
    }

    struct Shown {
        std::string_view text;
        float opacity = 1.0f; ///< 0..1, lower while fading in or out
    };
    /// The line on screen at real time `now`, if any.
    std::optional<Shown> current(double now) const {
        if (!m_showing) return std::nullopt;
        const double age = now - m_since;
        if (age < 0 || age >= kShowSeconds) return std::nullopt;
        double opacity = 1.0;
        if (age < kFadeInSeconds) opacity = age / kFadeInSeconds;
        else if (age > kShowSeconds - kFadeOutSeconds) opacity = (kShowSeconds - age) / kFadeOutSeconds;
        return Shown{m_text, static_cast<float>(opacity)};
    }

    /// Lines waiting behind the one showing.
    std::size_t waiting() const { return m_waiting.size(); }

private:
    std::deque<std::string> m_waiting;
    std::string m_text;
    double m_since = 0;
    bool m_showing = false;
};

} // namespace rd
