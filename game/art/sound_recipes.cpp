/*
 * Builds the short game effects from layers of notes, noise, bells and sung vowels. Each recipe
 * opens a one-shot track of a fixed length in seconds, adds layers at their own start times and
 * finishes it at a set level. registerSounds ties the recipes to names and sets the fallback for
 * names the book does not know.
 */
#include "game/art/sound_recipes.hpp"

#include "game/art/music_recipes.hpp"

namespace rd::synth {

namespace {

// Formants of the vowels the jump voices sing (Hz): a small, bright voice.
constexpr float kVowelU[3] = {380, 900, 2600};
constexpr float kVowelA[3] = {900, 1400, 3000};
constexpr float kVowelI[3] = {330, 2500, 3300};
constexpr float kVowelE[3] = {520, 2000, 2900};

Pcm dive() {
    Track t(0.6, false);
    t.noise(0.0, 0.45, 2600, 420, 1.4f, 0.9f, 3);
    Note bloop{0.0, 0.16, 320, 110, 0.45f, Wave::Sine, {0.002f, 0.16f, 0.0f, 0.05f}};
    t.note(bloop);
    for (int i = 0; i < 5; ++i) {
        // The bubbles start between 0.08 and 0.32 s, while the noise still runs. Their first pitch
        // cycles 500, 640, 780, 500, 640; the second climbs steadily from 1100 to 1900.
        Note bubble{0.08 + 0.06 * i, 0.03, 500.0f + 140.0f * (i % 3), 1100.0f + 200.0f * i, 0.12f, Wave::Sine,
                    {0.002f, 0.03f, 0.0f, 0.01f}};
        t.note(bubble);
    }
    return t.finish(0.8f);
}

Pcm jump() {
    Track t(0.45, false);
    Note boing{0.0, 0.2, 220, 880, 0.5f, Wave::Triangle, {0.003f, 0.25f, 0.2f, 0.12f}};
    boing.vibrato = 0.3f;
    t.note(boing);
    t.noise(0.0, 0.3, 700, 3200, 0.9f, 0.7f, 5);
    return t.finish(0.8f);
}

Pcm jumpVoice(int which) {
    Track t(0.7, false);
    switch (which) {
    case 1: // "hup!": short and firm
        // In each of the voices the second vowel starts 0.02 s before the first ends, so the two
        // join into one syllable: here 0.06 against 0.08.
        t.voice(0.0, 0.08, 430, 470, kVowelU, 1.0f);
        t.voice(0.06, 0.16, 500, 560, kVowelA, 1.0f);
        break;
    case 2: // "yah!": bright
        t.voice(0.0, 0.07, 540, 600, kVowelI, 0.8f);
        t.voice(0.05, 0.22, 620, 520, kVowelA, 1.0f);
        break;
    default: // "wheee!": the big one, rising
        t.voice(0.0, 0.10, 520, 600, kVowelU, 0.8f);
        t.voice(0.08, 0.48, 620, 980, kVowelI, 1.0f);
        break;
    }
    return t.finish(0.75f);
}

Pcm hit() {
    Track t(0.5, false);
    Note thud{0.0, 0.12, 140, 48, 0.9f, Wave::Sine, {0.001f, 0.2f, 0.0f, 0.05f}};
    t.note(thud);
    t.noise(0.0, 0.2, 900, 300, 1.2f, 0.8f, 7);
    t.voice(0.05, 0.2, 420, 300, kVowelE, 0.5f); // a little "oof"
    return t.finish(0.85f);
}

Pcm clang() {
    Track t(1.6, false);
    // The partials are not whole multiples of the base, which sounds like struck metal. The second
    // bell, 11 Hz higher, beats against this one about eleven times a second.
    t.bell(0.0, 520, {1.0f, 2.76f, 5.40f, 8.93f, 13.3f}, 0.45f, 0.9f);
    t.bell(0.0, 531, {1.0f, 3.1f}, 0.3f, 0.4f);
    t.noise(0.0, 0.05, 5000, 3000, 1.5f, 1.0f, 11);
    return t.finish(0.8f);
}

Pcm combo() {
    Track t(1.3, false);
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Note n{0.08 * i, 0.1, midiHz(notes[i]), 0, 0.35f, Wave::Square, {0.004f, 0.12f, 0.4f, 0.1f}};
        n.brightness = 0.35f;
        t.note(n);
    }
    for (float chord : {72.0f, 76.0f, 79.0f, 84.0f}) {
        // The chord enters at 0.34 s, just as the run's last note (start 0.24, length 0.1) ends,
        // and holds the same four pitches together.
        Note n{0.34, 0.5, midiHz(chord), 0, 0.18f, Wave::Saw, {0.01f, 0.3f, 0.5f, 0.35f}};
        n.detune = 9;
        n.brightness = 0.3f;
        t.note(n);
    }
    for (int i = 0; i < 8; ++i) t.bell(0.36 + 0.06 * i, midiHz(96.0f + (i % 4) * 3), {1.0f, 2.0f}, 0.12f, 0.12f);
    t.voice(0.32, 0.5, 560, 700, kVowelE, 0.5f); // "yeah!"
    return t.finish(0.85f);
}

Pcm tick() {
    Track t(0.06, false);
    Note n{0.0, 0.01, 2400, 1800, 0.6f, Wave::Sine, {0.0005f, 0.012f, 0.0f, 0.005f}};
    t.note(n);
    t.noise(0.0, 0.015, 6000, 4000, 0.8f, 1.2f, 13);
    return t.finish(0.6f);
}

Pcm click() {
    Track t(0.1, false);
    Note n{0.0, 0.03, 1300, 700, 0.6f, Wave::Triangle, {0.001f, 0.04f, 0.0f, 0.02f}};
    t.note(n);
    return t.finish(0.6f);
}

Pcm confirm() {
    Track t(0.7, false);
    // The two notes rise a fourth, 76 to 81; the bell at 93 starts with the second, an octave
    // above it.
    Note a{0.0, 0.09, midiHz(76), 0, 0.4f, Wave::Triangle, {0.003f, 0.2f, 0.3f, 0.15f}};
    Note b{0.1, 0.22, midiHz(81), 0, 0.45f, Wave::Triangle, {0.003f, 0.3f, 0.3f, 0.25f}};
    t.note(a);
    t.note(b);
    t.bell(0.1, midiHz(93), {1.0f, 2.0f, 3.0f}, 0.2f, 0.15f);
    return t.finish(0.7f);
}

Pcm blip() {
    Track t(0.15, false);
    Note n{0.0, 0.05, 880, 660, 0.5f, Wave::Sine, {0.002f, 0.08f, 0.0f, 0.04f}};
    t.note(n);
    return t.finish(0.5f);
}

} // namespace

// substr stops at the name's end, so a short or empty name simply gives false.
bool isMusicName(std::string_view name) { return name.substr(0, 6) == "music_"; }

// The music pieces are not added here. makeMusic looks for a matching piece first, so a known
// music name that reaches the fallback still gets its own tune.
void registerSounds(SoundBook& book) {
    book.sound("dive", dive)
        .sound("jump", jump)
        .sound("doljm1", [] { return jumpVoice(1); })
        .sound("doljm2", [] { return jumpVoice(2); })
        .sound("doljm3", [] { return jumpVoice(3); })
        .sound("hit", hit)
        .sound("clang", clang)
        .sound("combo", combo)
        .sound("tick", tick)
        .sound("click", click)
        .sound("confirm", confirm);
    // A "music_" name without a piece of its own gets a tune seeded by its name; anything else a blip.
    book.fallback([](std::string_view name) { return isMusicName(name) ? makeMusic(name) : blip(); }, isMusicName);
}

} // namespace rd::synth
