// A second window game on a store in use says so in a window of its own, and on stderr, and leaves
// the store alone: the test holds the store's lock as the first game does, starts the game on a
// virtual screen, looks at the notice (its title, its picture) and closes it each way a player can.
// With no display at all, stderr alone tells it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/render/gl/frame_painter.hpp"
#include "platform/store/store_lock.hpp"

namespace rd {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 720, kHeight = 320; // the notice window's size
constexpr const char* kTitle = "Ringdive is already running";

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Every file of a folder with its bytes.
std::map<std::string, std::string> folder(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = readAll(e.path());
    return files;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

Picture readPpm(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int depth = 0;
    Picture p;
    in >> magic >> p.width >> p.height >> depth;
    in.get();
    if (magic != "P6" || p.width <= 0 || p.height <= 0) return {};
    p.rgb.resize(static_cast<std::size_t>(p.width) * p.height * 3);
    in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size()));
    return in ? p : Picture{};
}

class StoreInUseNotice : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("rd_notice_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "progress");
        fs::create_directories(m_dir / "out");
        m_store = m_dir / "progress" / "progress.store";
        // Not a store the game could read: had it opened it, it would have moved it aside as damaged.
        std::ofstream(m_store, std::ios::binary) << "the first game's progress";
        ASSERT_EQ(m_lock.take(m_store), StoreLock::Outcome::Held) << m_lock.error();
        m_before = folder(m_dir / "progress");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(m_dir);
    }

    /// The game on the store, its stderr in out/NAME.err; `then` is run beside it (under the virtual
    /// screen when `display`). Returns the shell's report: "TOOL GAME" exit statuses.
    std::string run(const std::string& name, const std::string& then, bool display) {
        const fs::path out = m_dir / "out";
        std::ostringstream game;
        game << "env ALSOFT_DRIVERS=null timeout 60 " << RD_BINARY_DIR << "/ringdive --mute --store " << m_store << " 2> "
             << (out / (name + ".err"));
        std::ostringstream inner;
        if (then.empty())
            inner << game.str() << "; echo \"0 $?\"";
        else
            inner << game.str() << " & game=$!; " << then << "; tool=$?; wait $game; echo \"$tool $?\"";
        const fs::path script = out / (name + ".sh");
        std::ofstream(script) << inner.str() << "\n";
        std::ostringstream cmd;
        if (display)
            cmd << "xvfb-run -a -s '-screen 0 1280x720x24' sh " << script;
        else
            cmd << "env -u DISPLAY -u WAYLAND_DISPLAY sh " << script;
        cmd << " > " << (out / (name + ".status")) << " 2> " << (out / (name + ".log"));
        std::system(cmd.str().c_str());
        std::string status = readAll(out / (name + ".status"));
        while (!status.empty() && status.back() == '\n') status.pop_back();
        return status;
    }

    void expectRefusedAndUntouched(const std::string& name) {
        const std::string err = readAll(m_dir / "out" / (name + ".err"));
        EXPECT_NE(err.find("Ringdive is already running with this progress (" + m_store.string() + "); close that game first"),
                  std::string::npos)
            << err;
        EXPECT_EQ(folder(m_dir / "progress"), m_before) << "the store's folder changed";
    }

    fs::path m_dir, m_store;
    StoreLock m_lock;
    std::map<std::string, std::string> m_before;
};

TEST_F(StoreInUseNotice, TheWindowSaysSoAndClosesByItsButtonEnterEscapeOrTheWindowsClose) {
    const auto [min, max] = gl::noticeButtonBox(glm::vec2(kWidth, kHeight));
    const glm::ivec2 button = glm::ivec2(glm::round((min + max) * 0.5f));
    struct Case {
        const char* name;
        std::string action;
        bool pressOffFirst = false; ///< a click away from the button first, which must leave the notice open
    };
    const std::string onButton = "click " + std::to_string(button.x) + " " + std::to_string(button.y);
    const std::vector<Case> cases = {
        {"button", onButton},
        {"enter", "key Return"},
        {"escape", "key Escape"},
        {"close", "close"},
        {"off_then_button", onButton, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path shot = m_dir / "out" / (std::string(c.name) + ".ppm");
        const std::string xNotice = std::string(RD_BINARY_DIR) + "/x_notice '" + kTitle + "' " + shot.string() + " ";
        std::string tool = xNotice + c.action;
        if (c.pressOffFirst) tool = xNotice + "click 20 20 && sleep 1 && kill -0 $game && " + tool;
        // The tool finds the window by its title, so the notice showed when it succeeds; the game then
        // ends by the player's hand, well before its minute runs out (exit 124).
        EXPECT_EQ(run(c.name, tool, true), "0 1") << readAll(m_dir / "out" / (std::string(c.name) + ".log"));
        expectRefusedAndUntouched(c.name);
        const Picture pic = readPpm(shot);
        ASSERT_EQ(pic.width, kWidth);
        ASSERT_EQ(pic.height, kHeight);
        // The button's gold face, the dark ground around it, and light words above it.
        const unsigned char* face = pic.at(static_cast<int>(min.x) + 6, button.y);
        EXPECT_TRUE(face[0] > 200 && face[1] > 150 && face[2] < 100) << int(face[0]) << " " << int(face[1]) << " " << int(face[2]);
        const unsigned char* ground = pic.at(10, kHeight - 10);
        EXPECT_TRUE(ground[0] < 40 && ground[1] < 40 && ground[2] < 60);
        int light = 0;
        for (int y = 20; y < static_cast<int>(min.y) - 10; ++y)
            for (int x = 0; x < kWidth; ++x) light += pic.at(x, y)[0] > 200 && pic.at(x, y)[2] > 200;
        EXPECT_GT(light, 500) << "no words in the notice";
    }
}

TEST_F(StoreInUseNotice, WithoutADisplayStderrAloneTellsIt) {
    EXPECT_EQ(run("headless", "", false), "0 1");
    expectRefusedAndUntouched("headless");
}

} // namespace
} // namespace rd
