#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "player/player_fixture.hpp"

namespace fm::test {
namespace {

// The bars of the player's canvas follow the levels twice a second, not every frame.
TEST(HealthBars, RefreshEveryHalfSecondWithTheirLevel) {
    PlayerWorld world;
    Player_Brain& p = world.make_player();
    const auto fill = [&](const char* name) { return world.scene.find(name, true)->get<ui::Image>()->fill_amount(); };
    const auto value = [&](const char* name) { return world.scene.find(name, true)->get<ui::Text>()->text; };
    world.seconds(0.3);
    p.enegy_level = 0.999f;
    p.health_level = 0.25f;
    world.seconds(0.1);
    EXPECT_FLOAT_EQ(fill("Energy Bar"), 1.0f) << "not yet";
    world.seconds(0.2);
    EXPECT_FLOAT_EQ(fill("Energy Bar"), 0.999f);
    EXPECT_EQ(value("Energy Value"), "99 %");
    EXPECT_FLOAT_EQ(fill("Health Bar"), 0.25f);
    EXPECT_EQ(value("Health Value"), "25 %");
}

}  // namespace
}  // namespace fm::test
