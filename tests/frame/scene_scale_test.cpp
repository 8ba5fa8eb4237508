// The world drawn smaller than the window (dynamic resolution) in a real window on a virtual screen:
// the interface stays at the window's pixels whatever size the world is drawn at.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/widgets.hpp"
#include "tests/frame/game_window.hpp"

namespace rd {
namespace {

TEST(SceneScale, TheWorldIsDrawnSmallerAndTheInterfaceStaysAtTheWindowsPixels) {
    test::GameWindow gameWindow;
    ASSERT_TRUE(gameWindow.ok());
    DesktopHost& host = gameWindow.host();
    ASSERT_TRUE(host.core().start("Lv1"));
    for (int i = 0; i < 60; ++i) host.step();
    EXPECT_EQ(host.sceneScale(), 1.0f) << "a fixed step draws at the full size unless asked";

    const glm::ivec2 window = host.framebufferSize();
    gl::FramePainter& painter = host.painter();
    auto picture = [&](float scale) {
        gl::FrameInfo info;
        info.sceneScale = scale;
        painter.draw(host.core().engine(), window, info);
        return painter.readPixels(window);
    };
    const std::vector<uint8_t> full = picture(1.0f), half = picture(0.5f);
    EXPECT_EQ(painter.scene().lastSize(), window / 2);

    // Pure white pixels of the white labels are the labels' own, whatever lies under them: the same
    // ones in both pictures. Drawn smaller and stretched, the labels would blur and lose them.
    auto white = [&](const std::vector<uint8_t>& px, int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * window.x + x) * 4;
        return px[at] == 255 && px[at + 1] == 255 && px[at + 2] == 255;
    };
    long labelPixels = 0, differ = 0;
    for (const UiNode& n : painter.layout().nodes()) {
        if (!n.text || n.text->text().empty() || n.text->color != glm::vec4(1.0f)) continue;
        const glm::ivec2 lo = glm::clamp(glm::ivec2(glm::min(n.min, n.max)), glm::ivec2(0), window - 1);
        const glm::ivec2 hi = glm::clamp(glm::ivec2(glm::max(n.min, n.max)), glm::ivec2(0), window - 1);
        for (int y = lo.y; y <= hi.y; ++y)
            for (int x = lo.x; x <= hi.x; ++x) {
                labelPixels += white(full, x, y);
                differ += white(full, x, y) != white(half, x, y);
            }
    }
    EXPECT_GT(labelPixels, 500) << "the stage's white labels are on screen";
    EXPECT_EQ(differ, 0);
    // And the world did change: drawn at a quarter of the pixels, it is softer.
    long changed = 0;
    for (std::size_t i = 0; i < full.size(); i += 4) changed += full[i] != half[i] || full[i + 1] != half[i + 1];
    EXPECT_GT(changed, static_cast<long>(full.size() / 4 / 10));
}

} // namespace
} // namespace rd
