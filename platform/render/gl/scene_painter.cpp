/*
 * Draws an engine's world as seen by its camera. draw() chooses between painting straight into the
 * window and painting into a smaller target that is then stretched over it; drawWorld() does the
 * painting. It culls renderers into a solid and a see-through list, sets the frame's lights,
 * sorts, then draws solids, sky, see-through items and particles in that order, each step relying
 * on the depth the solids left. The camera view, the two lists, the lights and the bound shader
 * variant are members shared by these steps, so their order matters.
 */
#include "platform/render/gl/scene_painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/animation/animation_player.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/gl/frame_painter.hpp"
#include "platform/render/gl/shader_sources.hpp"
#include "platform/render/procedural/clip_pose.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/view_cover.hpp"
#include "platform/store/player_settings.hpp"

namespace rd::gl {

namespace {

const glm::vec3 kSunDirection = glm::normalize(glm::vec3(0.35f, 0.85f, -0.5f)); // from above, on the camera's side

/// The nearest animation player on the object or above it.
const AnimationPlayer* playerOf(const Object& o) {
    // The walk starts at the object itself, so its own player wins over one on a parent.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (const AnimationPlayer* p = t->object().component<AnimationPlayer>()) return p;
    return nullptr;
}

} // namespace

// Six planes taken from a view-projection matrix, with normals pointing inwards. A point is in
// view when -w <= x <= w in clip space, and likewise for y and z, so each plane is the matrix's
// last row plus or minus another row. glm stores columns, hence the transpose to get at rows.
struct ScenePainter::Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // Dividing by the normal's length turns the plane equation into a distance in world units,
        // which sees() compares with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Only a sphere wholly behind one plane is turned away: with radius 2, a centre 1.5 behind a
    // plane still passes and one 2.5 behind does not. Near the frustum's corners this may keep a
    // sphere that is out of view, which costs a draw but loses nothing.
    bool sees(glm::vec3 centre, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

namespace {

// The particles are worked out afresh each frame from the effect's age, so the seed must stay the
// same during one play; mixing in the play count gives another seed to the next one.
uint32_t particleSeed(const Object& o, int plays) {
    return static_cast<uint32_t>(o.id() * 2654435761u) ^ static_cast<uint32_t>(plays * 40503);
}

} // namespace

ScenePainter::ScenePainter(GpuAssets& assets) : m_assets(assets) {}

ScenePainter::~ScenePainter() {
    releaseTarget();
    for (GLuint b : {m_skyVbo, m_particleVbo})
        if (b) glDeleteBuffers(1, &b);
    for (GLuint a : {m_skyVao, m_particleVao})
        if (a) glDeleteVertexArrays(1, &a);
}

// Stops at the first shader that fails, with its message in error. The buffers are made only after
// all programs are built.
bool ScenePainter::init(std::string& error) {
    for (unsigned look = 0; look < kMeshLooks; ++look) {
        // The haze at the corners only where the light is too and nothing shines (lookOf).
        if ((look & kVertexHaze) && (!(look & kVertexLit) || (look & kSpecular))) continue;
        // The version line first, then what this variant does.
        std::string defines;
        if (look & kSpecular) defines += "#define SPECULAR 1\n";
        if (look & kFog) defines += "#define FOG 1\n";
        if (look & kVertexLit) defines += "#define VERTEX_LIT 1\n";
        if (look & kVertexHaze) defines += "#define VERTEX_HAZE 1\n";
        auto variant = [&](std::string_view source) {
            // GLSL wants the version directive ahead of other code, so the defines go in after the
            // first line break. With "#version 300 es" the break is at index 15 and the cut at 16.
            const std::size_t line = source.find('\n') + 1;
            return std::string(source.substr(0, line)) + defines + std::string(source.substr(line));
        };
        if (!m_mesh[look].build(variant(shaders::kMeshVertex), variant(shaders::kMeshFragment),
                                {"aPosition", "aNormal", "aUv", "aColor"}, error))
            return false;
    }
    if (!m_sky.build(shaders::kSkyVertex, shaders::kSkyFragment, {"aPosition"}, error)) return false;
    if (!m_stretch.build(shaders::kStretchVertex, shaders::kStretchFragment, {"aPosition"}, error)) return false;
    if (!m_particle.build(shaders::kParticleVertex, shaders::kParticleFragment, {"aPosition", "aUv", "aColor", "aGlow"},
                          error))
        return false;

    // One triangle larger than the screen: its long side runs from (3, -1) to (-1, 3) through (1,
    // 1), so the whole square from -1 to 1 is covered without a seam. The sky and the stretch both
    // draw it.
    const float tri[] = {-1, -1, 3, -1, -1, 3};
    glGenVertexArrays(1, &m_skyVao);
    glBindVertexArray(m_skyVao);
    glGenBuffers(1, &m_skyVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_skyVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenVertexArrays(1, &m_particleVao);
    glBindVertexArray(m_particleVao);
    // The buffer gets no storage yet; the vertex array remembers which buffer its attributes read,
    // and drawParticles() refills that same buffer.
    glGenBuffers(1, &m_particleVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_particleVbo);
    const GLsizei stride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, glow)));
    glBindVertexArray(0);
    return true;
}

void ScenePainter::drawSky(glm::vec3 top, glm::vec3 horizon, float horizonY, bool behind) {
    // The sky's triangle lies on the far plane: with the depth test it fills only what is left.
    if (behind) {
        glEnable(GL_DEPTH_TEST);
        // The depth buffer is cleared to 1, the depth of the far plane, so the sky needs "less or
        // equal"; a strict "less" would reject it everywhere.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Depth writes stay off on return. drawWorld() turns them on again before it clears and after
    // its last pass.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    m_sky.use();
    m_sky.set("uTop", top);
    m_sky.set("uHorizon", horizon);
    m_sky.set("uHorizonY", horizonY);
    glBindVertexArray(m_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void ScenePainter::releaseTarget() {
    if (m_targetFbo) glDeleteFramebuffers(1, &m_targetFbo);
    if (m_targetColor) glDeleteTextures(1, &m_targetColor);
    if (m_targetDepth) glDeleteRenderbuffers(1, &m_targetDepth);
    // Zeroed names make a second call delete nothing and make target() build anew.
    m_targetFbo = m_targetColor = m_targetDepth = 0;
    m_targetSize = glm::ivec2(0);
}

// The target is kept while the size stays the same and rebuilt when it changes. On false nothing
// is left allocated, and draw() paints straight into the window.
bool ScenePainter::target(glm::ivec2 size) {
    if (m_targetFbo && size == m_targetSize) return true;
    releaseTarget();
    glGenTextures(1, &m_targetColor);
    glBindTexture(GL_TEXTURE_2D, m_targetColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &m_targetDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_targetDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &m_targetFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_targetFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_targetColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_targetDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The window's framebuffer is bound again whether or not the target is complete, since the
    // fallback in draw() paints into whatever is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        releaseTarget();
        return false;
    }
    m_targetSize = size;
    return true;
}

void ScenePainter::draw(Engine& engine, glm::ivec2 window, const GhostLook* ghost, bool hidden, float scale) {
    // The scale is held to 0..1 and each side to at least one pixel. A 1280 x 720 window at 0.75
    // gives 960 x 540; at 1 the size equals the window's and no target is used.
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(window) * std::clamp(scale, 0.0f, 1.0f))), glm::ivec2(1));
    if (hidden || size == window || !target(size)) {
        drawWorld(engine, window, ghost, hidden);
        m_size = window;
        return;
    }
    // The world into the smaller picture, then stretched over the window with its filtering.
    glBindFramebuffer(GL_FRAMEBUFFER, m_targetFbo);
    drawWorld(engine, size, ghost, false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_size = size;
    glViewport(0, 0, window.x, window.y);
    // The passes may leave depth testing on, and the stretch has to write every pixel of the
    // window, so whatever could reject or blend it is turned off.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    m_stretch.use();
    m_stretch.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_targetColor);
    glBindVertexArray(m_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth writes are handed back on, as they are after a direct draw of a world.
    glDepthMask(GL_TRUE);
}

void ScenePainter::drawWorld(Engine& engine, glm::ivec2 window, const GhostLook* ghost, bool hidden) {
    m_drawn = 0;
    // A window of no height would divide by zero; it gets an aspect of 1.
    const float aspect = window.y > 0 ? static_cast<float>(window.x) / static_cast<float>(window.y) : 1.0f;
    m_view = cameraView(engine, aspect);
    glViewport(0, 0, window.x, window.y);
    // Under the interface's opaque backdrop, or the sky alone, every pixel is covered and nothing is
    // drawn with depth: no clearing (a software renderer fills a whole screen of memory per buffer).
    if (hidden) return;
    if (!m_view.found) {
        // A screen without a world: deep water behind its interface, the tone the screens' own
        // backdrops have, so nothing flashes while their pictures are still being painted.
        drawSky({0.03f, 0.10f, 0.24f}, {0.05f, 0.16f, 0.34f}, -1.0f, false);
        return;
    }
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1.0f);
    // glClear obeys the depth mask, and an earlier sky may have left it off; without this line the
    // old depths would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const glm::mat4 viewProj = m_view.projection * m_view.view;
    const SkyTones sky = skyTones(viewProj);
    // gather() empties both lists, so the ghost can only be added after it.
    const bool skyHidden = gather(engine, viewProj);
    if (ghost) gatherGhost(*ghost, viewProj);
    // The lights come before the passes because lookOf() reads the haze density and useMesh() the
    // new frame number.
    setLights(viewProj, sky);
    sortItems();
    drawSolidPass();
    // After the solids, so that pixels they cover are not shaded twice; before the see-through
    // items, which blend with what is behind them and write no depth that could hold the sky back.
    if (!skyHidden) drawSky(sky.top, sky.horizon, sky.horizonY, true);
    drawClearPass();
    drawParticles(engine, viewProj);
    glDepthMask(GL_TRUE);
}

// Both tones follow the camera's clear colour. A red of 0.4 becomes 0.4 + 0.6 * 0.45 = 0.67 at the
// horizon and 0.4 * 0.62 = 0.248 at the top.
ScenePainter::SkyTones ScenePainter::skyTones(const glm::mat4& viewProj) const {
    SkyTones sky;
    sky.clear = glm::vec3(m_view.clearColor);
    sky.horizon = glm::mix(sky.clear, glm::vec3(1.0f), 0.45f);
    sky.top = sky.clear * glm::vec3(0.62f, 0.78f, 0.95f);
    // Where the level horizon far ahead falls on the screen.
    const glm::vec3 level(m_view.forward.x, 0.0f, m_view.forward.z);
    // A camera looking straight up or down has no level direction to normalize, and a point with w
    // of 0 or less is not ahead of it; in both cases horizonY keeps its default.
    if (glm::length(level) > 1e-4f) {
        const glm::vec4 clip = viewProj * glm::vec4(m_view.eye + glm::normalize(level) * 500.0f, 1.0f);
        if (clip.w > 0) sky.horizonY = std::clamp(clip.y / clip.w, -1.5f, 1.5f);
    }
    return sky;
}

// Sorts the visible renderers into the two lists and returns true when one solid rectangle already
// fills the view, which lets drawWorld() leave out the sky.
bool ScenePainter::gather(Engine& engine, const glm::mat4& viewProj) {
    m_solid.clear();
    m_clear.clear();
    bool skyHidden = false; // an opaque rectangle fills the whole picture (a backdrop)
    const Frustum frustum(viewProj);
    const double now = engine.time().time();
    for (const auto& up : engine.objects()) {
        const Object& o = *up;
        if (!engine.receives(o)) continue;
        for (const auto& c : o.components()) {
            if (!detail::isA<Renderer>(*c)) continue;
            const Renderer* r = static_cast<const Renderer*>(c.get());
            if (!r->enabled() || r->mesh.empty()) continue;
            std::optional<Item> item = cull(*r, o, frustum, now);
            if (!item) continue;
            // The small margin keeps a colour meant as opaque in the solid list despite rounding.
            const bool solid = r->material().color.a >= 0.999f;
            (solid ? m_solid : m_clear).push_back(*item);
            const GpuMesh& mesh = m_assets.mesh(r->mesh);
            // A waving mesh is ruled out because its bounds no longer tell where its surface is.
            // The eye is taken into the mesh's own space, where the bounds and the face normal are
            // given. Once one rectangle covers the view, the others are not tested.
            if (solid && !skyHidden && item->wave == 0 && mesh.face != glm::vec3(0.0f))
                skyHidden = faceCoversView(viewProj * item->model, mesh.lo, mesh.hi, mesh.face,
                                           glm::vec3(glm::inverse(item->model) * glm::vec4(m_view.eye, 1.0f)));
        }
    }
    return skyHidden;
}

// Uses the ghost's own engine for the clock and for what is drawn, but this frame's camera. Its
// items go to the see-through list even when their material is opaque.
void ScenePainter::gatherGhost(const GhostLook& ghost, const glm::mat4& viewProj) {
    if (!ghost.engine || !ghost.root) return;
    const Frustum frustum(viewProj);
    const double now = ghost.engine->time().time();
    // Down from the root: the ghost's engine has a whole stage of objects, the ghost a few.
    std::vector<const Transform*> pending{&ghost.root->transform()};
    while (!pending.empty()) {
        const Transform* t = pending.back();
        pending.pop_back();
        const Object& o = t->object();
        // Leaving here also leaves out everything under the object, as its children have not been
        // pushed yet.
        if (!ghost.engine->receives(o)) continue;
        for (const Transform* child : t->children()) pending.push_back(child);
        for (const auto& c : o.components()) {
            if (!detail::isA<Renderer>(*c)) continue;
            const Renderer* r = static_cast<const Renderer*>(c.get());
            if (!r->enabled() || r->mesh.empty()) continue;
            if (std::optional<Item> item = cull(*r, o, frustum, now)) {
                // drawItem() multiplies this with the material's alpha: an opaque material at 0.45
                // is drawn with alpha 0.45.
                item->opacity = ghost.opacity;
                m_clear.push_back(*item);
            }
        }
    }
}

// Returns nothing when the mesh's bounding sphere is out of view, else the item with the distances
// that sorting and lookOf() need.
std::optional<ScenePainter::Item> ScenePainter::cull(const Renderer& r, const Object& o, const Frustum& frustum,
                                                     double now) const {
    glm::mat4 model = o.transform().localToWorld();
    float wave = 0, phase = 0;
    if (const AnimationPlayer* player = playerOf(o)) {
        const art::ClipPose pose = art::clipPose(m_assets.book(), *player, now);
        // The pose is multiplied on the right, so it moves the mesh in the object's own space
        // before the object is placed in the world.
        model = model * pose.transform;
        if (m_assets.book().meshBends(r.mesh)) wave = pose.waveAmplitude, phase = pose.wavePhase;
    }
    const GpuMesh& mesh = m_assets.mesh(r.mesh);
    const glm::vec3 centre = glm::vec3(model * glm::vec4((mesh.lo + mesh.hi) * 0.5f, 1.0f));
    // The longest of the three scaled axes, so the sphere still holds the mesh when it is
    // stretched unevenly.
    const float stretch = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                    glm::length(glm::vec3(model[2]))});
    // Half the diagonal, scaled, plus a margin of half a unit: bounds of 2 x 2 x 1 have a diagonal
    // of 3, so at a stretch of 2 the radius is 1.5 * 2 + 0.5 = 3.5.
    const float radius = glm::length(mesh.hi - mesh.lo) * 0.5f * stretch + 0.5f;
    if (!frustum.sees(centre, radius)) return std::nullopt;
    // The nearest depth of the bounds' corners along the view.
    const glm::mat4 toView = m_view.view * model;
    float nearest = 1e30f;
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner((k & 1) ? mesh.hi.x : mesh.lo.x, (k & 2) ? mesh.hi.y : mesh.lo.y,
                               (k & 4) ? mesh.hi.z : mesh.lo.z);
        // Depth is the negated z of view space. Bounds that reach behind the eye give a negative
        // value, and lookOf() then cannot choose haze at the corners.
        nearest = std::min(nearest, -(toView * glm::vec4(corner, 1.0f)).z);
    }
    const float distance = glm::length(centre - m_view.eye);
    return Item{&r, model, distance, nearest, distance + radius, wave, phase, stretch};
}

void ScenePainter::setLights(const glm::mat4& viewProj, const SkyTones& sky) {
    // A new frame number makes every variant's shared uniforms count as stale, and kMeshLooks
    // stands for no variant, so the first useMesh() binds its program whatever was bound before.
    ++m_frame;
    m_look = kMeshLooks;
    m_lights.viewProj = viewProj;
    m_lights.sunColor = glm::vec3(m_view.sunColor) * m_view.sunIntensity;
    m_lights.skyAmbient = glm::mix(sky.horizon, sky.clear, 0.5f) * m_view.ambientIntensity;
    m_lights.groundAmbient = glm::vec3(0.32f, 0.36f, 0.42f) * 0.6f;
    m_lights.eye = m_view.eye;
    // A fog colour with no alpha means none was given; distant things then fade into the sky's
    // horizon.
    m_lights.fogColor = m_view.fogColor.a > 0 ? glm::vec3(m_view.fogColor) : sky.horizon;
    m_lights.fogDensity = std::max(m_view.fogDensity, 0.0f);
}

// Binds a variant only when it differs from the last one, and fills in the uniforms that all items
// share once per variant and frame, since a program keeps its uniforms while another is in use.
void ScenePainter::useMesh(unsigned look) {
    if (look == m_look) return;
    m_look = look;
    GlProgram& p = m_mesh[look];
    p.use();
    if (m_litFrame[look] == m_frame) return;
    m_litFrame[look] = m_frame;
    p.set("uViewProj", m_lights.viewProj);
    p.set("uTexture", 0);
    p.set("uSunDir", kSunDirection);
    p.set("uSunColor", m_lights.sunColor);
    p.set("uSkyAmbient", m_lights.skyAmbient);
    p.set("uGroundAmbient", m_lights.groundAmbient);
    p.set("uCameraPos", m_lights.eye);
    p.set("uFogColor", m_lights.fogColor);
    p.set("uFogDensity", m_lights.fogDensity);
}

// Picks the variant with just the work that can show on this item; init() has built each
// combination this can return.
ScenePainter::MeshLook ScenePainter::lookOf(const Item& item, float shine, const GpuMesh& mesh) const {
    unsigned look = 0;
    if (shine > 0.0f) look |= kSpecular;
    // Haze at the far side of the mesh under half a step of a colour channel cannot show anywhere on it.
    const float t = item.farthest * m_lights.fogDensity;
    // At a density of 0.001, a far side at 10 gives t = 0.01 and a haze of about 0.001, under the
    // limit of 0.00196, so none is drawn; at 20 it is about 0.0028 and kFog is set.
    if (1.0f - std::exp(-t * std::sqrt(t)) >= 0.5f / 255.0f) look |= kFog;
    if (mesh.flat) look |= kVertexLit;
    // Triangles that each span under a quarter of a radian of the view even at the mesh's nearest.
    if (mesh.flat && shine <= 0.0f && mesh.longestEdge * item.stretch < 0.25f * item.nearest) look |= kVertexHaze;
    return static_cast<MeshLook>(look);
}

// The stable sort keeps solids with equal depth in the order they were gathered, so with the "less
// or equal" test the same one ends up on top from frame to frame.
void ScenePainter::sortItems() {
    // The solid near to far, so the depth test spares the shading of what lies behind (the water under
    // the character and the rings, the backdrop under the water); the see-through back to front.
    std::stable_sort(m_solid.begin(), m_solid.end(), [](const Item& a, const Item& b) { return a.nearest < b.nearest; });
    std::sort(m_clear.begin(), m_clear.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

void ScenePainter::drawSolidPass() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    for (const Item& item : m_solid) drawItem(item);
    // drawItem() may have left the winding reversed for a mirrored object; GL's default is put
    // back.
    glFrontFace(GL_CCW);
}

// Depends on drawSolidPass() having run: the depth test, back-face culling and texture unit are
// still as it set them.
void ScenePainter::drawClearPass() {
    // The sky drew between the passes with a program of its own.
    m_look = kMeshLooks;
    glEnable(GL_BLEND);
    // This blend takes colours already multiplied by their alpha: the source is added whole and
    // the picture behind is dimmed by the source's alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through items are tested against the solids' depth but write none, so they do not cut
    // holes in one another.
    glDepthMask(GL_FALSE);
    for (const Item& item : m_clear) drawItem(item);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

void ScenePainter::drawItem(const Item& item) {
    const Renderer& r = *item.renderer;
    const Material& mat = r.material();
    const GpuMesh& mesh = m_assets.mesh(r.mesh);
    // The inverse transpose keeps normals at right angles to their surface when the scale is
    // uneven, where the model matrix itself would tilt them.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    // A mirroring scale such as (-1, 1, 1) has a negative determinant and turns the triangles'
    // winding around; without the switch, culling would remove the front faces.
    glFrontFace(glm::determinant(glm::mat3(item.model)) < 0 ? GL_CW : GL_CCW);
    const float shine = m_assets.book().shine(mat.mainTexture);
    const unsigned look = lookOf(item, shine, mesh);
    useMesh(look);
    GlProgram& p = m_mesh[look];
    p.set("uModel", item.model);
    p.set("uNormalMatrix", normal);
    p.set("uColor", glm::vec4(glm::vec3(mat.color), mat.color.a * item.opacity));
    p.set("uUvTransform", glm::vec4(mat.textureScale, mat.textureOffset));
    p.set("uWave", glm::vec3(item.wave, item.phase, -0.4f));
    p.set("uSpecular", shine);
    // A material without a texture samples the white texel, which leaves its colour as it is.
    glBindTexture(GL_TEXTURE_2D, mat.mainTexture.empty() ? m_assets.white() : m_assets.texture(mat.mainTexture));
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++m_drawn;
}

// Builds squares that face the camera for the particles of all playing effects and draws them in
// one call, after the world so that its depth hides what lies behind.
void ScenePainter::drawParticles(Engine& engine, const glm::mat4& viewProj) {
    m_particleVertices.clear();
    // The rows of the view's rotation are the camera's axes in world space; glm indexes by column
    // first, so a row is read across the columns.
    const glm::vec3 right(m_view.view[0][0], m_view.view[1][0], m_view.view[2][0]);
    const glm::vec3 upv(m_view.view[0][1], m_view.view[1][1], m_view.view[2][1]);
    const bool fewer = engine.playerSettings().reducedMotion();
    for (const auto& up : engine.objects()) {
        const Object& o = *up;
        if (!engine.receives(o)) continue;
        const ParticleSystem* ps = o.component<ParticleSystem>();
        if (!ps || !ps->isPlaying()) continue;
        m_particles.clear();
        m_assets.book().effectParticles(ps->effect, ps->age(), particleSeed(o, ps->plays()), m_particles);
        if (fewer) art::keepFewerParticles(m_particles);
        const glm::vec3 origin = o.transform().position();
        for (const art::Particle& p : m_particles) {
            const glm::vec4 cell = art::particleCell(p.shape);
            const glm::vec3 c = origin + p.offset;
            const float h = p.size * 0.5f, cs = std::cos(p.rotation), sn = std::sin(p.rotation);
            // Half-size axes turned by the particle's rotation: at 0 they are right and up, after
            // a quarter turn up and left.
            const glm::vec3 ax = (right * cs + upv * sn) * h, ay = (upv * cs - right * sn) * h;
            // Clamping keeps a bright colour from wrapping around in a byte, and the added half
            // rounds: 0.5 becomes 128 and 1.0 becomes 255.
            const glm::u8vec4 col(glm::clamp(p.color, 0.0f, 1.0f) * 255.0f + 0.5f);
            // Carried by each vertex, so additive and ordinary particles can share one buffer and
            // one blend state.
            const float glow = p.additive ? 1.0f : 0.0f;
            const ParticleVertex a{c - ax - ay, {cell.x, cell.y}, col, glow};
            const ParticleVertex b{c + ax - ay, {cell.z, cell.y}, col, glow};
            const ParticleVertex d{c + ax + ay, {cell.z, cell.w}, col, glow};
            const ParticleVertex e{c - ax + ay, {cell.x, cell.w}, col, glow};
            // Two triangles sharing the diagonal from a to d, six vertices a particle; 100
            // particles fill 600.
            m_particleVertices.insert(m_particleVertices.end(), {a, b, d, a, d, e});
        }
    }
    if (m_particleVertices.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Particles do not write depth, so they do not hide one another; drawWorld() turns the writes
    // back on afterwards.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_particle.use();
    m_particle.set("uViewProj", viewProj);
    m_particle.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_assets.particleAtlas());
    glBindVertexArray(m_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_particleVbo);
    // The whole buffer is given new storage on each draw, so its size can follow the number of
    // particles.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_particleVertices.size() * sizeof(ParticleVertex)),
                 m_particleVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_particleVertices.size()));
    glBindVertexArray(0);
}

} // namespace rd::gl
