#pragma once
// AnimationPlayer: plays named clips on layers. Playing a clip replaces whatever its layer was playing;
// a queued clip starts on its layer when the clips before it have ended. Animator: a state machine
// driven by named triggers.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/animation_clip.hpp"
#include "platform/core/object.hpp"

namespace rd {

class AnimationPlayer : public Component {
public:
    static constexpr std::string_view kClassName = "AnimationPlayer";
    std::string_view className() const override { return "AnimationPlayer"; }

    /// Adds a clip (scene data). Names are unique per player.
    void addClip(AnimationClip clip) { m_clips.push_back(std::move(clip)); }
    /// The clip with this name, or nullptr.
    AnimationClip* clip(std::string_view name);
    const std::vector<AnimationClip>& clips() const { return m_clips; }
    void setLayer(std::string_view name, int layer);
    void setSpeed(std::string_view name, float speed);

    /// Plays the clip from its start on its layer, ending what that layer played and its queue.
    void play(std::string_view name);
    /// Plays the clip once the clips playing or queued on its layer have ended.
    void playQueued(std::string_view name);
    bool isPlaying(std::string_view name) const;
    /// Name of the clip playing on a layer, or empty.
    std::string_view playing(int layer) const;
    /// Seconds into the clip playing on a layer.
    float clipTime(int layer) const;

    void tick(double dt) override;

private:
    struct LayerState {
        int layer = 0;
        const AnimationClip* current = nullptr;
        float time = 0;
        std::vector<std::string> queue;
    };
    LayerState& layerState(int layer);
    const LayerState* findLayer(int layer) const;
    void begin(LayerState& state, const AnimationClip& clip, bool queued);

    std::vector<AnimationClip> m_clips;
    std::vector<LayerState> m_layers;
};

class Animator : public Component {
public:
    static constexpr std::string_view kClassName = "Animator";
    std::string_view className() const override { return "Animator"; }

    /// Sets a named trigger: the state machine takes the transition it starts.
    void setTrigger(std::string_view name);
    /// Triggers set so far, oldest first (the drawing host plays them as one-shot camera moves).
    const std::vector<std::string>& triggers() const { return m_triggers; }
    /// Seconds since the last trigger.
    float sinceTrigger() const { return m_since; }
    void tick(double dt) override { m_since += static_cast<float>(dt); }

private:
    std::vector<std::string> m_triggers;
    float m_since = 1e9f;
};

} // namespace rd
