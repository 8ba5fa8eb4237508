#pragma once
// ChecConrect: the connectivity gate. From the start of its scene until the application ends it asks
// the device every frame whether the network can be reached; while it cannot, the no-connection panel
// shows, all sound is muted and the loading object hides, and all of it is undone the frame after the
// network returns. It does not pause the game: what the panel covers is a matter of its layout. Its
// object survives every scene load; the panel and the loading object are its children.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class ChecConrect : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ChecConrect";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<ChecConrect>& c);

    /// The no-connection panel.
    Ref<Object> ceknetUIOBJ;
    /// The loading object, shown only while there is a network.
    Ref<Object> LoadObj;

    void onCreate() override { keepAlive(); }
    void onStart() override;
    void onUpdate() override;

private:
    void show(const Ref<Object>& target, bool visible);
    /// Never started by the game; kept for scene data that may start it.
    Sequence TimeOfon();
};

} // namespace rd
