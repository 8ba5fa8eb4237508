#pragma once
// The game's log: one line per call, handed to every attached sink in the order they were added. A
// line is a warning unless written as Info (what merely happened: an ad event, a load done); a sink
// on a console takes warnings only, a trace takes everything.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rd {

enum class LogLevel { Info, Warning };

class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    /// Writes one line (without a trailing newline). Game thread only.
    void write(std::string_view line, LogLevel level = LogLevel::Warning) {
        for (auto& [sink, least] : m_sinks)
            if (level >= least) sink(line);
    }
    /// Attaches a sink for the lines of at least `least`; sinks live as long as the log.
    void addSink(Sink sink, LogLevel least = LogLevel::Info) { m_sinks.emplace_back(std::move(sink), least); }

private:
    std::vector<std::pair<Sink, LogLevel>> m_sinks;
};

} // namespace rd
