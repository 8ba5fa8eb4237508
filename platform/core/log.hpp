#pragma once
// The game's log: one line per call, handed to every attached sink in the order they were added.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    /// Writes one line (without a trailing newline). Game thread only.
    void write(std::string_view line) {
        for (auto& sink : m_sinks) sink(line);
    }
    /// Attaches a sink; sinks live as long as the log.
    void addSink(Sink sink) { m_sinks.push_back(std::move(sink)); }

private:
    std::vector<Sink> m_sinks;
};

} // namespace rd
