#pragma once
// Interface components: anchored rectangles with text, images, fills, buttons and scroll bars. The
// headless host keeps them as state; the drawing hosts lay them out and draw them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace rd {

/// Where an interface element sits on the screen: anchors are fractions of the parent rectangle
/// (0,0 bottom left .. 1,1 top right); offsets are in reference pixels of a 1920x1080 landscape canvas,
/// which the drawing hosts scale to the window.
class UiRect : public Component {
public:
    static constexpr std::string_view kClassName = "UiRect";
    std::string_view className() const override { return "UiRect"; }
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 offsetMin{-50.0f};
    glm::vec2 offsetMax{50.0f};
    /// On the root of an interface tree: trees with a higher order are drawn over those with a lower
    /// one, whatever scene made them (a panel kept across scenes over each screen); equal orders keep
    /// the order the trees were made in.
    int32_t sortOrder = 0;
};

class Text : public Component {
public:
    static constexpr std::string_view kClassName = "Text";
    std::string_view className() const override { return "Text"; }
    const std::string& text() const { return m_text; }
    /// Shows a text; reported when it differs from what was shown.
    void setText(std::string_view text) {
        if (m_text == text) return;
        m_text = std::string(text);
        engine().observer().textSet(object(), m_text);
    }
    /// Scene data sets the starting text without reporting it.
    void initText(std::string text) { m_text = std::move(text); }
    glm::vec4 color{1.0f};
    float fontSize = 48.0f; ///< reference pixels
    std::string align = "center";

private:
    std::string m_text;
};

enum class FillMethod { Horizontal, Vertical, Radial };

class FilledImage : public Component {
public:
    static constexpr std::string_view kClassName = "FilledImage";
    std::string_view className() const override { return "FilledImage"; }
    float fillAmount() const { return m_fill; }
    void setFillAmount(float amount) {
        amount = amount < 0 ? 0 : (amount > 1 ? 1 : amount);
        if (m_fill == amount) return;
        m_fill = amount;
        engine().observer().fillSet(object(), m_fill);
    }
    void initFill(float amount) { m_fill = amount; }
    FillMethod method = FillMethod::Horizontal;
    std::string sprite;
    glm::vec4 color{1.0f};

private:
    float m_fill = 1.0f;
};

class Image : public Component {
public:
    static constexpr std::string_view kClassName = "Image";
    std::string_view className() const override { return "Image"; }
    const std::string& sprite() const { return m_sprite; }
    void setSprite(std::string_view sprite) {
        if (m_sprite == sprite) return;
        m_sprite = std::string(sprite);
        engine().observer().spriteSet(object(), m_sprite);
    }
    void initSprite(std::string sprite) { m_sprite = std::move(sprite); }
    glm::vec4 color{1.0f};

private:
    std::string m_sprite;
};

class Button : public Component {
public:
    static constexpr std::string_view kClassName = "Button";
    std::string_view className() const override { return "Button"; }
    bool interactable() const { return m_interactable; }
    void setInteractable(bool usable) {
        if (m_interactable == usable) return;
        m_interactable = usable;
        engine().observer().buttonInteractable(object(), usable);
    }
    void initInteractable(bool usable) { m_interactable = usable; }
    /// Pressed by the back key (Escape, a browser's back) when it is the topmost such button on screen:
    /// the closing button of a panel, the back button of a screen.
    bool answersBack = false;
    /// Pressed by the pause key (P) when it is the topmost such button on screen: a pause button, and
    /// the resume button of the panel it opens.
    bool answersPause = false;
    /// Where the keyboard's and the pad's focus stops on it among the buttons it can reach: those with
    /// an order come first, lowest first, then the rest in reading order; 0 gives it none. For a screen
    /// whose reading order puts a corner button before the one a player came for.
    int32_t focusOrder = 0;
    /// Actions bound by the scene data, run in order on a press.
    std::vector<std::function<void()>> onClick;
    /// A press (click or tap): runs the bound actions while the button is usable and active.
    bool press() {
        if (!m_interactable || !engine().receives(object())) return false;
        auto actions = onClick; // an action may change the bindings (e.g. by loading a scene)
        for (auto& a : actions) a();
        return true;
    }

private:
    bool m_interactable = true;
};

class ScrollBar : public Component {
public:
    static constexpr std::string_view kClassName = "ScrollBar";
    std::string_view className() const override { return "ScrollBar"; }
    float value = 0.0f; ///< 0..1
    float size = 0.2f;  ///< handle size, 0..1
};

} // namespace rd
