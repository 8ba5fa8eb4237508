/*
 * Synthesises instruments sample by sample and sums them into one float track. Each generator
 * counts time from its own start and hands samples to Track::add(), which wraps or drops those
 * outside the track. Snare and hat are built from noise() and note(). The sum may exceed 1 while
 * mixing; finish() scales it to 16 bits at the end and leaves the track unchanged.
 */
#include "platform/audio/synth/synth.hpp"

#include <algorithm>
#include <cmath>

namespace rd::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDt = 1.0 / kSampleRate;

/// Removes the step of a saw or square edge (polyBLEP), so high notes do not alias into whistles.
float blep(double t, double dt) {
    // Phase t runs from 0 to 1 and dt is one sample's advance, so only samples within one step of
    // the edge change. At t = 0 the result is -1, which brings a saw from -1 to 0, the middle of
    // its jump.
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

float oscillator(Wave wave, double phase, double dt) {
    switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(2 * kPi * phase));
    // Gives 1 at phase 0, 0 at 0.25 and -1 at 0.5; with no step in the wave, it needs no blep.
    case Wave::Triangle: return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
    case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0) - blep(phase, dt);
    case Wave::Square:
    case Wave::Pulse25: {
        const double width = wave == Wave::Square ? 0.5 : 0.25;
        float v = phase < width ? 1.0f : -1.0f;
        v += blep(phase, dt);
        // Shifts the phase so the falling edge lands on 0: with width 0.25, phase 0.25 becomes 0.
        v -= blep(std::fmod(phase + 1.0 - width, 1.0), dt);
        return v * 0.7f;
    }
    }
    return 0.0f;
}

// Release starts from the level reached at the end of the hold, so a short note does not jump.
// With attack 0.01, decay 0.1, sustain 0.5 and hold 0.06, it falls from 0.75.
float envelope(const Envelope& e, double t, double hold) {
    auto level = [&](double at) {
        if (at < e.attack) return static_cast<float>(at / std::max(e.attack, 1e-4f));
        at -= e.attack;
        if (at < e.decay) return static_cast<float>(1.0 - (1.0 - e.sustain) * at / e.decay);
        return e.sustain;
    };
    if (t < hold) return level(t);
    const double r = (t - hold) / std::max(e.release, 1e-4f);
    return r >= 1 ? 0.0f : level(hold) * static_cast<float>(1.0 - r);
}

struct Rng {
    // Must not be 0: the shifts and xors would keep it there and next() would return -1 for good.
    uint32_t s;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

/// Chamberlin state-variable filter; band-pass output. It runs twice per sample, and its centre is kept
/// below a fifth of the sample rate, since the plain filter turns unstable (and fills the mix with
/// infinities) toward high centres.
struct BandPass {
    // State carries over from sample to sample, so each sound or formant needs a filter of its
    // own.
    float low = 0, band = 0;
    float step(float in, float fc, float q) {
        // The cap is 8820 Hz, where f is about 0.62. The doubled rate in the divisor matches the
        // two passes below.
        const float f = static_cast<float>(2.0 * std::sin(kPi * std::min(fc, 0.2f * kSampleRate) / (2.0 * kSampleRate)));
        for (int k = 0; k < 2; ++k) {
            low += f * band;
            const float high = in - low - band / q;
            band += f * high;
        }
        return band;
    }
};

} // namespace

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880.
float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// At least one sample is kept, so the modulo in add() never divides by zero.
Track::Track(double seconds, bool loop)
    : m_data(static_cast<std::size_t>(std::max(1.0, seconds * kSampleRate)), 0.0f), m_loop(loop) {}

void Track::add(long index, float value) {
    const long size = static_cast<long>(m_data.size());
    if (m_loop) {
        index %= size;
        // The remainder keeps its sign in C++: index -3 in a track of 100 samples becomes 97.
        if (index < 0) index += size;
    } else if (index < 0 || index >= size) {
        return;
    }
    m_data[static_cast<std::size_t>(index)] += value;
}

void Track::note(const Note& n) {
    const long first = static_cast<long>(std::lround(n.start * kSampleRate));
    // The release rings on after the held length, so the note takes up both.
    const long count = static_cast<long>((n.length + n.env.release) * kSampleRate);
    const double f1 = n.freqEnd > 0 ? n.freqEnd : n.freq;
    double phase = 0, phase2 = 0.25;
    // 1200 cents make an octave, so 12 cents give a factor of about 1.007.
    const double detune = std::pow(2.0, n.detune / 1200.0);
    float lp = 0;
    // At brightness 1 the filter passes the wave unchanged; at 0 it follows only 2% of the
    // difference per sample.
    const float cut = 0.02f + 0.98f * std::clamp(n.brightness, 0.0f, 1.0f);
    for (long i = 0; i < count; ++i) {
        const double t = i * kDt;
        double f = n.freq;
        // Glides by equal ratios: 400 to 100 Hz passes 200 halfway. The min holds the end pitch
        // through the release.
        if (f1 != n.freq) f *= std::pow(f1 / n.freq, n.length > 0 ? std::min(t / n.length, 1.0) : 1.0);
        // The 5.5 Hz vibrato fades in over the first quarter second.
        if (n.vibrato > 0) f *= std::exp2(n.vibrato / 12.0 * std::sin(2 * kPi * 5.5 * t) * std::min(t * 4, 1.0));
        const double dt = f * kDt;
        float v = oscillator(n.wave, phase, dt);
        if (n.detune != 0) v = 0.5f * (v + oscillator(n.wave, phase2, dt * detune));
        // Adding up phase, rather than computing it from t, keeps the wave continuous while the
        // pitch moves.
        phase = std::fmod(phase + dt, 1.0);
        phase2 = std::fmod(phase2 + dt * detune, 1.0);
        lp += cut * (v - lp);
        add(first + i, lp * n.gain * envelope(n.env, t, n.length));
    }
}

void Track::noise(double start, double length, float f0, float f1, float gain, float q, uint32_t seed) {
    const long first = static_cast<long>(std::lround(start * kSampleRate));
    const long count = static_cast<long>(length * kSampleRate);
    // Equal seeds give equal noise; the + 1 keeps seed 0 from producing a zero state.
    Rng rng{seed * 2654435761u + 1};
    BandPass bp;
    for (long i = 0; i < count; ++i) {
        const double t = i * kDt;
        // The sweep goes by ratio, so f0 and f1 must both be above 0.
        const float fc = static_cast<float>(f0 * std::pow(f1 / f0, t / length));
        // Rises over 2 ms to avoid a click, then decays to under 1% at the end.
        const float env = static_cast<float>(std::min(t / 0.002, 1.0) * std::exp(-5.0 * t / length));
        add(first + i, bp.step(rng.next(), fc, q) * gain * env);
    }
}

void Track::bell(double start, float freq, const std::vector<float>& ratios, float decay, float gain) {
    const long first = static_cast<long>(std::lround(start * kSampleRate));
    const long count = static_cast<long>(decay * 5 * kSampleRate);
    for (std::size_t p = 0; p < ratios.size(); ++p) {
        const double f = freq * ratios[p];
        // Higher partials die sooner: ratio 4 lasts half as long as ratio 1. Ratios must be
        // positive.
        const double tau = decay / std::sqrt(ratios[p]);
        // Loudness follows list order: full gain, then a half, then a third.
        const float g = gain / static_cast<float>(p + 1);
        for (long i = 0; i < count; ++i) {
            const double t = i * kDt;
            add(first + i, g * static_cast<float>(std::sin(2 * kPi * f * t) * std::exp(-t / tau) * std::min(t / 0.001, 1.0)));
        }
    }
}

void Track::voice(double start, double length, float pitch, float pitchEnd, const float formants[3], float gain) {
    const long first = static_cast<long>(std::lround(start * kSampleRate));
    const long count = static_cast<long>(length * kSampleRate);
    BandPass f[3];
    const float weights[3] = {1.0f, 0.55f, 0.25f};
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = i * kDt;
        const double k = t / length;
        double hz = pitch * std::pow(pitchEnd / pitch, k);
        hz *= 1.0 + 0.012 * std::sin(2 * kPi * 6.0 * t);
        phase = std::fmod(phase + hz * kDt, 1.0);
        // A glottal pulse: a quick rise and a longer fall, rich in harmonics.
        const float pulse = static_cast<float>(phase < 0.4 ? std::sin(kPi * phase / 0.4) : 0.0) - 0.25f;
        float v = 0;
        for (int j = 0; j < 3; ++j) v += f[j].step(pulse, formants[j], 6.0f) * weights[j];
        // Fades in over 20 ms and out over the last 80 ms, so the voice ends without a click.
        const double env = std::min(t / 0.02, 1.0) * std::min((length - t) / 0.08, 1.0);
        add(first + i, v * gain * static_cast<float>(std::max(env, 0.0)));
    }
}

void Track::kick(double start, float gain) {
    const long first = static_cast<long>(std::lround(start * kSampleRate));
    double phase = 0;
    for (long i = 0; i < static_cast<long>(0.35 * kSampleRate); ++i) {
        const double t = i * kDt;
        // The pitch drops from 155 Hz towards 45 Hz and is near 85 Hz after 30 ms.
        const double f = 45.0 + 110.0 * std::exp(-t / 0.03);
        phase += f * kDt;
        add(first + i, gain * static_cast<float>(std::sin(2 * kPi * phase) * std::exp(-t / 0.12)));
    }
}

void Track::snare(double start, float gain, uint32_t seed) {
    noise(start, 0.18, 2200, 1500, gain * 2.2f, 0.8f, seed);
    Note body;
    body.start = start;
    body.freq = 200;
    body.freqEnd = 160;
    body.gain = gain * 0.6f;
    // Attack and decay are over at 0.081 s, inside the 0.09 s hold, so the release starts from
    // silence.
    body.env = {0.001f, 0.08f, 0.0f, 0.01f};
    body.length = 0.09;
    note(body);
}

void Track::hat(double start, float gain, uint32_t seed) { noise(start, 0.05, 9000, 8000, gain * 1.8f, 0.7f, seed); }

Pcm Track::finish(float peak) const {
    // The small floor keeps a silent track from dividing by zero.
    float maxAbs = 1e-6f;
    for (float v : m_data) maxAbs = std::max(maxAbs, std::abs(v));
    const float scale = peak / maxAbs;
    Pcm out;
    out.loop = m_loop;
    out.samples.resize(m_data.size());
    const float knee = std::tanh(1.3f);
    for (std::size_t i = 0; i < m_data.size(); ++i) {
        // The curve lifts quiet parts against loud ones: at peak 0.9 the loudest sample ends near
        // 0.86 and one half as high near 0.55.
        const float v = std::tanh(m_data[i] * scale * 1.3f) / knee * peak;
        out.samples[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

} // namespace rd::synth
