#pragma once
// Time: the global time scale and the frame's clocks. All game-facing values are scaled seconds.

namespace rd {

/// How one frame is spent: plain data so the stepping policy can be tested on its own.
struct FramePlan {
    int physicsSteps = 0;   ///< fixed steps to run this frame
    double scaledDelta = 0; ///< the frame's scaled duration, seconds
};

class Time {
public:
    /// Fixed physics step in scaled seconds, and the most steps one frame may run (the rest is dropped).
    explicit Time(double fixedStep = 1.0 / 120.0, int maxStepsPerFrame = 8)
        : m_fixedStep(fixedStep), m_maxSteps(maxStepsPerFrame) {}

    float timeScale() const { return m_timeScale; }
    /// Sets the global time scale (>= 0). Takes effect from the next frame's durations on.
    void setTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }

    double deltaTime() const { return m_delta; }            ///< this frame's scaled duration
    double unscaledDeltaTime() const { return m_unscaled; } ///< this frame's real duration
    double time() const { return m_time; }                  ///< scaled seconds since launch
    const double& timeRef() const { return m_time; }
    double realTime() const { return m_realTime; } ///< real seconds since launch
    double fixedStep() const { return m_fixedStep; }
    long frameCount() const { return m_frame; }
    const long& frameRef() const { return m_frame; }

    /// Advances the clocks by one frame of `realDelta` seconds and says how many fixed steps to run.
    FramePlan beginFrame(double realDelta) {
        FramePlan plan;
        m_unscaled = realDelta;
        m_delta = realDelta * m_timeScale;
        m_time += m_delta;
        m_realTime += realDelta;
        ++m_frame;
        m_accumulator += m_delta;
        constexpr double kSlack = 1e-9;
        while (m_accumulator + kSlack >= m_fixedStep && plan.physicsSteps < m_maxSteps) {
            m_accumulator -= m_fixedStep;
            ++plan.physicsSteps;
        }
        if (plan.physicsSteps == m_maxSteps && m_accumulator > m_fixedStep) m_accumulator = 0;
        plan.scaledDelta = m_delta;
        return plan;
    }

private:
    double m_fixedStep;
    int m_maxSteps;
    float m_timeScale = 1.0f;
    double m_delta = 0;
    double m_unscaled = 0;
    double m_time = 0;
    double m_realTime = 0;
    double m_accumulator = 0;
    long m_frame = 0;
};

} // namespace rd
