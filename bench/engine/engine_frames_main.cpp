// engine_frames: the engine's frame alone, timed inside the program, so the web engine (this program
// built for node by tools/web-build.sh) and the native one compare without their start-ups. The bot
// plays each stage named on the command line to the results screen, `rounds` times on fresh hosts; the
// fastest round's mean frame is printed as "<stage> <frames> frames <microseconds> us", followed by
// "results <microseconds> us": the fastest round's last frame alone, which loads the results scene (part
// of the mean, and on the shortest stage a large part of the web engine's).
// Usage: engine_frames ROUNDS STAGE...   (bench/node_engine.py runs both builds)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/run_lib/bot.hpp"
#include "apps/run_lib/game_data.hpp"
#include "platform/hosts/headless/headless_host.hpp"

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    if (argc < 3) {
        std::fprintf(stderr, "usage: engine_frames ROUNDS STAGE...\n");
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    rd::GameData data;
    std::string error;
    if (!data.load(rd::GameData::builtInFolder(), error)) {
        std::fprintf(stderr, "engine_frames: %s\n", error.c_str());
        return 1;
    }
    constexpr long kFrameLimit = 120 * 60; // no stage lasts two minutes
    // Plays the stage once on a fresh host; the seconds its frames took, or a negative time, and in
    // `results` the seconds of its frame number `last` (a play is the same every time, so an earlier one
    // says which frame loads the results scene); the clock is read only there, as a read costs the web
    // engine a call out to JavaScript.
    const auto play = [&](const std::string& stage, long& frames, long last, double& results) {
        rd::HeadlessOptions options;
        options.fps = 60;
        options.date = rd::LocalDate{2026, 3, 15};
        rd::HeadlessHost host(options, data.scenes(), data.sceneList());
        data.configure(host.core().engine());
        if (!host.core().start(stage)) return -1.0;
        rd::Bot bot;
        const auto start = Clock::now();
        auto loading = start;
        for (frames = 1; frames < kFrameLimit; ++frames) {
            if (frames == last) loading = Clock::now();
            bot.beforeFrame(host);
            host.step();
            if (host.core().engine().scenes().activeName() == "Score") break;
        }
        const auto end = Clock::now();
        results = std::chrono::duration<double>(end - loading).count();
        return std::chrono::duration<double>(end - start).count();
    };
    // One untimed round of every stage first: a wasm engine compiles its hot code better after a while.
    std::vector<long> lengths(argc);
    long frames = 0;
    double results = 0;
    for (int a = 2; a < argc; ++a)
        if (play(argv[a], lengths[a], 0, results) < 0) {
            std::fprintf(stderr, "engine_frames: no stage %s\n", argv[a]);
            return 1;
        }
    for (int a = 2; a < argc; ++a) {
        double best = 1e30, bestResults = 1e30;
        for (int r = 0; r < rounds; ++r) {
            best = std::min(best, play(argv[a], frames, lengths[a], results));
            bestResults = std::min(bestResults, results);
        }
        std::printf("%s %ld frames %.3f us results %.1f us\n", argv[a], frames, best / static_cast<double>(frames) * 1e6,
                    bestResults * 1e6);
    }
    return 0;
}
