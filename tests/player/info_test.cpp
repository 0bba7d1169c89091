#include <gtest/gtest.h>

#include "engine/fixture.hpp"
#include "engine/scene.hpp"
#include "engine/ui/text.hpp"
#include "player/info.hpp"

namespace fm {
namespace {

TEST(MessageLog, PostsTheStartMessageAndCyclesThroughAllInPostingOrder) {
    test::EngineFixture world;
    SceneObject& o = world.scene.create("Info");
    ui::Text& line = o.add<ui::Text>();
    Info& info = o.add<Info>();
    info.messages = {"zero", "one", "two", "three"};
    info.txt = &line;
    world.frames(1);
    world.seconds(0.5);  // keep the checks clear of the routine's 4-second marks
    info.Add_new_Message(3);
    info.Add_new_Message(2);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        world.seconds(4.0);
        shown.push_back(line.text);
    }
    EXPECT_EQ(info.current_message_list, (std::vector<std::int32_t>{0, 3, 2}));
    EXPECT_EQ(shown, (std::vector<std::string>{"three", "two", "zero", "three"}));
    info.Add_new_Message(9);  // outside the catalogue: an empty line, never a crash
    world.seconds(8.0);
    EXPECT_EQ(line.text, "");
}

}  // namespace
}  // namespace fm
