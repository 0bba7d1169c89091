#include <gtest/gtest.h>

#include "engine/fixture.hpp"
#include "engine/scene.hpp"
#include "engine/scripted_input.hpp"
#include "engine/ui/text.hpp"
#include "player/info.hpp"
#include "player/message_history.hpp"

namespace fm::test {
namespace {

struct MessageLines : EngineFixture, ::testing::Test {
    ScriptedInput input;
    ui::Text& line = scene.create("Line").add<ui::Text>();
    Info& info = make_info();

    MessageLines() { engine.input().set_source(&input); }
    ~MessageLines() override { engine.input().set_source(nullptr); }

    Info& make_info() {
        Info& i = scene.create("Info").add<Info>();
        i.messages = {"zero", "", "two", "three", "four"};  // as in the game, 1 has no text
        i.txt = &line;
        return i;
    }
};

TEST_F(MessageLines, StepsFirstThenShowsEachLineForFourSeconds) {
    frames(1);  // the log starts with message 0
    info.Add_new_Message(2);
    info.Add_new_Message(3);
    std::vector<std::string> early, late;
    for (int i = 0; i < 5; ++i) {
        seconds(i == 0 ? 4.1 : 0.2);  // just after a step
        early.push_back(line.text);
        seconds(3.8);  // just before the next
        late.push_back(line.text);
    }
    const std::vector<std::string> expected{"two", "three", "zero", "two", "three"};
    EXPECT_EQ(early, expected);
    EXPECT_EQ(late, expected);
}

TEST_F(MessageLines, HistoryShowsTheLatestLinesNewestFirstAndOnlyReads) {
    frames(1);
    for (int m : {3, 1, 2, 4, 7, 3, 2, 4}) info.Add_new_Message(m);  // 1 has no text, 7 is unknown
    EXPECT_EQ(latest_messages(info, 6), "four\ntwo\nthree\nfour\ntwo\nthree");
    EXPECT_EQ(latest_messages(info, 2), "four\ntwo");

    SceneObject& panel = scene.create("News Panel");
    Message_History& history = scene.create("History").add<Message_History>();
    history.info = &info;
    history.panel = &panel;
    history.txt = &scene.create("News Text", &panel).add<ui::Text>();
    panel.set_active(false);
    const auto posted = info.current_message_list;
    input.key_press(engine.time().time(), Key::l);
    frames(2);
    ASSERT_TRUE(panel.active_self()) << "L opens the news";
    EXPECT_EQ(history.txt->text, latest_messages(info, Message_History::line_count));
    info.Add_new_Message(0);
    frames(1);
    EXPECT_EQ(history.txt->text.substr(0, 5), "zero\n") << "news posted while open shows at once";
    history.toggle();
    EXPECT_FALSE(panel.active_self());
    EXPECT_EQ(info.current_message_list.size(), posted.size() + 1) << "the history posts nothing";
}

}  // namespace
}  // namespace fm::test
