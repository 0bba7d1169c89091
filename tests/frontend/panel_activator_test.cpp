// The activator of a plain panel: it opens and closes the panel, puts another panel away first,
// and leaves the panel open at the start only when asked. The colony window's activator is
// tested with the window (tests/command/colony_window_test.cpp).

#include <gtest/gtest.h>

#include "engine/fixture.hpp"
#include "engine/scene.hpp"
#include "frontend/panel_activator.hpp"

namespace fm::test {
namespace {

// A plain panel: the activator opens and closes it, and may leave it open at the start.
TEST(PanelActivator, TogglesAPlainPanelAndLeavesItOpenAtTheStartOnlyWhenAsked) {
    for (bool open_at_start : {false, true}) {
        EngineFixture world;
        SceneObject& panel = world.scene.create("Panel");
        SceneObject& other = world.scene.create("Other Panel");
        Panel_activator& a = world.scene.create("Button").add<Panel_activator>();
        a.panel = &panel;
        a.chrachterPanel = &other;
        a.is_activ_at_beging = open_at_start;
        world.frames(1);
        EXPECT_EQ(panel.active_self(), open_at_start);
        EXPECT_TRUE(other.active_self());
        a.clicked();
        EXPECT_EQ(panel.active_self(), !open_at_start);
        EXPECT_FALSE(other.active_self());
        a.clicked();
        EXPECT_EQ(panel.active_self(), open_at_start);
    }
}

}  // namespace
}  // namespace fm::test
