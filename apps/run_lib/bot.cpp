#include "apps/run_lib/bot.hpp"

#include <cmath>

#include "game/stage/player_move.hpp"
#include "game/stage/get_ring.hpp"
#include "game/stage/player_tuning.hpp"
#include "platform/hosts/core/host_core.hpp"
#include "platform/hosts/headless/headless_host.hpp"

namespace rd {

namespace {

using tuning::kChargeRate;
using tuning::kFullCharge;
constexpr float kLookAhead = 80;    ///< units

enum class Aim { None, Ring, Clear };

Aim aimFor(const Object& o) {
    const std::string& tag = o.tag();
    if (tag == "RingGreen" || tag == "Ringgold") return Aim::Ring;
    if (tag == "Hit" || tag == "Besi") return Aim::Clear;
    if (const GetRing* r = o.component<GetRing>()) return r->green ? Aim::Ring : Aim::None;
    return Aim::None;
}

} // namespace

void Bot::beforeFrame(HeadlessHost& host) { beforeFrame(host.core(), 1.0 / host.fps()); }

void Bot::beforeFrame(HostCore& host, double frameSeconds) {
    // A paused game is not played: the bot's turn waits for the frame it would have had.
    if (host.paused()) return;
    Engine& engine = host.engine();
    Object* player = engine.find("Player");
    PlayerMove* pm = player ? player->component<PlayerMove>() : nullptr;
    if (!pm) {
        if (m_charging) host.router().scriptRelease();
        m_charging = false;
        return;
    }
    if (m_charging) {
        // Let go once the charge is full, whatever the time scale did to the frames it took.
        if (pm->jumpPower >= kFullCharge) {
            host.router().scriptRelease();
            m_charging = false;
        }
        return;
    }
    if (!pm->inground || pm->movespeed <= 0) return;
    const RigidBody* rb = player->component<RigidBody>();
    if (!rb || rb->mass <= 0) return;

    const glm::vec3 at = player->transform().position();
    const float speed = pm->movespeed;
    const float g = 9.81f * (rb->useGravity ? rb->gravityScale : 0.0f);
    if (g <= 0) return;
    const float v0 = kFullCharge / rb->mass;
    // Distances are what matters, so work in scaled time: a slow motion slows the swim and the leap alike.
    const float frame = static_cast<float>(frameSeconds) * engine.time().timeScale();
    if (frame <= 0) return; // time stands still: nothing to aim at
    const float holdTime = std::ceil(kFullCharge / kChargeRate / frame) * frame;
    const float lead = speed * (holdTime + 2 * frame); // swum while charging and until the leap starts

    // The nearest object ahead worth a jump decides.
    const Object* best = nullptr;
    float bestAhead = kLookAhead;
    for (auto& up : engine.objects()) {
        const Object& o = *up;
        if (!engine.receives(o)) continue;
        // Where it is before what it is: most objects are behind or too far, and what one is takes
        // comparisons of tags.
        const glm::vec3 p = o.transform().position();
        const float ahead = at.x - p.x;
        if (ahead <= 0 || ahead >= bestAhead || p.x >= m_lastTarget - 0.01f) continue;
        const Aim aim = aimFor(o);
        if (aim == Aim::None) continue;
        if (aim == Aim::Ring && p.y < at.y + 1.0f) continue; // swum through without a jump
        best = &o;
        bestAhead = ahead;
    }
    if (!best) return;

    const float rise = best->transform().position().y - at.y;
    float t = v0 / g; // clear obstacles at the top of the leap
    if (aimFor(*best) == Aim::Ring) {
        const float disc = v0 * v0 - 2 * g * rise;
        if (disc >= 0) t = (v0 - std::sqrt(disc)) / g; // meet the ring on the way up
    }
    const float pressAt = lead + speed * t;
    if (bestAhead <= pressAt + speed * frame && bestAhead > pressAt - speed * frame * 2) {
        host.router().scriptPress();
        m_charging = true;
        m_lastTarget = best->transform().position().x;
    }
}

} // namespace rd
