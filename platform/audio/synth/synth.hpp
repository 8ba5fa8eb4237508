#pragma once
// Synth: the few instruments the sound and music recipes are made of, mixed into a mono float track
// and finished as 16-bit samples. A looping track wraps what rings past its end round to its start,
// so the loop has no seam.

#include <cstdint>
#include <vector>

namespace rd::synth {

inline constexpr int kSampleRate = 44100;

/// Finished sound: mono 16-bit samples at kSampleRate.
struct Pcm {
    std::vector<int16_t> samples;
    bool loop = false;
    double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

enum class Wave { Sine, Triangle, Square, Saw, Pulse25 };

/// Attack, decay to sustain, release; seconds (sustain a level 0..1).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.05f;
};

struct Note {
    double start = 0;      ///< seconds
    double length = 0.2;   ///< seconds held before the release
    float freq = 440;      ///< Hz at the start
    float freqEnd = 0;     ///< Hz at the end of the hold; 0: steady
    float gain = 0.3f;
    Wave wave = Wave::Sine;
    Envelope env;
    float vibrato = 0;     ///< depth in semitones
    float detune = 0;      ///< a second voice this many cents apart (0: none)
    float brightness = 1;  ///< 0..1: a one-pole low-pass opens with it
};

class Track {
public:
    /// A track of `seconds`; a looping one wraps what sounds past its end.
    Track(double seconds, bool loop);

    void note(const Note& n);
    /// Filtered noise: band-pass centre sweeping from f0 to f1 Hz over the length, exponential decay.
    void noise(double start, double length, float f0, float f1, float gain, float q = 1.0f, uint32_t seed = 1);
    /// A struck metal or glass: inharmonic partials (ratios) with their own decays.
    void bell(double start, float freq, const std::vector<float>& ratios, float decay, float gain);
    /// A sung vowel: a pulse at `pitch` (sliding to pitchEnd) through three formants (Hz).
    void voice(double start, double length, float pitch, float pitchEnd, const float formants[3], float gain);
    /// Kick, snare and hat of the rhythm section.
    void kick(double start, float gain);
    void snare(double start, float gain, uint32_t seed);
    void hat(double start, float gain, uint32_t seed);

    /// Peak-normalises to `peak` (0..1) with a gentle soft clip and returns the samples.
    Pcm finish(float peak = 0.9f) const;
    double seconds() const { return static_cast<double>(m_data.size()) / kSampleRate; }

private:
    void add(long index, float value);

    std::vector<float> m_data;
    bool m_loop;
};

/// Frequency of a MIDI note number.
float midiHz(float note);

} // namespace rd::synth
