#pragma once
// GpuAssets: the meshes, textures and sprites of the asset names, made by the recipes of an ArtBook the
// first time a name is drawn and kept on the GPU. In background mode textures and sprites are painted
// on worker threads and a plain stand-in is drawn until they arrive (a frame or two); otherwise they are
// made at once, so a fixed-step replay draws the same pictures every run (a picture on its way shows
// nothing, a texture plain white). GL thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/gl_api.hpp"
#include "platform/render/gl/font.hpp"
#include "platform/render/gl/interface_atlas.hpp"
#include "platform/render/procedural/art_book.hpp"
#include "platform/render/procedural/image.hpp"
#include "platform/render/procedural/sprite_image.hpp"

namespace rd::art {
class WorkerPool;
}

namespace rd::gl {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    glm::vec3 lo{0.0f}, hi{0.0f}; ///< bounds in the mesh's own units
    glm::vec3 face{0.0f};         ///< a flat rectangle's outward normal (MeshData::filledFace), else zero
    bool flat = false;            ///< every triangle's corners have one normal: its light is the same all over
    float longestEdge = 0.0f;     ///< of any triangle, in the mesh's own units
};

struct GpuSprite {
    GLuint texture = 0;        ///< the interface's atlas, or a texture of its own when the atlas is full
    glm::vec4 uv{0, 0, 1, 1};  ///< the picture's corners in its texture: u0, v0, u1, v1 (v up)
    glm::vec2 size{1.0f};      ///< image pixels
    glm::vec4 border{0.0f};    ///< nine-slice borders in image pixels: left, bottom, right, top
    bool preserveAspect = false;
    bool opaque = false;       ///< every pixel of the picture fully covers what lies under it
};

class GpuAssets {
public:
    /// `book`: the recipes of the names drawn (none: every name gets its stand-in); shared with the workers.
    GpuAssets(bool background, std::shared_ptr<const art::ArtBook> book);
    ~GpuAssets();
    GpuAssets(const GpuAssets&) = delete;
    GpuAssets& operator=(const GpuAssets&) = delete;

    /// The mesh of an asset name (a cube when it has no recipe); valid while this lives.
    const GpuMesh& mesh(std::string_view name);
    /// A repeating, mipmapped texture (straight alpha); white while a background one is on its way.
    GLuint texture(std::string_view name);
    /// An interface picture (premultiplied alpha); nothing to see while a background one is on its way.
    const GpuSprite& sprite(std::string_view name);
    /// The recipes the names are made from; also what the scene is posed and lit by.
    const art::ArtBook& book() const { return *m_book; }
    /// One white texel: untextured materials.
    GLuint white() const { return m_white; }
    /// White in the interface's atlas: plain interface rectangles, drawn without leaving its texture.
    const GpuSprite& plain() const { return m_plain; }
    /// The interface's pictures and the font's glyphs in one texture.
    InterfaceAtlas& atlas() { return m_atlas; }
    /// The particle shapes side by side (particle_effects.hpp).
    GLuint particleAtlas();

    /// Starts painting these in the background (no-op when not in background mode).
    void warm(const std::vector<std::string>& textures, const std::vector<std::string>& sprites);
    /// Uploads what the workers have finished; once a frame, before drawing.
    void update();

private:
    struct Finished {
        bool sprite = false;
        std::string name;
        art::SpriteImage picture; ///< textures use picture.image only
    };
    void requestTexture(const std::string& name);
    void requestSprite(const std::string& name);
    GLuint uploadTexture(const art::Image& image, bool repeat, bool premultiply);
    /// The picture in the atlas, or in a texture of its own when the atlas is full.
    GpuSprite spriteFrom(const art::SpriteImage& picture);

    bool m_background;
    std::shared_ptr<const art::ArtBook> m_book;
    GLuint m_white = 0;
    GLuint m_clear = 0;
    GLuint m_particles = 0;
    InterfaceAtlas m_atlas{Font::kAtlasSize};
    GpuSprite m_pendingSprite;
    GpuSprite m_plain;
    std::map<std::string, GpuMesh, std::less<>> m_meshes;
    std::map<std::string, GLuint, std::less<>> m_textures;   ///< 0 while on its way
    std::map<std::string, GpuSprite, std::less<>> m_sprites; ///< texture 0 while on its way
    std::mutex m_finishedMutex;
    std::vector<Finished> m_finished;
    std::unique_ptr<art::WorkerPool> m_pool; ///< last: its threads go before what they write into
};

} // namespace rd::gl
