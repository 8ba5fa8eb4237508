#pragma once
// Bot: plays a stage by itself. It swims, and jumps with a full charge when a ring above the water or
// an obstacle is the right distance ahead, so that the leap meets the ring or clears the obstacle.

namespace rd {

class HeadlessHost;
class HostCore;

class Bot {
public:
    /// Decides the input of the next frame, which lasts `frameSeconds` of real time (any host).
    void beforeFrame(HostCore& host, double frameSeconds);
    void beforeFrame(HeadlessHost& host);
    /// What the bot holds the primary pointer with: a script's press, the space bar, a pad's south button.
    enum class Hand { Script, SpaceBar, PadSouth };
    void setHand(Hand hand) { m_hand = hand; }
    /// True from the frame the bot presses until the frame it lets go.
    bool charging() const { return m_charging; }

private:
    void hold(HostCore& host, bool down) const;
    Hand m_hand = Hand::Script;
    bool m_charging = false;    ///< holding the pointer until the charge is full
    float m_lastTarget = 1e30f; ///< x of the object the last jump was for
};

} // namespace rd
