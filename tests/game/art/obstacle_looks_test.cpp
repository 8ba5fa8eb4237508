// The stage's obstacles as a player meets them: each kind looks like nothing else on the water, and what
// is drawn is where it hits (the art is made at the size its object's scale gives it).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/physics/physics_components.hpp"
#include "platform/render/renderer.hpp"
#include "tests/game/art/books.hpp"
#include "tests/support/real_game.hpp"

namespace rd {
namespace {

using rd::test_art::gameArt;

/// The first object of the stage whose name starts so, and which carries a collider itself or in the
/// child that holds the obstacle's hit box.
struct Kind {
    const char* root;     ///< the template copy's name in the stage, e.g. "HitBuoy1"
    const char* hitBox;   ///< the object carrying the collider: the root or one of its children
};

const Kind kKinds[] = {{"HitBuoy1", "HitBuoy1"}, {"Iron1", "Iron1"}, {"Wood1", "Wood1"}, {"Spinner1", "Blade"}};

Object* below(Object& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (Transform* c : root.transform().children())
        if (Object* o = below(c->object(), name)) return o;
    return nullptr;
}

void renderersUnder(Object& o, std::vector<std::pair<Object*, const Renderer*>>& out) {
    if (const Renderer* r = o.component<Renderer>()) out.push_back({&o, r});
    for (Transform* c : o.transform().children()) renderersUnder(c->object(), out);
}

/// Mean colour of a drawn mesh, each triangle weighted by its area in the world (`model` places it):
/// vertex colours times the texture's mean times the material's colour.
glm::vec3 lookColour(const Renderer& r, const glm::mat4& model, double& area) {
    const art::MeshData mesh = gameArt().makeMesh(r.mesh);
    glm::vec3 texture(1.0f);
    if (!r.material().mainTexture.empty()) {
        const art::Image img = gameArt().makeTexture(r.material().mainTexture);
        glm::vec3 sum(0.0f);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) sum += glm::vec3(img.get(x, y));
        texture = sum / static_cast<float>(img.width() * img.height());
    }
    glm::dvec3 sum(0.0);
    area = 0;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const art::Vertex &a = mesh.vertices[mesh.indices[t]], &b = mesh.vertices[mesh.indices[t + 1]],
                          &c = mesh.vertices[mesh.indices[t + 2]];
        const glm::vec3 pa(model * glm::vec4(a.position, 1.0f)), pb(model * glm::vec4(b.position, 1.0f)),
            pc(model * glm::vec4(c.position, 1.0f));
        const double s = 0.5 * glm::length(glm::cross(pb - pa, pc - pa));
        const glm::vec3 colour = (glm::vec3(a.color) + glm::vec3(b.color) + glm::vec3(c.color)) / (3.0f * 255.0f);
        sum += glm::dvec3(colour) * s;
        area += s;
    }
    return glm::vec3(sum / std::max(area, 1e-9)) * texture * glm::vec3(r.material().color);
}

TEST(ObstacleLooks, EachKindLooksApartAndIsDrawnWhereItHits) {
    test::RealGame game;
    ASSERT_TRUE(game.start("Lv19", 1));
    std::map<std::string, glm::vec3> looks;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.root);
        Object* root = game.find(kind.root);
        ASSERT_NE(root, nullptr);
        Object* hit = below(*root, kind.hitBox);
        ASSERT_NE(hit, nullptr);
        const Collider* collider = hit->component<Collider>();
        ASSERT_NE(collider, nullptr);
        std::vector<std::pair<Object*, const Renderer*>> drawn;
        renderersUnder(*root, drawn);
        ASSERT_FALSE(drawn.empty());

        // What is drawn, in the hit box's own axes (where its size is given), against the box.
        const glm::mat4 toHit = glm::inverse(hit->transform().localToWorld());
        glm::vec3 lo(1e9f), hi(-1e9f);
        glm::dvec3 colour(0.0);
        double total = 0;
        for (auto [object, renderer] : drawn) {
            double area = 0;
            const glm::vec3 c = lookColour(*renderer, object->transform().localToWorld(), area);
            colour += glm::dvec3(c) * area;
            total += area;
            if (!below(*hit, object->name())) continue; // the spinner's hub: it turns the arms, they hit
            glm::vec3 mlo, mhi;
            gameArt().makeMesh(renderer->mesh).bounds(mlo, mhi);
            const glm::mat4 m = toHit * object->transform().localToWorld();
            for (int k = 0; k < 8; ++k) {
                const glm::vec3 corner((k & 1) ? mhi.x : mlo.x, (k & 2) ? mhi.y : mlo.y, (k & 4) ? mhi.z : mlo.z);
                const glm::vec3 p(m * glm::vec4(corner, 1.0f));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
        looks[kind.root] = glm::vec3(colour / total);
        const glm::vec3 boxLo = collider->center - collider->size * 0.5f, boxHi = collider->center + collider->size * 0.5f;
        // Up the water (y) it stands as tall as it hits, give or take a fifth; along the track (x),
        // where the character meets it, it stays within a fifth of its box.
        for (int axis : {0, 1}) {
            const float span = boxHi[axis] - boxLo[axis], slack = 0.2f * span;
            EXPECT_GE(lo[axis], boxLo[axis] - slack) << "axis " << axis;
            EXPECT_LE(hi[axis], boxHi[axis] + slack) << "axis " << axis;
            if (axis == 1) {
                EXPECT_LE(lo[axis], boxLo[axis] + slack);
                EXPECT_GE(hi[axis], boxHi[axis] - slack);
            }
        }
    }
    // Four different materials: no two kinds share a colour a player could mistake.
    for (auto a = looks.begin(); a != looks.end(); ++a)
        for (auto b = std::next(a); b != looks.end(); ++b)
            EXPECT_GT(glm::length(a->second - b->second), 0.15f) << a->first << " and " << b->first;
}

} // namespace
} // namespace rd
