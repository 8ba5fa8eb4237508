/*
 * Plays named clips on separate layers, each with one current clip and a queue of names, and
 * records animator triggers. play() replaces the layer's clip at once, playQueued() waits for it
 * to end, and tick() moves the time on and starts what is queued.
 */
#include "platform/animation/animation_player.hpp"

#include <cmath>

#include "platform/core/engine.hpp"

namespace rd {

AnimationClip* AnimationPlayer::clip(std::string_view name) {
    for (auto& c : m_clips)
        if (c.name == name) return &c;
    return nullptr;
}

void AnimationPlayer::setLayer(std::string_view name, int layer) {
    if (auto* c = clip(name)) c->layer = layer;
}

void AnimationPlayer::setSpeed(std::string_view name, float speed) {
    if (auto* c = clip(name)) c->speed = speed;
}

AnimationPlayer::LayerState& AnimationPlayer::layerState(int layer) {
    for (auto& l : m_layers)
        if (l.layer == layer) return l;
    m_layers.push_back(LayerState{layer, nullptr, 0, {}});
    return m_layers.back();
}

const AnimationPlayer::LayerState* AnimationPlayer::findLayer(int layer) const {
    for (auto& l : m_layers)
        if (l.layer == layer) return &l;
    return nullptr;
}

void AnimationPlayer::begin(LayerState& state, const AnimationClip& c, bool queued) {
    // Points into m_clips, so the clip must stay in place while it plays. It also means setSpeed()
    // affects a playing clip at once, while setLayer() does not move it to another layer.
    state.current = &c;
    state.time = 0;
    engine().observer().clipPlayed(object(), c.name, c.speed, queued);
}

void AnimationPlayer::play(std::string_view name) {
    const AnimationClip* c = clip(name);
    if (!c) return; // a clip the player lacks plays nothing
    LayerState& state = layerState(c->layer);
    state.queue.clear();
    begin(state, *c, false);
}

void AnimationPlayer::playQueued(std::string_view name) {
    const AnimationClip* c = clip(name);
    if (!c) return;
    LayerState& state = layerState(c->layer);
    if (!state.current) {
        begin(state, *c, true);
        return;
    }
    state.queue.emplace_back(name);
}

bool AnimationPlayer::isPlaying(std::string_view name) const {
    for (auto& l : m_layers)
        if (l.current && l.current->name == name) return true;
    return false;
}

std::string_view AnimationPlayer::playing(int layer) const {
    const LayerState* l = findLayer(layer);
    return (l && l->current) ? std::string_view(l->current->name) : std::string_view();
}

float AnimationPlayer::clipTime(int layer) const {
    const LayerState* l = findLayer(layer);
    return l ? l->time : 0.0f;
}

void AnimationPlayer::tick(double dt) {
    for (auto& l : m_layers) {
        if (!l.current) continue;
        l.time += static_cast<float>(dt) * l.current->speed;
        if (l.time < l.current->length) continue;
        // A looping clip wraps only while nothing is queued; otherwise it ends at its next wrap.
        // With length 2, a time of 2.5 becomes 0.5. A length of 0 is kept away from fmod, which
        // would give NaN.
        if (l.current->loop && l.queue.empty()) {
            l.time = l.current->length > 0 ? std::fmod(l.time, l.current->length) : 0.0f;
            continue;
        }
        if (l.queue.empty()) {
            // The time is left as it was, so clipTime() goes on reporting where the clip ended.
            l.current = nullptr;
            continue;
        }
        std::string next = l.queue.front();
        l.queue.erase(l.queue.begin());
        // The name is looked up only now, and a clip the player lacks stops the layer. begin()
        // restarts at 0, so time past the old clip's end is not carried over.
        if (const AnimationClip* c = clip(next)) begin(l, *c, true);
        else l.current = nullptr;
    }
}

void Animator::setTrigger(std::string_view name) {
    m_triggers.emplace_back(name);
    m_since = 0;
    engine().observer().animatorTrigger(object(), name);
}

} // namespace rd
