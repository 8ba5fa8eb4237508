/*
 * Looks names up in three maps, one each for meshes, textures and sprites, and fills an entry on
 * its first miss. Without background mode the recipe runs and uploads inside the lookup itself.
 * With it, the lookup stores an empty entry and posts a job; the worker only paints pixels and
 * queues them in m_finished under the mutex, and update() later uploads them on the calling
 * thread, so GL calls stay off the workers. Meshes are built at once in both modes. The destructor
 * stops the workers before it frees GL objects.
 */
#include "platform/render/gl/gpu_assets.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/render/procedural/particle_effects.hpp"
#include "platform/render/procedural/worker_pool.hpp"

namespace rd::gl {

namespace {

/// RGBA rows for GL: the image's top row becomes v = 1 (GL's first row is v = 0).
std::vector<uint8_t> glRows(const art::Image& image, bool premultiply) {
    const int w = image.width(), h = image.height();
    std::vector<uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
    const std::vector<uint8_t>& src = image.pixels();
    for (int y = 0; y < h; ++y) {
        const uint8_t* from = &src[static_cast<std::size_t>(h - 1 - y) * w * 4];
        uint8_t* to = &rows[static_cast<std::size_t>(y) * w * 4];
        for (int x = 0; x < w * 4; x += 4) {
            const unsigned a = from[x + 3];
            // Adding 127 before the division rounds to the nearest value instead of down: a
            // channel of 201 at alpha 128 is 25728 / 255 = 100.89 and is stored as 101.
            for (int k = 0; k < 3; ++k) to[x + k] = premultiply ? static_cast<uint8_t>((from[x + k] * a + 127) / 255) : from[x + k];
            to[x + 3] = static_cast<uint8_t>(a);
        }
    }
    return rows;
}

} // namespace

// A null book is replaced by an empty one, so m_book can be used without a check, here and on the
// workers.
GpuAssets::GpuAssets(bool background, std::shared_ptr<const art::ArtBook> book)
    : m_background(background), m_book(book ? std::move(book) : std::make_shared<const art::ArtBook>()) {
    art::Image white(1, 1);
    white.set(0, 0, glm::vec4(1.0f));
    m_white = uploadTexture(white, true, false);
    m_clear = uploadTexture(art::Image(1, 1), false, true);
    m_pendingSprite = spriteFrom(art::SpriteImage{art::Image(1, 1), {}, false});
    m_plain = spriteFrom(art::SpriteImage{white, {}, false});
    // The pool exists in background mode alone; the request methods use it unchecked, so their
    // callers test m_background first.
    if (m_background) m_pool = std::make_unique<art::WorkerPool>(2);
}

GpuAssets::~GpuAssets() {
    // Jobs capture this and write into m_finished, so the workers have to be gone before anything
    // else is taken down.
    m_pool.reset();
    for (auto& [name, m] : m_meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [name, t] : m_textures)
        if (t) glDeleteTextures(1, &t);
    // Most care is needed here: a sprite packed in the atlas only borrows its texture, which the
    // atlas deletes itself. Just the textures made for pictures that did not fit are freed.
    for (auto& [name, s] : m_sprites)
        if (s.texture && s.texture != m_atlas.texture()) glDeleteTextures(1, &s.texture);
    if (m_particles) glDeleteTextures(1, &m_particles);
    glDeleteTextures(1, &m_white);
    glDeleteTextures(1, &m_clear);
}

// The returned reference stays good while other meshes are added, because a std::map does not move
// its nodes.
const GpuMesh& GpuAssets::mesh(std::string_view name) {
    auto it = m_meshes.find(name);
    if (it != m_meshes.end()) return it->second;
    const art::MeshData data = m_book->makeMesh(name);
    GpuMesh m;
    data.bounds(m.lo, m.hi);
    m.face = data.filledFace();
    // One walk over the triangles: whether each is flat, and the longest edge of any.
    m.flat = !data.indices.empty();
    // The bound i + 2 drops an incomplete triangle at the end: with 7 indices, two triangles are
    // walked and the last index is left out.
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const std::size_t k[3] = {data.indices[i], data.indices[i + 1], data.indices[i + 2]};
        // A triangle that names a vertex past the end cannot be measured; it is passed over and
        // the mesh counts as not flat, which keeps lookOf from lighting it at its corners.
        if (std::max({k[0], k[1], k[2]}) >= data.vertices.size()) {
            m.flat = false;
            continue;
        }
        const auto& v = data.vertices;
        m.flat = m.flat && v[k[1]].normal == v[k[0]].normal && v[k[2]].normal == v[k[0]].normal;
        for (int e = 0; e < 3; ++e)
            m.longestEdge = std::max(m.longestEdge, glm::length(v[k[e]].position - v[k[(e + 1) % 3]].position));
    }
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(art::Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(art::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(art::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(art::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(art::Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(art::Vertex, color)));
    // The index buffer binding is recorded in the vertex array, so it is made while that is bound
    // and the vertex array is released before anything else.
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    return m_meshes.emplace(std::string(name), m).first->second;
}

// An entry of 0 means a job is already out, so white is returned without asking again.
GLuint GpuAssets::texture(std::string_view name) {
    auto it = m_textures.find(name);
    if (it != m_textures.end()) return it->second ? it->second : m_white;
    if (!m_background) {
        const GLuint t = uploadTexture(m_book->makeTexture(name), true, false);
        m_textures.emplace(std::string(name), t);
        return t;
    }
    requestTexture(std::string(name));
    return m_white;
}

const GpuSprite& GpuAssets::sprite(std::string_view name) {
    auto it = m_sprites.find(name);
    // A texture of 0 marks a sprite still being painted; the caller then gets the shared pending
    // sprite, not the empty map entry.
    if (it != m_sprites.end()) return it->second.texture ? it->second : m_pendingSprite;
    if (!m_background) {
        return m_sprites.emplace(std::string(name), spriteFrom(m_book->makeSprite(name))).first->second;
    }
    requestSprite(std::string(name));
    return m_pendingSprite;
}

GLuint GpuAssets::particleAtlas() {
    if (!m_particles) m_particles = uploadTexture(art::makeParticleAtlas(), false, false);
    return m_particles;
}

// Names already made or asked for are left alone. A name listed twice is asked for once, since the
// first request leaves its entry in the map.
void GpuAssets::warm(const std::vector<std::string>& textures, const std::vector<std::string>& sprites) {
    if (!m_background) return;
    for (const auto& t : textures)
        if (!m_textures.count(t)) requestTexture(t);
    for (const auto& s : sprites)
        if (!m_sprites.count(s)) requestSprite(s);
}

void GpuAssets::requestTexture(const std::string& name) {
    // The empty entry goes in before the job is posted, so later lookups find it and do not post
    // the same name again.
    m_textures.emplace(name, 0);
    m_pool->post([this, name] {
        // The painting happens before the lock is taken, so the mutex is held just for the push
        // and neither the other worker nor update() waits for a picture.
        Finished f{false, name, art::SpriteImage{m_book->makeTexture(name), {}, false}};
        std::lock_guard lock(m_finishedMutex);
        m_finished.push_back(std::move(f));
    });
}

void GpuAssets::requestSprite(const std::string& name) {
    m_sprites.emplace(name, GpuSprite{});
    m_pool->post([this, name] {
        Finished f{true, name, m_book->makeSprite(name)};
        std::lock_guard lock(m_finishedMutex);
        m_finished.push_back(std::move(f));
    });
}

void GpuAssets::update() {
    std::vector<Finished> done;
    {
        // Swapping the list out keeps the lock short: the slow uploads below run without it, and
        // workers can go on queueing for the next call.
        std::lock_guard lock(m_finishedMutex);
        done.swap(m_finished);
    }
    for (Finished& f : done) {
        if (f.sprite) {
            m_sprites[f.name] = spriteFrom(f.picture);
        } else {
            m_textures[f.name] = uploadTexture(f.picture.image, true, false);
        }
    }
}

GpuSprite GpuAssets::spriteFrom(const art::SpriteImage& pic) {
    GpuSprite s;
    s.size = glm::vec2(pic.image.width(), pic.image.height());
    s.border = pic.border;
    s.preserveAspect = pic.preserveAspect;
    const std::vector<uint8_t>& px = pic.image.pixels();
    // An image with no pixels is not opaque; otherwise the scan of the alpha bytes ends at the
    // first one below 255.
    s.opaque = !px.empty();
    for (std::size_t i = 3; i < px.size() && s.opaque; i += 4) s.opaque = px[i] == 255;
    // On a refusal add() leaves s.uv untouched, so it keeps its default of 0 to 1, which is right
    // for a picture alone in its texture.
    if (m_atlas.add(pic.image.width(), pic.image.height(), glRows(pic.image, true), s.uv))
        s.texture = m_atlas.texture();
    else
        s.texture = uploadTexture(pic.image, false, true);
    return s;
}

GLuint GpuAssets::uploadTexture(const art::Image& image, bool repeat, bool premultiply) {
    const int w = image.width(), h = image.height();
    const std::vector<uint8_t> rows = glRows(image, premultiply);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return t;
}

} // namespace rd::gl
