#include "game/art/music_recipes.hpp"

#include <array>
#include <cstdlib>
#include <string>

namespace rd::synth {

namespace {

struct Style {
    std::string_view name;
    float bpm;
    int root;                      ///< MIDI note of the key
    bool minor;
    std::array<int, 4> chords;     ///< scale degrees, two bars each
    Wave lead;
    float leadGain;
    bool drums;
    bool fourOnFloor;
    bool arpeggio;                 ///< chords played as running eighths instead of held
    float swing;                   ///< 0.5 straight, above it the off-beats come late
    uint32_t seed;
};

constexpr Style kStyles[] = {
    {"music_menu", 96, 60, false, {0, 5, 3, 4}, Wave::Triangle, 0.30f, false, false, false, 0.5f, 101},
    {"music_map", 112, 55, false, {0, 4, 5, 3}, Wave::Pulse25, 0.22f, true, false, true, 0.5f, 202},
    {"music_stage", 136, 57, true, {0, 5, 2, 6}, Wave::Square, 0.20f, true, true, true, 0.5f, 303},
    {"music_score", 120, 53, false, {0, 3, 4, 0}, Wave::Saw, 0.20f, true, false, false, 0.5f, 404},
    {"music_bonus", 128, 62, false, {0, 3, 5, 4}, Wave::Pulse25, 0.22f, true, false, true, 0.56f, 505},
    {"music_shop", 92, 58, false, {1, 4, 0, 5}, Wave::Sine, 0.34f, true, false, false, 0.62f, 606},
    // The later stage sets each get a drive of their own, so the player hears the game move on.
    {"music_stage2", 148, 62, false, {0, 4, 5, 3}, Wave::Saw, 0.18f, true, true, true, 0.5f, 707},
    {"music_stage3", 156, 52, true, {0, 6, 5, 4}, Wave::Pulse25, 0.21f, true, true, false, 0.54f, 808},
    {"music_finale", 84, 50, true, {0, 3, 6, 4}, Wave::Triangle, 0.32f, true, false, false, 0.5f, 909},
};

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

struct Rand {
    uint32_t s;
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

/// MIDI note of a scale step (0 = the key's root; steps beyond 6 climb octaves).
int stepNote(const Style& s, int step) {
    const int* scale = s.minor ? kMinor : kMajor;
    const int octave = (step >= 0 ? step / 7 : (step - 6) / 7);
    const int idx = step - octave * 7;
    return s.root + 12 * octave + scale[idx];
}

/// The eighth-note rhythm of one bar of melody: lengths in eighths, summing to 8.
std::array<int, 8> barRhythm(Rand& r, int& count) {
    static constexpr int kPatterns[][8] = {
        {2, 1, 1, 2, 2, 0, 0, 0}, {1, 1, 2, 1, 1, 2, 0, 0}, {3, 1, 2, 2, 0, 0, 0, 0},
        {2, 2, 1, 1, 2, 0, 0, 0}, {1, 1, 1, 1, 4, 0, 0, 0}, {4, 2, 2, 0, 0, 0, 0, 0},
    };
    const int* p = kPatterns[r.below(6)];
    std::array<int, 8> out{};
    count = 0;
    for (int i = 0; i < 8 && p[i]; ++i) out[count++] = p[i];
    return out;
}

Pcm compose(const Style& s) {
    const double beat = 60.0 / s.bpm;
    const double bar = beat * 4;
    constexpr int kBars = 8;
    Track t(bar * kBars, true);
    Rand r{s.seed};
    auto eighthTime = [&](int barIndex, int eighth) {
        return barIndex * bar + (eighth / 2 + ((eighth % 2) ? s.swing : 0.0f)) * beat;
    };

    // The melody's two phrases: the second repeats the first with a new ending that comes home.
    std::vector<std::pair<int, std::array<int, 8>>> rhythms;
    for (int b = 0; b < 4; ++b) {
        int count = 0;
        auto rhythm = barRhythm(r, count);
        rhythms.emplace_back(count, rhythm);
    }
    std::vector<int> phraseSteps;
    int step = 7 + 2; // start on the third above the root, an octave up
    for (int b = 0; b < 4; ++b)
        for (int i = 0; i < rhythms[b].first; ++i) {
            step += r.below(5) - 2;
            if (step < 5) step += 2;
            if (step > 13) step -= 3;
            phraseSteps.push_back(step);
        }

    for (int b = 0; b < kBars; ++b) {
        const int degree = s.chords[b / 2];
        const int chordRoot = stepNote(s, degree) - 12;
        const int third = stepNote(s, degree + 2) - 12;
        const int fifth = stepNote(s, degree + 4) - 12;
        const double t0 = b * bar;

        // Bass: root on the beat, the fifth on the off-beats of the lively pieces.
        for (int q = 0; q < 4; ++q) {
            const bool off = q % 2 == 1;
            if (!s.drums && off) continue;
            Note n{t0 + q * beat, beat * 0.55, midiHz(static_cast<float>((off ? fifth : chordRoot) - 12)), 0, 0.42f,
                   Wave::Triangle, {0.004f, 0.25f, 0.4f, 0.08f}};
            t.note(n);
        }

        // Chords: held pads, or running eighths.
        if (s.arpeggio) {
            const int tones[4] = {chordRoot + 12, third + 12, fifth + 12, third + 12};
            for (int e = 0; e < 8; ++e) {
                Note n{eighthTime(b, e), beat * 0.35, midiHz(static_cast<float>(tones[e % 4])), 0, 0.11f, Wave::Pulse25,
                       {0.003f, 0.12f, 0.2f, 0.06f}};
                n.brightness = 0.3f;
                t.note(n);
            }
        } else {
            for (int tone : {chordRoot + 12, third + 12, fifth + 12}) {
                Note n{t0, bar * 0.92, midiHz(static_cast<float>(tone)), 0, 0.09f, Wave::Saw, {0.15f, 0.4f, 0.7f, 0.3f}};
                n.detune = 8;
                n.brightness = 0.12f;
                t.note(n);
            }
        }

        // Melody.
        const auto& [count, rhythm] = rhythms[b % 4];
        int e = 0;
        std::size_t index = 0;
        for (int k = 0; k < (b % 4) && k < 4; ++k) index += static_cast<std::size_t>(rhythms[k].first);
        for (int i = 0; i < count; ++i) {
            int noteStep = phraseSteps[index + static_cast<std::size_t>(i)];
            const bool last = b == kBars - 1 && i == count - 1;
            if (last) noteStep = 7; // home
            else if (b >= 4 && b % 4 == 3) noteStep += (i % 2) ? 1 : -1; // the second phrase answers
            const double len = rhythm[i] * beat / 2;
            // Rests now and then, so the tune breathes.
            if (!last && i > 0 && r.below(7) == 0) {
                e += rhythm[i];
                continue;
            }
            Note n{eighthTime(b, e), len * 0.85, midiHz(static_cast<float>(stepNote(s, noteStep))), 0, s.leadGain, s.lead,
                   {0.01f, 0.2f, 0.55f, 0.12f}};
            n.vibrato = s.lead == Wave::Sine || s.lead == Wave::Triangle ? 0.15f : 0.05f;
            n.brightness = s.lead == Wave::Saw ? 0.25f : 0.45f;
            t.note(n);
            e += rhythm[i];
        }

        if (s.drums) {
            for (int q = 0; q < 4; ++q) {
                if (s.fourOnFloor || q % 2 == 0) t.kick(t0 + q * beat, 0.55f);
                if (q % 2 == 1) t.snare(t0 + q * beat, 0.22f, static_cast<uint32_t>(b * 4 + q + 1));
            }
            for (int h = 0; h < 8; ++h) t.hat(eighthTime(b, h), h % 2 ? 0.06f : 0.09f, static_cast<uint32_t>(b * 8 + h + 77));
        } else if (b % 2 == 1) {
            t.bell(t0 + beat * 3, midiHz(static_cast<float>(chordRoot + 36)), {1.0f, 2.0f, 3.0f}, 0.4f, 0.05f);
        }
    }
    return t.finish(0.8f);
}

} // namespace

void registerMusic(SoundBook& book) {
    for (const Style& s : kStyles) book.sound(std::string(s.name), [&s] { return compose(s); }, /*loops=*/true);
}

Pcm makeMusic(std::string_view name) {
    for (const Style& s : kStyles)
        if (s.name == name) return compose(s);
    Style other = kStyles[0];
    other.seed = 1;
    for (char c : name) other.seed = other.seed * 31u + static_cast<unsigned char>(c);
    other.root = 57 + static_cast<int>(other.seed % 7);
    return compose(other);
}

} // namespace rd::synth
