// A link opened from the desktop game: the opener runs apart from the game and, once it ends, is
// collected, so none stays behind as a zombie however long the game keeps running.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/hosts/desktop/desktop_services.hpp"

namespace rd {
namespace {

namespace fs = std::filesystem;

struct Children {
    int running = 0;
    int zombies = 0; ///< ended and not collected
};

Children children() {
    Children found;
    for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
        std::ifstream stat(e.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "pid (name) S ppid …": the name may hold spaces, so read after its closing bracket.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        long ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &ppid) != 2 || ppid != getpid()) continue;
        ++(state == 'Z' ? found.zombies : found.running);
    }
    return found;
}

TEST(LinkOpener, AnOpenerThatEndedIsCollected) {
    const fs::path folder = fs::temp_directory_path() / ("rd_opener_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path marker = folder / "opened";
    {
        std::ofstream opener(folder / "xdg-open");
        opener << "#!/bin/sh\necho \"$1\" >> '" << marker.string() << "'\n";
    }
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);

    DesktopServices services(false);
    services.openUrl("https://example.org/ringdive");
    services.openUrl("https://example.org/ringdive-2");

    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(10);
    while ((!fs::exists(marker) || children().running > 0) && steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(10));
    ASSERT_TRUE(fs::exists(marker)) << "the opener never ran";
    ASSERT_EQ(children().running, 0) << "the openers never ended";
    // Ended openers are collected within moments; an uncollected one stays a zombie for good.
    while (children().zombies > 0 && steady_clock::now() < deadline) std::this_thread::sleep_for(milliseconds(20));
    EXPECT_EQ(children().zombies, 0);
    EXPECT_EQ(services.opened.size(), 2u);

    setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(folder);
}

} // namespace
} // namespace rd
