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

/// One piece being written: eight bars over the style's four chords (two bars each), every part laid
/// down bar by bar in the same order (bass, chords, melody, percussion), all from the style's own seed.
class Piece {
public:
    static constexpr int kBars = 8;

    explicit Piece(const Style& s) : m_s(s), m_beat(60.0 / s.bpm), m_bar(m_beat * 4), m_track(m_bar * kBars, true), m_rand{s.seed} {}

    Pcm compose() {
        writePhrase();
        for (int b = 0; b < kBars; ++b) {
            const Chord c = chordOf(b);
            bass(b, c);
            if (m_s.arpeggio) runningChord(b, c);
            else heldChord(b, c);
            melody(b);
            if (m_s.drums) drums(b);
            else if (b % 2 == 1) bell(b, c);
        }
        return m_track.finish(0.8f);
    }

private:
    struct Chord {
        int root, third, fifth; ///< MIDI notes, an octave below the key
    };

    double barStart(int b) const { return b * m_bar; }
    double eighthTime(int barIndex, int eighth) const {
        return barIndex * m_bar + (eighth / 2 + ((eighth % 2) ? m_s.swing : 0.0f)) * m_beat;
    }
    Chord chordOf(int b) const {
        const int degree = m_s.chords[b / 2];
        return {stepNote(m_s, degree) - 12, stepNote(m_s, degree + 2) - 12, stepNote(m_s, degree + 4) - 12};
    }

    /// The melody's phrase: four bars of rhythm and a wandering line of scale steps over them. The
    /// second phrase repeats the first with a new ending that comes home.
    void writePhrase() {
        for (int b = 0; b < 4; ++b) {
            int count = 0;
            auto rhythm = barRhythm(m_rand, count);
            m_rhythms.emplace_back(count, rhythm);
        }
        int step = 7 + 2; // start on the third above the root, an octave up
        for (int b = 0; b < 4; ++b)
            for (int i = 0; i < m_rhythms[b].first; ++i) {
                step += m_rand.below(5) - 2;
                if (step < 5) step += 2;
                if (step > 13) step -= 3;
                m_phraseSteps.push_back(step);
            }
    }

    /// Root on the beat, the fifth on the off-beats of the lively pieces.
    void bass(int b, const Chord& c) {
        for (int q = 0; q < 4; ++q) {
            const bool off = q % 2 == 1;
            if (!m_s.drums && off) continue;
            Note n{barStart(b) + q * m_beat, m_beat * 0.55, midiHz(static_cast<float>((off ? c.fifth : c.root) - 12)), 0,
                   0.42f, Wave::Triangle, {0.004f, 0.25f, 0.4f, 0.08f}};
            m_track.note(n);
        }
    }

    void runningChord(int b, const Chord& c) {
        const int tones[4] = {c.root + 12, c.third + 12, c.fifth + 12, c.third + 12};
        for (int e = 0; e < 8; ++e) {
            Note n{eighthTime(b, e), m_beat * 0.35, midiHz(static_cast<float>(tones[e % 4])), 0, 0.11f, Wave::Pulse25,
                   {0.003f, 0.12f, 0.2f, 0.06f}};
            n.brightness = 0.3f;
            m_track.note(n);
        }
    }

    void heldChord(int b, const Chord& c) {
        for (int tone : {c.root + 12, c.third + 12, c.fifth + 12}) {
            Note n{barStart(b), m_bar * 0.92, midiHz(static_cast<float>(tone)), 0, 0.09f, Wave::Saw, {0.15f, 0.4f, 0.7f, 0.3f}};
            n.detune = 8;
            n.brightness = 0.12f;
            m_track.note(n);
        }
    }

    void melody(int b) {
        const auto& [count, rhythm] = m_rhythms[b % 4];
        int e = 0;
        std::size_t index = 0;
        for (int k = 0; k < (b % 4) && k < 4; ++k) index += static_cast<std::size_t>(m_rhythms[k].first);
        for (int i = 0; i < count; ++i) {
            int noteStep = m_phraseSteps[index + static_cast<std::size_t>(i)];
            const bool last = b == kBars - 1 && i == count - 1;
            if (last) noteStep = 7; // home
            else if (b >= 4 && b % 4 == 3) noteStep += (i % 2) ? 1 : -1; // the second phrase answers
            const double len = rhythm[i] * m_beat / 2;
            // Rests now and then, so the tune breathes.
            if (!last && i > 0 && m_rand.below(7) == 0) {
                e += rhythm[i];
                continue;
            }
            Note n{eighthTime(b, e), len * 0.85, midiHz(static_cast<float>(stepNote(m_s, noteStep))), 0, m_s.leadGain,
                   m_s.lead, {0.01f, 0.2f, 0.55f, 0.12f}};
            n.vibrato = m_s.lead == Wave::Sine || m_s.lead == Wave::Triangle ? 0.15f : 0.05f;
            n.brightness = m_s.lead == Wave::Saw ? 0.25f : 0.45f;
            m_track.note(n);
            e += rhythm[i];
        }
    }

    void drums(int b) {
        const double t0 = barStart(b);
        for (int q = 0; q < 4; ++q) {
            if (m_s.fourOnFloor || q % 2 == 0) m_track.kick(t0 + q * m_beat, 0.55f);
            if (q % 2 == 1) m_track.snare(t0 + q * m_beat, 0.22f, static_cast<uint32_t>(b * 4 + q + 1));
        }
        for (int h = 0; h < 8; ++h)
            m_track.hat(eighthTime(b, h), h % 2 ? 0.06f : 0.09f, static_cast<uint32_t>(b * 8 + h + 77));
    }

    /// The quiet pieces ring a bell every other bar in place of drums.
    void bell(int b, const Chord& c) {
        m_track.bell(barStart(b) + m_beat * 3, midiHz(static_cast<float>(c.root + 36)), {1.0f, 2.0f, 3.0f}, 0.4f, 0.05f);
    }

    const Style& m_s;
    const double m_beat;
    const double m_bar;
    Track m_track;
    Rand m_rand;
    std::vector<std::pair<int, std::array<int, 8>>> m_rhythms;
    std::vector<int> m_phraseSteps;
};

Pcm compose(const Style& s) { return Piece(s).compose(); }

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
