#pragma once
// Renderer and ParticleSystem: what an object looks like. The headless host keeps them as state; the
// drawing hosts read them every frame.

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace rd {

struct Material {
    std::string mainTexture;          ///< texture asset name; empty: plain colour
    glm::vec4 color{1.0f};            ///< RGBA, 0..1
    glm::vec2 textureOffset{0.0f};    ///< UV offset; textures repeat
    glm::vec2 textureScale{1.0f};     ///< UV repeat count
};

class Renderer : public Component {
public:
    static constexpr std::string_view kClassName = "Renderer";
    std::string_view className() const override { return "Renderer"; }

    std::string mesh; ///< mesh asset name
    Material& material() { return m_material; }
    const Material& material() const { return m_material; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) {
        if (m_enabled == on) return;
        m_enabled = on;
        engine().observer().rendererChanged(object());
    }
    /// Sets the starting state while a scene is built; not reported.
    void initEnabled(bool on) { m_enabled = on; }
    void setMainTexture(std::string texture) {
        m_material.mainTexture = std::move(texture);
        engine().observer().rendererChanged(object());
    }
    void setColor(glm::vec4 color) {
        m_material.color = color;
        engine().observer().rendererChanged(object());
    }
    /// Offsets are set every frame by scrolling surfaces, so they are not reported.
    void setTextureOffset(glm::vec2 offset) { m_material.textureOffset = offset; }

private:
    Material m_material;
    bool m_enabled = true;
};

class ParticleSystem : public Component {
public:
    static constexpr std::string_view kClassName = "ParticleSystem";
    std::string_view className() const override { return "ParticleSystem"; }

    std::string effect = "splash"; ///< which effect the drawing host makes
    float duration = 1.0f;         ///< seconds one play lasts
    bool playOnAwake = false;
    bool destroyWhenDone = false;  ///< the object goes when a play ends (one-off pickup effects)

    void awake() override {
        if (playOnAwake) play();
    }

    void play() {
        m_remaining = duration;
        ++m_plays;
        engine().observer().particlesPlayed(object());
    }
    void stop() { m_remaining = 0; }
    bool isPlaying() const { return m_remaining > 0; }
    int plays() const { return m_plays; }
    /// Seconds since the current play began (drawing hosts animate from it).
    float age() const { return duration - m_remaining; }
    void tick(double dt) override {
        if (m_remaining <= 0) return;
        m_remaining -= static_cast<float>(dt);
        if (m_remaining <= 0 && destroyWhenDone) engine().destroy(object());
    }

private:
    float m_remaining = 0;
    int m_plays = 0;
};

} // namespace rd
