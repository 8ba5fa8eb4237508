#pragma once
// Screens built in code, played through the headless host. A test lays out the objects of the screens
// it needs as functions; every other listed scene loads as an empty screen, so a test can see where a
// screen goes without building the destination.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/headless/headless_host.hpp"
#include "platform/ui/widgets.hpp"
#include "tests/game/stage_fixture.hpp"
#include "tests/platform/core/engine_fixture.hpp"

namespace rd {
class Score;
}

namespace rd::test {

class ScreenFixture {
public:
    explicit ScreenFixture(std::vector<std::string> sceneList, HeadlessOptions options = {});

    HeadlessHost& host() { return *m_host; }
    Engine& engine() { return m_host->core().engine(); }
    PrefStore& store() { return m_host->core().store(); }
    ScriptedServices& device() { return m_host->services(); }
    RecordingObserver& seen() { return m_seen; }

    /// Loads the scene now; its behaviours start in the next frame.
    void start(std::string_view scene);
    void frames(int n) { m_host->steps(n); }
    /// The number the next frame will carry in the recorded events.
    long nextFrame() const { return m_host->core().frame(); }
    const std::string& showing() { return engine().scenes().activeName(); }

    /// The live object of this name; fails the test when there is none.
    Object& object(std::string_view name);
    template <class T>
    T& get(std::string_view name) {
        T* c = object(name).component<T>();
        if (!c) throw std::runtime_error("no such component on " + std::string(name));
        return *c;
    }
    bool visible(std::string_view name) { return object(name).activeInHierarchy(); }
    /// Frames of the recorded events of this kind on this object ("shown", "hidden", ...).
    std::vector<long> framesOf(std::string_view kind, std::string_view object);
    /// The frame of the first write of the key at or after `from`, or -1.
    long writeFrame(std::string_view key, long from = 0);

    FunctionScenes scenes;

private:
    RecordingObserver m_seen;
    std::unique_ptr<HeadlessHost> m_host;
};

/// Makes an object for a screen under construction; `active` false makes it start hidden.
Object& make(Engine& engine, std::string name, Object* parent = nullptr, bool active = true);
/// Makes an object carrying a label with a starting text.
Text& label(Engine& engine, std::string name, std::string text = {}, Object* parent = nullptr);

/// The results screen's objects under a "Canvas" and its Score on "Results", bound as the screen's
/// scene binds them; every part starts hidden but the three labels and, when asked, the video button.
Score& makeResultsScreen(Engine& engine, bool videoButtonShown);

/// A reference to the object's component of type T, as scene data would set it.
template <class T>
Ref<T> refOf(Object& object) {
    return object.refTo(object.component<T>());
}

} // namespace rd::test
