#pragma once
// StoreReports: what the saved-progress store reports (a damaged file, a failed write), gathered from
// whichever thread reports it and handed to the game's log on the game thread, in order.

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"

namespace rd {

class StoreReports {
public:
    /// The store's report callback; any thread.
    void report(std::string_view line) {
        std::lock_guard lock(m_mutex);
        m_lines.emplace_back(line);
    }
    /// Every line so far, oldest first; any thread.
    std::vector<std::string> all() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    /// Writes the lines not yet written to the log; game thread.
    void forward(Log& log) {
        std::vector<std::string> fresh;
        {
            std::lock_guard lock(m_mutex);
            fresh.assign(m_lines.begin() + static_cast<std::ptrdiff_t>(m_forwarded), m_lines.end());
            m_forwarded = m_lines.size();
        }
        for (auto& line : fresh) log.write(line);
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::size_t m_forwarded = 0;
};

} // namespace rd
