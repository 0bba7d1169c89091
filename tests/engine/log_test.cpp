/*
 * Checks that the log writes its lines to a file, moves the previous file aside, keeps within a
 * size cap and carries on in memory when writing fails. Each test gets its own temporary folder,
 * and a quiet log whose lines can also be read back from memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log.hpp"
#include "fixture.hpp"

namespace fm {
namespace {

namespace fs = std::filesystem;

// Returns the whole file as one string; a file that can't be opened gives an empty one.
std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct LogFile : ::testing::Test {
    test::TempFolder folder;
    fs::path path = folder.path / "game.log";
};

TEST_F(LogFile, HoldsTheLinesFromBeforeItOpenedAndKeepsThePreviousRun) {
    {
        // The block ends the first log before the second opens the same path, as one run follows
        // another.
        Log first = test::quiet_log();
        first.info("started");
        ASSERT_TRUE(first.open_file(path));
        first.warning("a settings file is damaged");
        first.error("no scene with index 9");
    }
    EXPECT_EQ(read(path), "started\nwarning: a settings file is damaged\nerror: no scene with index 9\n");

    Log second = test::quiet_log();
    ASSERT_TRUE(second.open_file(path));
    second.info("second run");
    // Read while the log is still open, so a line must reach the file when it is logged, not when
    // the log closes.
    EXPECT_EQ(read(path), "second run\n");
    EXPECT_EQ(read(Log::older_file(path)), "started\nwarning: a settings file is damaged\nerror: no scene with index 9\n");
    EXPECT_EQ(second.lines().size(), 1u) << "the file takes nothing away from the lines tests read";
}

TEST_F(LogFile, StaysWithinTwoFilesOfItsCapHoweverLongTheRun) {
    Log log = test::quiet_log();
    log.max_file_bytes = 100;
    ASSERT_TRUE(log.open_file(path));
    for (int i = 0; i < 1000; ++i) log.info("line " + std::to_string(i));
    EXPECT_LE(fs::file_size(path), 100u);
    EXPECT_LE(fs::file_size(Log::older_file(path)), 100u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator{}), 2);
    const std::string newest = read(path);
    EXPECT_TRUE(newest.ends_with("line 999\n")) << newest;
    // stoi stops at the newline, giving the number of the newest file's first line. The older file
    // must end one below it, so no line is lost or doubled at the change.
    const int first_of_newest = std::stoi(newest.substr(std::string("line ").size()));
    EXPECT_TRUE(read(Log::older_file(path)).ends_with("line " + std::to_string(first_of_newest - 1) + "\n"))
        << "the older file ends where the newer begins";
}

TEST_F(LogFile, ThatCannotBeWrittenLeavesTheLogInMemory) {
    Log log = test::quiet_log();
    log.error("the window could not open");
    EXPECT_FALSE(log.open_file(folder.path / "no" / "game.log"));
    log.info("still logging");
    EXPECT_TRUE(log.contains("log: cannot write"));
    EXPECT_TRUE(log.contains("still logging"));
    // The failed open is reported in the log but not as an error, or it would be the newest one
    // here.
    EXPECT_EQ(log.last_error(), "the window could not open") << "the newest error, without its prefix";

    // The folder goes while the game runs: the next new file fails, once.
    const fs::path sub = folder.path / "sub";
    fs::create_directory(sub);
    // Each line below has 22 characters and a newline, more than this cap, so the log soon needs a
    // new file in a folder that is gone.
    log.max_file_bytes = 20;
    ASSERT_TRUE(log.open_file(sub / "game.log"));
    fs::remove_all(sub);
    for (int i = 0; i < 10; ++i) log.info("a line of twenty bytes");
    EXPECT_EQ(log.count_containing("log: stopped writing"), 1u);
    EXPECT_EQ(log.count_containing("a line of twenty bytes"), 10u);
}

}  // namespace
}  // namespace fm
