#pragma once
// ScenePainter: draws the running scene's world: the sky, every enabled renderer of an active object
// (its mesh, main texture, colour and texture offset and scale, lit by a sun and the sky, fading into
// haze with distance; see-through colours after the solid ones, back to front), the clip poses of
// animated objects and the particle effects (as the art book makes them), and the particle systems that are playing. Objects outside the view are
// skipped. GL thread only.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/camera_view.hpp"
#include "platform/render/gl/gl_program.hpp"
#include "platform/render/gl/gpu_assets.hpp"
#include "platform/render/procedural/particle_effects.hpp"

namespace rd {
class Engine;
class Renderer;
class Object;
} // namespace rd

namespace rd::gl {

struct GhostLook;

class ScenePainter {
public:
    explicit ScenePainter(GpuAssets& assets);
    ~ScenePainter();
    ScenePainter(const ScenePainter&) = delete;
    ScenePainter& operator=(const ScenePainter&) = delete;

    bool init(std::string& error);
    /// Clears to the sky and draws the world for a window of `window` pixels (the viewport).
    /// `ghost`: a character of another engine drawn see-through among the see-through. `hidden`: an
    /// opaque picture will cover the whole window, so only the view is found: nothing is drawn or cleared.
    /// `scale` under 1: the world is drawn that much smaller in each direction and stretched over the
    /// window (dynamic resolution); what is drawn after it (the interface) keeps the window's pixels.
    void draw(Engine& engine, glm::ivec2 window, const GhostLook* ghost = nullptr, bool hidden = false,
              float scale = 1.0f);
    /// The size the world was last drawn at, pixels.
    glm::ivec2 lastSize() const { return m_size; }
    /// What the last draw looked from (for tests and the benchmark).
    const CameraView& lastView() const { return m_view; }
    /// Meshes drawn by the last draw, after culling.
    int drawnMeshes() const { return m_drawn; }

private:
    struct Item {
        const Renderer* renderer;
        glm::mat4 model;
        float distance; ///< from the eye to the centre: the order of the see-through
        float nearest;  ///< from the eye to the nearest point of the bounds: the order of the solid
        float farthest; ///< from the eye to the far side of the bounding sphere: whether haze shows
        float wave, phase;
        float stretch;        ///< the model's largest scale along an axis
        float opacity = 1.0f; ///< times the material's (a ghost)
    };
    /// What the mesh shader does for an item (its variant; shader_sources.hpp).
    enum MeshLook : unsigned { kSpecular = 1, kFog = 2, kVertexLit = 4, kVertexHaze = 8, kMeshLooks = 16 };
    /// The frame's light, set in each variant the first time it draws in a frame.
    struct Lights {
        glm::mat4 viewProj{1.0f};
        glm::vec3 sunColor{0.0f}, skyAmbient{0.0f}, groundAmbient{0.0f}, eye{0.0f}, fogColor{0.0f};
        float fogDensity = 0;
    };
    struct Frustum;
    struct SkyTones {
        glm::vec3 clear{0.0f}, horizon{0.0f}, top{0.0f};
        float horizonY = 0.0f; ///< where the level horizon lies on the screen, -1..1 from the bottom
    };
    // The steps of a frame's world, in order.
    SkyTones skyTones(const glm::mat4& viewProj) const;
    /// Fills the solid and see-through lists with what the view sees; true when an opaque face fills the
    /// whole picture (a backdrop), so no sky shows.
    bool gather(Engine& engine, const glm::mat4& viewProj);
    /// The ghost's renderers among the see-through, at its opacity.
    void gatherGhost(const GhostLook& ghost, const glm::mat4& viewProj);
    /// The renderer as drawn this frame, or nothing when it lies outside the view.
    std::optional<Item> cull(const Renderer& r, const Object& o, const Frustum& frustum, double now) const;
    void setLights(const glm::mat4& viewProj, const SkyTones& sky);
    MeshLook lookOf(const Item& item, float shine, const GpuMesh& mesh) const;
    /// Draws with the variant from now on.
    void useMesh(unsigned look);
    void sortItems();
    void drawSolidPass();
    /// `behind`: only where nothing was drawn yet (the far plane, by the depth test).
    void drawSky(glm::vec3 top, glm::vec3 horizon, float horizonY, bool behind);
    void drawClearPass();
    void drawItem(const Item& item);
    void drawParticles(Engine& engine, const glm::mat4& viewProj);
    void drawWorld(Engine& engine, glm::ivec2 size, const GhostLook* ghost, bool hidden);
    /// The smaller picture's framebuffer, made or resized for `size`; false when GL cannot make it.
    bool target(glm::ivec2 size);
    void releaseTarget();

    GpuAssets& m_assets;
    GlProgram m_mesh[kMeshLooks];
    GlProgram m_sky, m_particle, m_stretch;
    GLuint m_targetFbo = 0, m_targetColor = 0, m_targetDepth = 0;
    glm::ivec2 m_targetSize{0}, m_size{0};
    Lights m_lights;
    unsigned m_frame = 0;
    unsigned m_litFrame[kMeshLooks] = {}; ///< the frame each variant's lights were last set in
    unsigned m_look = kMeshLooks;         ///< the variant in use; none yet
    GLuint m_skyVao = 0, m_skyVbo = 0, m_particleVao = 0, m_particleVbo = 0;
    CameraView m_view;
    int m_drawn = 0;
    std::vector<Item> m_solid, m_clear;
    std::vector<art::Particle> m_particles;
    struct ParticleVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::u8vec4 color;
        float glow;
    };
    std::vector<ParticleVertex> m_particleVertices;
};

} // namespace rd::gl
