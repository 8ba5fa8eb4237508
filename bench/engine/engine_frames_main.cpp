// engine_frames: the engine's frame alone, timed inside the program, so the web engine (this program
// built for node by tools/web-build.sh) and the native one compare without their start-ups. The bot
// plays each stage named on the command line to the results screen, `rounds` times on fresh hosts; the
// fastest round's mean frame is printed as "<stage> <frames> frames <microseconds> us".
// Usage: engine_frames ROUNDS STAGE...   (bench/node_engine.py runs both builds)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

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
    // Plays the stage once on a fresh host; the seconds its frames took, or a negative time.
    const auto play = [&](const std::string& stage, long& frames) {
        rd::HeadlessOptions options;
        options.fps = 60;
        options.date = rd::LocalDate{2026, 3, 15};
        rd::HeadlessHost host(options, data.scenes(), data.sceneList());
        data.configure(host.core().engine());
        if (!host.core().start(stage)) return -1.0;
        rd::Bot bot;
        const auto start = Clock::now();
        for (frames = 1; frames < kFrameLimit; ++frames) {
            bot.beforeFrame(host);
            host.step();
            if (host.core().engine().scenes().activeName() == "Score") break;
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    // One untimed round of every stage first: a wasm engine compiles its hot code better after a while.
    long frames = 0;
    for (int a = 2; a < argc; ++a)
        if (play(argv[a], frames) < 0) {
            std::fprintf(stderr, "engine_frames: no stage %s\n", argv[a]);
            return 1;
        }
    for (int a = 2; a < argc; ++a) {
        double best = 1e30;
        for (int r = 0; r < rounds; ++r) best = std::min(best, play(argv[a], frames));
        std::printf("%s %ld frames %.3f us\n", argv[a], frames, best / static_cast<double>(frames) * 1e6);
    }
    return 0;
}
