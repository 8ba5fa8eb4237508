/*
 * Checks what cameraView makes of the objects in an engine for a given aspect: whether there is a
 * world to see, the eye, the clear colour and the field of view. Every test fills its own
 * EngineFixture, asks for a view and reads its fields, and some project points through it with
 * onScreen. The zoom test also drives an Animator on the camera's object and asks for a new view
 * after each tick.
 */
#include "platform/render/camera_view.hpp"

#include <gtest/gtest.h>

#include "platform/animation/animation_player.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "tests/platform/core/engine_fixture.hpp"

namespace rd {
namespace {

/// Where a world point lands on the screen, in normalised device units (x right, y up).
glm::vec2 onScreen(const CameraView& v, glm::vec3 p) {
    const glm::vec4 c = v.projection * v.view * glm::vec4(p, 1.0f);
    // The perspective divide: it holds for points in front of the eye, as w shrinks to 0 level
    // with it.
    return glm::vec2(c) / c.w;
}

TEST(CameraView, TheStageCameraSeesTheSwimToMinusXGoLeftToRight) {
    test::EngineFixture f;
    Object& cam = f.engine.createObject("Camera"); // the stage camera carries no Camera component
    cam.transform().setPosition({0, 0, -10});
    const CameraView v = cameraView(f.engine, 16.0f / 9.0f);
    ASSERT_TRUE(v.found);
    // From z = -10 the camera looks along +Z with +Y up, so these points are 10 ahead and +X falls
    // on the left.
    EXPECT_LT(onScreen(v, {2, 0, 0}).x, 0.0f) << "+X is on the left";
    EXPECT_GT(onScreen(v, {-2, 0, 0}).x, 0.0f) << "further along the swim is further right";
    EXPECT_GT(onScreen(v, {0, 2, 0}).y, 0.0f) << "up is up";
    EXPECT_NEAR(v.fieldOfView, Camera{}.fieldOfView, 1e-4);
}

TEST(CameraView, ACameraComponentWinsAndSetsTheView) {
    test::EngineFixture f;
    // A plain object named Camera stands in the same world, so the component has to win over the
    // name.
    f.engine.createObject("Camera").transform().setPosition({0, 0, -10});
    Object& own = f.engine.createObject("Shop camera");
    own.transform().setPosition({5, 1, -4});
    Camera& c = own.addComponent<Camera>();
    c.fieldOfView = 35;
    c.clearColor = {0.1f, 0.2f, 0.3f, 1};
    const CameraView v = cameraView(f.engine, 16.0f / 9.0f);
    EXPECT_EQ(v.eye, glm::vec3(5, 1, -4));
    EXPECT_FLOAT_EQ(v.fieldOfView, 35);
    EXPECT_EQ(v.clearColor, c.clearColor);
}

TEST(CameraView, AWorldWithoutACameraIsSeenFromTheStagePlaceAndNoWorldFromNowhere) {
    test::EngineFixture f;
    EXPECT_FALSE(cameraView(f.engine, 1.0f).found) << "an interface-only screen has no world";
    f.engine.createObject("Trophy").addComponent<Renderer>().mesh = "trophy";
    const CameraView v = cameraView(f.engine, 1.0f);
    ASSERT_TRUE(v.found);
    // The same place the first test gives its stage camera.
    EXPECT_EQ(v.eye, glm::vec3(0, 0, -10));
}

TEST(CameraView, AnUprightWindowKeepsTheWidthOfALandscapeView) {
    test::EngineFixture f;
    f.engine.createObject("Camera");
    const CameraView wide = cameraView(f.engine, 16.0f / 9.0f);
    const CameraView wider = cameraView(f.engine, 21.0f / 9.0f);
    EXPECT_FLOAT_EQ(wider.fieldOfView, wide.fieldOfView) << "wider windows see more at the sides";
    const CameraView square = cameraView(f.engine, 1.0f);
    // The same point at the side of the 16:9 view is still at the side of the square one.
    const glm::vec3 side(-std::tan(glm::radians(wide.fieldOfView / 2)) * 16.0f / 9.0f * 10.0f, 0, 10);
    // The camera is at the origin, so the point lies 10 ahead. Half the view's height there is
    // tan(fov / 2) * 10, times 16/9 for half its width, and -X is right, hence x = 1.
    EXPECT_NEAR(onScreen(square, side).x, 1.0f, 1e-3);
    // Keeping the full width at 390:844 would need a tangent about 3.85 times that of the 16:9
    // view, so the limit steps in.
    const CameraView phone = cameraView(f.engine, 390.0f / 844.0f);
    EXPECT_FLOAT_EQ(phone.fieldOfView, kTallestView) << "but never wider than this";
}

TEST(CameraView, ZoomNarrowsTheViewForAMomentAndGivesItBack) {
    test::EngineFixture f;
    Object& cam = f.engine.createObject("Camera");
    Camera& camera = cam.addComponent<Camera>();
    camera.zoomTrigger = "Zoom";
    Animator& a = cam.addComponent<Animator>();
    const float aspect = 16.0f / 9.0f;
    const float wide = cameraView(f.engine, aspect).fieldOfView;
    a.setTrigger("Shake");
    a.tick(kZoomSeconds / 2);
    EXPECT_FLOAT_EQ(cameraView(f.engine, aspect).fieldOfView, wide) << "another trigger gives no kick";
    a.setTrigger("Zoom");
    a.tick(kZoomSeconds / 2);
    // Halfway through the kick the view is at its narrowest.
    EXPECT_NEAR(cameraView(f.engine, aspect).fieldOfView, wide * (1 - kZoomDepth), 1e-3);
    // This ends one and a half kZoomSeconds after the trigger, past the end of the kick.
    a.tick(kZoomSeconds);
    EXPECT_FLOAT_EQ(cameraView(f.engine, aspect).fieldOfView, wide);

    // The Animator still gets the trigger below, at the same halfway moment that zoomed before;
    // only the camera's name for it is gone.
    camera.zoomTrigger.clear();
    a.setTrigger("Zoom");
    a.tick(kZoomSeconds / 2);
    EXPECT_FLOAT_EQ(cameraView(f.engine, aspect).fieldOfView, wide) << "a camera that names no trigger never zooms";
}

} // namespace
} // namespace rd
