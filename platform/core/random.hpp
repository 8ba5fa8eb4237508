#pragma once
// Random: the engine's one source of chance, seeded by the host so a run can be replayed.

#include <cstdint>

namespace rd {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed) { m_state = seed ? seed : 0x9E3779B97F4A7C15ull; }
    /// A number in [0, 1).
    double next() {
        // xorshift64*: small, fast and the same on every platform
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return static_cast<double>((m_state * 0x2545F4914F6CDD1Dull) >> 11) * (1.0 / 9007199254740992.0);
    }
    /// A number in [min, max).
    float range(float min, float max) { return min + static_cast<float>(next()) * (max - min); }
    /// An integer in [min, max); min when the range is empty.
    int range(int min, int max) {
        if (max <= min) return min;
        return min + static_cast<int>(next() * (max - min));
    }

private:
    uint64_t m_state;
};

} // namespace rd
