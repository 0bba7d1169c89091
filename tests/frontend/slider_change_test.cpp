// The patrol radius label shows the slider's value to the nearest whole number, halves going to
// the even neighbour.

#include <gtest/gtest.h>

#include <string>

#include "engine/fixture.hpp"
#include "engine/scene.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "frontend/slider_change.hpp"

namespace fm::test {
namespace {

TEST(SliderChange, ThePatrolLabelRoundsHalvesToTheEvenNeighbour) {
    EngineFixture world;
    SceneObject& o = world.scene.create("Guard Range");
    ui::Slider& slider = o.add<ui::Slider>();
    slider.set_range(0.0f, 150.0f);
    Slider_Change& change = o.add<Slider_Change>();
    change.slider = &slider;
    ui::Text& label = world.scene.create("Label").add<ui::Text>();

    const struct {
        float value;
        const char* shown;
    } cases[] = {{12.4f, "12"}, {12.5f, "12"}, {13.5f, "14"}, {2.5f, "2"},
                 {3.5f, "4"},   {12.6f, "13"}, {0.0f, "0"},   {150.0f, "150"}};
    for (const auto& c : cases) {
        slider.set_value_without_notify(c.value);
        change.change_text(label);
        EXPECT_EQ(label.text, std::string("Partrol in a radius of: ") + c.shown) << c.value;
    }
}

}  // namespace
}  // namespace fm::test
