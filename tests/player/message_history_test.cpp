/*
 * Posts numbered messages to an Info and checks them in two views: the single line that steps
 * through the log by itself, and the Message_History panel that pages back over it. A number whose
 * text is empty or absent from the messages table can be posted but does not appear in the
 * history. Time matters in both views, since the line steps every four seconds and the panel can
 * give each entry the time it was posted.
 */
#include <gtest/gtest.h>

#include <array>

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

    // Runs as the initialiser of info, so line, whose address it stores, has to be declared before
    // info.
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
        // The samples fall near 4.1 and 7.9 s, then 8.1 and 11.9 s, and so on, so each step lies
        // between a late sample and the next early one.
        seconds(i == 0 ? 4.1 : 0.2);  // just after a step
        early.push_back(line.text);
        seconds(3.8);  // just before the next
        late.push_back(line.text);
    }
    // The log is 0, 2, 3 and the line steps before it shows, so it begins with the second entry
    // and wraps round to "zero" after "three".
    const std::vector<std::string> expected{"two", "three", "zero", "two", "three"};
    EXPECT_EQ(early, expected);
    EXPECT_EQ(late, expected);
}

TEST_F(MessageLines, HistoryShowsTheLatestLinesNewestFirstAndOnlyReads) {
    frames(1);
    for (int m : {3, 1, 2, 4, 7, 3, 2, 4}) info.Add_new_Message(m);  // 1 has no text, 7 is unknown
    // Without 1 and 7 the log reads 0, 3, 2, 4, 3, 2, 4; the six newest leave out only the opening
    // "zero".
    EXPECT_EQ(latest_messages(info, 6), "four\ntwo\nthree\nfour\ntwo\nthree");
    EXPECT_EQ(latest_messages(info, 2), "four\ntwo");

    SceneObject& panel = scene.create("News Panel");
    Message_History& history = scene.create("History").add<Message_History>();
    history.info = &info;
    history.panel = &panel;
    history.txt = &scene.create("News Text", &panel).add<ui::Text>();
    panel.set_active(false);
    // A copy, so its size stays that from before the panel opened.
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

TEST_F(MessageLines, HistoryPagesBackOverTheWholeSessionWithTheTimeOfEachLine) {
    frames(1);
    SceneObject& panel = scene.create("News Panel");
    Message_History& history = scene.create("History").add<Message_History>();
    history.info = &info;
    history.panel = &panel;
    history.txt = &scene.create("News Text", &panel).add<ui::Text>();
    history.times_txt = &scene.create("News Times", &panel).add<ui::Text>();
    history.range_txt = &scene.create("News Range", &panel).add<ui::Text>();
    panel.set_active(false);
    // Fourteen lines with a text after the first "zero", a minute apart, and one without; the
    // pages of six, newest first, begin with "four", "two" and "zero".
    const std::array<int, 14> posts{3, 0, 3, 3, 3, 3, 3, 2, 3, 3, 3, 3, 3, 4};
    for (int m : posts) {
        seconds(60.0);
        info.Add_new_Message(m);
    }
    // Posted last, yet not counted: the range below says 15, the 14 posts plus the first "zero".
    info.Add_new_Message(1);
    frames(1);
    history.toggle();
    EXPECT_EQ(history.txt->text, latest_messages(info, Message_History::line_count)) << "it opens on the latest";
    EXPECT_EQ(history.range_txt->text, "1-6 of 15");
    const std::string first_times = history.times_txt->text;
    // Message 4 was posted after fourteen waits of 60 s, hence 14:00.
    EXPECT_EQ(first_times.substr(0, first_times.find('\n')), "14:00") << "each line with its time, newest first";

    struct Step {
        Key key;
        const char* range;
        const char* first_line;
    };
    for (const Step& s : {Step{Key::page_up, "7-12 of 15", "two"}, Step{Key::page_up, "13-15 of 15", "zero"},
                          Step{Key::page_up, "13-15 of 15", "zero"},  // the oldest page stays
                          Step{Key::page_down, "7-12 of 15", "two"}, Step{Key::page_down, "1-6 of 15", "four"},
                          Step{Key::page_down, "1-6 of 15", "four"}}) {
        input.key_press(engine.time().time(), s.key);
        frames(2);
        EXPECT_EQ(history.range_txt->text, s.range);
        EXPECT_EQ(history.txt->text.substr(0, history.txt->text.find('\n')), s.first_line) << s.range;
    }
    // This moves from 1-6 to 7-12; the new message then pushes the same six lines to 8-13, so the
    // range changes while the text does not.
    history.older();
    const std::string reading = history.txt->text;
    info.Add_new_Message(3);
    frames(1);
    EXPECT_EQ(history.txt->text, reading) << "news coming in does not move the page being read";
    EXPECT_EQ(history.range_txt->text, "8-13 of 16");
    // The 13th newest of 16 has three older ones, the first "zero" and the posts of minutes 1 and
    // 2, so it dates from 3:00.
    EXPECT_EQ(history.times_txt->text.substr(history.times_txt->text.rfind('\n') + 1), "3:00");
    history.toggle();
    history.toggle();
    EXPECT_EQ(history.range_txt->text, "1-6 of 16") << "it opens on the latest again";
    EXPECT_EQ(history.txt->text.substr(0, 6), "three\n");
}

}  // namespace
}  // namespace fm::test
