/*
 * Computes particle lists for short effects directly from an effect's age and seed, with no state
 * kept between calls. Each recipe loops over a fixed number of particles, draws their traits by
 * hashing seed and index, skips those not yet born or already dead, and appends the rest to the
 * caller's list. Because a particle's traits must come out the same at every age, draws depend on
 * the index and never on what was skipped. Registration binds the recipes to names and adds a
 * word-matching fallback.
 */
#include "game/art/effect_recipes.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/procedural/noise.hpp"

namespace rd::art {

namespace {

constexpr float kPi = 3.14159265358979f;

/// Chance numbers of one particle: the same for every frame of a play.
struct Dice {
    uint32_t seed;
    int index;
    // The draw number k picks the trait: within one particle the same k gives the same value
    // again, so each independent trait needs a k of its own. Renumbering changes how existing
    // seeds look.
    float operator()(int k) const { return hash01(index, k, seed); }
    float range(int k, float lo, float hi) const { return lo + (hi - lo) * (*this)(k); }
};

float fadeOut(float t, float from) { return t < from ? 1.0f : std::max(0.0f, 1.0f - (t - from) / (1.0f - from)); }

// A plain, case-sensitive substring test, so "wooden_crate" counts as holding "wood".
bool has(std::string_view name, std::string_view word) { return name.find(word) != std::string_view::npos; }

const glm::vec3 kSparkleGold{1.0f, 0.86f, 0.35f};
const glm::vec3 kSparkleGreen{0.45f, 1.0f, 0.5f};
const glm::vec3 kSparkleRed{1.0f, 0.35f, 0.3f};

void splash(float age, uint32_t seed, std::vector<Particle>& out) {
    constexpr float kGravity = 16.0f;
    for (int i = 0; i < 36; ++i) {
        const Dice d{seed, i};
        // Staggered starts keep the droplets from leaving as one sheet. The last can end at 0.08 +
        // 0.95 = 1.03, after which this loop adds nothing.
        const float start = d.range(0, 0.0f, 0.08f), life = d.range(1, 0.55f, 0.95f);
        const float t = age - start;
        if (t < 0 || t > life) continue;
        const float a = d.range(2, 0, 2 * kPi);
        const float out_ = d.range(3, 0.8f, 3.2f);
        // Depth is squeezed to 0.6 so the spray opens as an ellipse, while the upward speed is
        // drawn separately from the outward one.
        const glm::vec3 v(std::cos(a) * out_, d.range(4, 3.5f, 7.5f), std::sin(a) * out_ * 0.6f);
        Particle p;
        // Position is solved from the launch speed rather than stepped, so frame rate can't change
        // the path. A droplet at 7.5 upward peaks near 0.47 with a height of about 1.76.
        p.offset = v * t + glm::vec3(0, -0.5f * kGravity * t * t, 0);
        p.size = d.range(5, 0.10f, 0.24f) * (1.0f - 0.4f * t / life);
        p.color = glm::vec4(0.85f, 0.96f, 1.0f, 0.9f * fadeOut(t / life, 0.6f));
        p.shape = ParticleShape::Drop;
        out.push_back(p);
    }
    // Foam spreading on the surface.
    for (int i = 0; i < 14; ++i) {
        // The changed seed gives the foam its own draws; with the plain seed, foam and droplets of
        // equal index would share numbers.
        const Dice d{seed ^ 0x51u, i};
        const float t = age;
        if (t > 0.9f) continue;
        // Even spacing is about 0.45 radians and the jitter at most 0.2 each way, so neighbours
        // never swap places and the ring stays closed-looking.
        const float a = 2 * kPi * i / 14 + d.range(0, -0.2f, 0.2f);
        // The square root makes the ring spread quickly and then slow: radius 0.3 at the start,
        // 1.4 at 0.25, about 2.4 at the 0.9 cut-off. Age must not be negative here.
        const float r = 0.3f + 2.2f * std::sqrt(t);
        Particle p;
        p.offset = glm::vec3(std::cos(a) * r, -0.35f, std::sin(a) * r * 0.5f);
        p.size = 0.45f * (1.0f - t);
        p.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.7f * (1.0f - t / 0.9f));
        out.push_back(p);
    }
}

void sparkle(float age, uint32_t seed, glm::vec3 tint, std::vector<Particle>& out) {
    for (int i = 0; i < 30; ++i) {
        const Dice d{seed, i};
        const float life = d.range(0, 0.45f, 0.8f);
        if (age > life) continue;
        const float a = d.range(1, 0, 2 * kPi);
        // A scale for reach, not a plain velocity: the star starts at three times this and levels
        // off at 0.75 of it, so 4 never carries it beyond 3 units.
        const float speed = d.range(2, 1.5f, 5.0f);
        // Fast at first, slowing as if through thick air.
        const float travel = speed * (1.0f - std::exp(-4.0f * age)) / 4.0f * 3.0f;
        Particle p;
        p.offset = glm::vec3(std::cos(a) * travel, std::sin(a) * travel, d.range(3, -0.3f, 0.3f));
        // Size reaches zero exactly at the end of life, which is why the colour can keep full
        // alpha without the star popping out.
        p.size = d.range(4, 0.25f, 0.5f) * (1.0f - age / life);
        p.rotation = d.range(5, 0, kPi) + age * 3.0f;
        // Roughly a third of the stars are white, whatever the tint.
        const glm::vec3 c = d(6) < 0.35f ? glm::vec3(1.0f) : tint;
        p.color = glm::vec4(c, 1.0f);
        p.shape = ParticleShape::Spark;
        p.additive = true;
        out.push_back(p);
    }
    // A brief glow at the effect's origin: it grows from 0.96 to 2.4 while its alpha falls from
    // 0.6 to nothing.
    if (age < 0.3f) {
        Particle flash;
        flash.size = 2.4f * (0.4f + age * 2.0f);
        flash.color = glm::vec4(tint, 0.6f * (1.0f - age / 0.3f));
        flash.additive = true;
        out.push_back(flash);
    }
}

void splinters(float age, uint32_t seed, std::vector<Particle>& out) {
    constexpr float kGravity = 12.0f;
    for (int i = 0; i < 22; ++i) {
        const Dice d{seed, i};
        const float life = d.range(0, 1.0f, 1.8f);
        if (age > life) continue;
        // Limited to 27 to 153 degrees, so every shard is thrown upward before gravity takes it.
        const float a = d.range(1, 0.15f * kPi, 0.85f * kPi);
        const float speed = d.range(2, 3.0f, 7.0f);
        const glm::vec3 v(std::cos(a) * speed, std::sin(a) * speed, d.range(3, -2.0f, 2.0f));
        Particle p;
        p.offset = v * age + glm::vec3(0, -0.5f * kGravity * age * age, 0);
        p.size = d.range(4, 0.2f, 0.45f);
        p.rotation = d.range(5, 0, 2 * kPi) + age * d.range(6, -9.0f, 9.0f);
        // At most 1.1 times the brightest channel, 0.72, is about 0.79, so shading never pushes a
        // colour past 1.
        const float shade = d.range(7, 0.75f, 1.1f);
        p.color = glm::vec4(glm::vec3(0.72f, 0.47f, 0.24f) * shade, fadeOut(age / life, 0.7f));
        p.shape = ParticleShape::Shard;
        out.push_back(p);
    }
    for (int i = 0; i < 10; ++i) {
        const Dice d{seed ^ 0xa7u, i};
        if (age > 1.2f) continue;
        const float a = d.range(0, 0, 2 * kPi);
        Particle p;
        // The 0.3 lift is inside the scaled vector, so the dust cloud rises as it widens instead
        // of only spreading.
        p.offset = glm::vec3(std::cos(a), std::sin(a) * 0.6f + 0.3f, 0) * (0.4f + 1.5f * std::sqrt(age));
        p.size = 0.6f + age;
        p.color = glm::vec4(0.86f, 0.76f, 0.6f, 0.45f * (1.0f - age / 1.2f));
        out.push_back(p);
    }
}

void health(float age, uint32_t seed, std::vector<Particle>& out) {
    for (int i = 0; i < 14; ++i) {
        const Dice d{seed, i};
        const float start = d.range(0, 0.0f, 0.35f), life = d.range(1, 0.7f, 1.1f);
        const float t = age - start;
        if (t < 0 || t > life) continue;
        const float a = d.range(2, 0, 2 * kPi);
        const float r = d.range(3, 0.2f, 1.0f);
        Particle p;
        // Adding the index to the sway's phase keeps the hearts from swinging in step.
        p.offset = glm::vec3(std::cos(a) * r + 0.2f * std::sin(t * 6 + i), t * d.range(4, 1.8f, 3.2f), std::sin(a) * r * 0.4f);
        // Swells from 0.6 of its size to full at mid-life and back again.
        p.size = d.range(5, 0.3f, 0.55f) * (0.6f + 0.4f * std::sin(std::min(t / life, 1.0f) * kPi));
        p.color = glm::vec4(1.0f, 0.35f, 0.5f, fadeOut(t / life, 0.5f));
        // Every third particle, starting with the first, is an additive glint: 5 of the 14,
        // leaving 9 hearts.
        p.shape = i % 3 ? ParticleShape::Heart : ParticleShape::Spark;
        p.additive = i % 3 == 0;
        out.push_back(p);
    }
}

/// An effect name without a recipe of its own, by the words in it.
void guessEffectParticles(std::string_view effect, float age, uint32_t seed, std::vector<Particle>& out) {
    // The order of tests decides mixed names: "green_splash" is a splash, and colour words count
    // only once no other kind has matched.
    if (has(effect, "splash")) return splash(age, seed, out);
    if (has(effect, "splinter") || has(effect, "wood")) return splinters(age, seed, out);
    if (has(effect, "health") || has(effect, "heart")) return health(age, seed, out);
    glm::vec3 tint = kSparkleGold;
    if (has(effect, "green")) tint = kSparkleGreen;
    else if (has(effect, "red")) tint = kSparkleRed;
    sparkle(age, seed, tint, out);
}

/// A sparkle of one colour, as an effect recipe.
ArtBook::EffectRecipe sparkleOf(glm::vec3 tint) {
    // The tint is captured by value because the recipe is used after this call has returned.
    return [tint](float age, uint32_t seed, std::vector<Particle>& out) { sparkle(age, seed, tint, out); };
}

} // namespace

void registerEffects(ArtBook& book) {
    // Plain functions fit where the signature already matches; the sparkles need their tint bound
    // first. "sparkle" and "sparkle_gold" give identical particles.
    book.effect("splash", splash)
        .effect("splinters", splinters)
        .effect("sparkle", sparkleOf(kSparkleGold))
        .effect("sparkle_gold", sparkleOf(kSparkleGold))
        .effect("sparkle_green", sparkleOf(kSparkleGreen))
        .effect("sparkle_red", sparkleOf(kSparkleRed))
        .effect("sparkle_health", health)
        .effectFallback(guessEffectParticles);
}

} // namespace rd::art
