#pragma once
// AudioSource: plays sound clips from an object. One-shots overlap; the looping clip is the music.

#include <string>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace rd {

class AudioSource : public Component {
public:
    static constexpr std::string_view kClassName = "AudioSource";
    std::string_view className() const override { return "AudioSource"; }

    std::string clip;   ///< the source's own clip (music), asset name
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;
    bool mute = false;

    void awake() override {
        if (playOnAwake) play();
    }
    /// Plays a clip once over whatever the source is playing.
    void playOneShot(std::string_view sound) {
        engine().observer().soundPlayed(object(), sound);
        if (!mute) engine().mixer().output().playOneShot(object(), sound, engine().mixer().oneShotVolume(volume));
    }
    void play() { m_playing = true; }
    void stop() { m_playing = false; }
    /// The source's own clip is playing (looping sources are drawn by the host's music mixer).
    bool isPlaying() const { return m_playing; }

private:
    bool m_playing = false;
};

} // namespace rd
