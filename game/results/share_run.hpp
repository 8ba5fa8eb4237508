#pragma once
// ShareRun: the results screen's SHARE RUN. After a finish that became the stage's best run, the button
// shows with the way back to the map (`With`) and gives the run to the player: on a computer as a run
// file beside the progress, in a browser as a link a friend opens to watch it and race it.

#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class ShareRun : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ShareRun";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<ShareRun>& c);

    Ref<Object> Button; ///< the SHARE RUN button (scene data)
    Ref<Object> With;   ///< shown with this one, once it shows (scene data; none: at once)

    void onStart() override;
    void onLateUpdate() override;

    void Share();

private:
    void follow();
};

} // namespace rd
