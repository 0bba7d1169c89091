/*
 * Checks that the colony's history survives a save. Each sample is one hist line: a time, then one
 * count for every kind. The fixture ties a history to the saver, which writes it and fills it on
 * load; tests that load a second time point the saver at a fresh history, so samples already held
 * cannot mix with those read. Samples must come in order of time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colony/colony_history.hpp"
#include "persistence/save_line.hpp"
#include "persistence/saved_game_fixture.hpp"

namespace fm {
namespace {

struct HistoryRecord : test::SavedGame {
    ColonyHistory& history = colony.object().add<ColonyHistory>();
    void SetUp() override {
        // The base fixture's setup must still run, as this override replaces it.
        SavedGame::SetUp();
        history.colony = &colony;
        data.history = &history;
    }
    // Builds a line such as hist;10;7;1;1 and so on: the first count, the scouts, is the given one
    // and the others are 1.
    static std::string line(double time, std::int32_t first_count) {
        std::string s = "hist;" + std::to_string(static_cast<int>(time));
        for (std::size_t i = 0; i < history_count_kinds; ++i) s += ";" + std::to_string(i == 0 ? first_count : 1);
        return s;
    }
    static std::vector<std::string> history_lines(const std::string& text) {
        std::vector<std::string> lines;
        // The parts are views into the text, so the lines are copied to outlive it.
        for (std::string_view l : split_save_lines(text))
            if (l.starts_with("hist;")) lines.emplace_back(l);
        return lines;
    }
};

TEST_F(HistoryRecord, TheHistoryIsWrittenLastAndReadBackWithEveryCount) {
    for (double t : {10.0, 20.0, 12345.0}) {
        HistorySample s;
        s.time = t;
        // Every count differs by kind and time (kind 2 at time 10 is 200010), so swapped fields
        // would show.
        for (std::size_t i = 0; i < history_count_kinds; ++i) s.counts[i] = static_cast<std::int32_t>(t) + static_cast<std::int32_t>(i) * 100000;
        ASSERT_TRUE(history.restore(s));
    }
    const std::string text = data.save_text();
    const std::vector<std::string_view> lines = split_save_lines(text);
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t i = lines.size() - 3; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].starts_with("hist;")) << "after every record the readers know: " << lines[i];
        // A reader that does not know the tag converts fields 1-3 first, as for every record.
        EXPECT_NO_THROW(SaveRecord(lines[i]).vec3(1)) << lines[i];
    }
    const std::deque<HistorySample> written = history.samples();

    ColonyHistory& fresh = scene.create("Other Colony").add<ColonyHistory>();
    data.history = &fresh;
    engine.log().clear();
    ASSERT_TRUE(data.load_save_text(text));
    EXPECT_EQ(read_errors(), 0u);
    ASSERT_EQ(fresh.samples().size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(fresh.samples()[i].time, written[i].time);
        EXPECT_EQ(fresh.samples()[i].counts, written[i].counts);
    }
    // The saver now writes from the fresh history, which closes the round trip.
    EXPECT_EQ(history_lines(data.save_text()), history_lines(text)) << "written again, the same lines";
}

TEST_F(HistoryRecord, ABadLookIsSkippedWithAReadErrorAndTheRestIsRead) {
    const std::string good = line(10, 7);
    std::string too_few = good.substr(0, good.rfind(';'));
    // The first ;7; is the scouts' count, right after the time.
    std::string absurd = line(20, 7);
    absurd.replace(absurd.find(";7;"), 3, ";99999999999;");
    const struct {
        std::string line;
        const char* why;
    } cases[] = {
        {"hist;10;1;2", "too few fields"},
        {too_few, "one count short"},
        {"hist;ten" + good.substr(good.find(';', 5)), "a time that is no number"},
        {line(20, 7).replace(line(20, 7).find(";7;"), 3, ";seven;"), "a count that is no number"},
        {line(20, -3), "a negative count"},
        {line(20, 20000000), "more than any colony holds"},
        {absurd, "beyond an integer"},
        {line(1e9, 7), "a time no game reaches"},
        {"hist;-10" + good.substr(good.find(';', 5)), "a time before the game"},
        {line(5, 7), "a look before the one above it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ColonyHistory& fresh = scene.create("Colony History").add<ColonyHistory>();
        data.history = &fresh;
        engine.log().clear();
        // The bad line stands between good ones at times 10 and 30.
        EXPECT_TRUE(load(good + "\n" + c.line + "\n" + line(30, 9) + "\n"));
        EXPECT_EQ(read_errors(), 1u) << c.line;
        ASSERT_EQ(fresh.samples().size(), 2u) << c.line;
        EXPECT_EQ(fresh.samples()[0][HistoryCount::scouts], 7);
        // The 9 matters: had the time of 1e9 been accepted, the line at 30 would be refused as too
        // early, still giving one error and two samples, but with 7 here.
        EXPECT_EQ(fresh.samples()[1][HistoryCount::scouts], 9);
    }
}

TEST_F(HistoryRecord, ExtraFieldsOfALaterVersionAreIgnored) {
    EXPECT_TRUE(load(line(10, 4) + ";77;88\n"));
    EXPECT_EQ(read_errors(), 0u);
    ASSERT_EQ(history.samples().size(), 1u);
    EXPECT_EQ(history.samples()[0][HistoryCount::scouts], 4);
}

}  // namespace
}  // namespace fm
