/*
 * Checks that a label on a canvas follows an object of the scene: as frames run, the label works
 * out where the camera sees its target, and screen_rect and in_view tell the result. The fixture
 * sets up camera, target and label, and the test moves or destroys the target and runs frames
 * before it looks.
 */
#include <gtest/gtest.h>

#include "engine/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/world_label.hpp"
#include "fixture.hpp"

namespace fm {
namespace {

struct Label : test::EngineFixture, ::testing::Test {
    SceneObject& cam = scene.create("Camera");
    SceneObject& target = scene.create("Ant");
    ui::WorldLabel* label = nullptr;

    Label() {
        cam.add<Camera>();  // at the origin, looking along +z
        SceneObject& canvas = scene.create("Canvas");
        ui::Canvas& c = canvas.add<ui::Canvas>();
        c.reference_resolution = {640, 360};  // half the screen: a scale of 2
        label = &scene.create("Label", &canvas).add<ui::WorldLabel>();
        label->anchor = Vec2{0.0f};
        // The label's bottom middle sits on the point, so the test compares x plus half the width,
        // and the lower y.
        label->pivot = {0.5f, 0.0f};
        label->target = &target;
        label->world_offset = {0, 0, 0};
    }
};

TEST_F(Label, SitsOnItsTargetsScreenPointAndHidesWhenOutOfView) {
    // Straight ahead of the camera, the target falls on the middle of the screen, {640, 360}.
    target.transform().set_position({0, 0, 10});
    frames(1);
    ASSERT_TRUE(label->in_view());
    const ui::Rect r = label->screen_rect({1280, 720});
    EXPECT_NEAR(r.position.x + r.size.x * 0.5f, 640.0f, 0.01f);
    EXPECT_NEAR(r.position.y, 360.0f, 0.01f);

    target.transform().set_position({0, 0, -10});
    frames(1);
    EXPECT_FALSE(label->in_view()) << "behind the camera";

    target.transform().set_position({0, 0, 10});
    scene.destroy(target);
    frames(2);
    EXPECT_FALSE(label->in_view()) << "its target is gone";
}

}  // namespace
}  // namespace fm
