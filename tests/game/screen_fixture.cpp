/*
 * Runs a headless host over stub scenes and gathers what the engine and the scripted device report
 * in one recorder, which the frame queries then search. The constructor registers the stubs,
 * builds the host and attaches the recorder; only then can a scene be started and stepped. The
 * free functions build objects straight into an engine, and the results screen is put together
 * from them in two passes, parts first and references second.
 */
#include "tests/game/screen_fixture.hpp"

#include "game/results/score.hpp"

#include <gtest/gtest.h>

namespace rd::test {

// The recorder is constructed before the host, so its clock answers frame 0 until the host exists.
ScreenFixture::ScreenFixture(std::vector<std::string> sceneList, HeadlessOptions options)
    : m_seen([this] { return m_host ? m_host->core().frame() : 0; }) {
    // Each maker keeps its own copy of the name, because the list is moved into the host below.
    for (const std::string& name : sceneList)
        scenes.scenes[name] = [name](Engine& e) { e.createObject(name + " screen"); };
    m_host = std::make_unique<HeadlessHost>(std::move(options), scenes, std::move(sceneList));
    engine().setObserver(&m_seen);
    device().observer = &m_seen;
}

void ScreenFixture::start(std::string_view scene) { ASSERT_TRUE(m_host->core().start(scene)) << "scene " << scene; }

Object& ScreenFixture::object(std::string_view name) {
    Object* o = engine().find(name);
    if (!o) throw std::runtime_error("no object " + std::string(name) + " in " + showing());
    return *o;
}

std::vector<long> ScreenFixture::framesOf(std::string_view kind, std::string_view object) {
    std::vector<long> out;
    for (auto& e : m_seen.of(kind, object)) out.push_back(e.frame);
    return out;
}

long ScreenFixture::writeFrame(std::string_view key, long from) {
    for (auto& e : m_seen.events)
        if (e.kind == "write" && e.text == key && e.frame >= from) return e.frame;
    return -1;
}

Object& make(Engine& engine, std::string name, Object* parent, bool active) {
    Object& o = engine.createObject(std::move(name));
    if (parent) o.transform().setParent(&parent->transform());
    o.initActive(active);
    return o;
}

Text& label(Engine& engine, std::string name, std::string text, Object* parent) {
    Text& t = make(engine, std::move(name), parent).addComponent<Text>();
    t.initText(std::move(text));
    return t;
}

Score& makeResultsScreen(Engine& e, bool videoButtonShown) {
    Object& canvas = make(e, "Canvas");
    for (const char* name : {"RingetText", "RintotalText", "StageText"}) label(e, name, "", &canvas);
    for (const char* name : {"GetStar1", "GetStar2", "GetStar3", "FxCOUNT", "BtnMenu", "ADD100"})
        make(e, name, &canvas, false);
    make(e, "btnGet100", &canvas, videoButtonShown);
    Score& s = make(e, "Results").addComponent<Score>();
    // The lookups are dereferenced unchecked, so every name bound here must have been made above,
    // the inactive parts included.
    s.RingetText = refOf<Text>(*e.find("RingetText"));
    s.RintotalText = refOf<Text>(*e.find("RintotalText"));
    s.StageText = refOf<Text>(*e.find("StageText"));
    s.GetStar1 = e.find("GetStar1")->ref();
    s.GetStar2 = e.find("GetStar2")->ref();
    s.GetStar3 = e.find("GetStar3")->ref();
    s.FxCOUNT = e.find("FxCOUNT")->ref();
    s.BtnMenu = e.find("BtnMenu")->ref();
    s.ADD100 = e.find("ADD100")->ref();
    s.btnGet100 = e.find("btnGet100")->ref();
    return s;
}

} // namespace rd::test
