// The headless runner's report of a new game: the contract other checks read.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "app/headless.hpp"
#include "app/options.hpp"
#include "engine/fixture.hpp"

namespace fm::app {
namespace {

// GoogleTest builds a new fixture for each test, so runs within one test share the folder with its
// report and logs, while separate tests share nothing there.
struct HeadlessGame : ::testing::Test {
    test::TempFolder folder;

    // Runs the game in this process through the same option parsing as a command line, then reads
    // back the report. A report that can't be opened gives a null value and a malformed one a
    // discarded value, not an exception, so callers can test is_object first. Each run uses the
    // same report path, so a test that compares two runs relies on the returned copy.
    nlohmann::json run(std::vector<std::string> extra, int expected_exit = 0) {
        std::vector<std::string> args = {"--headless", "--data-dir", folder.path.string(), "--report",
                                         (folder.path / "report.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        ParseResult parsed = parse_options(args);
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(run_headless(parsed.options), expected_exit);
        std::ifstream in(folder.path / "report.json");
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json{};
    }
};

TEST_F(HeadlessGame, TheCommandersGroupByCasteAfterAScriptedPress) {
    const auto script = folder.path / "gather.txt";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the run reads it.
    std::ofstream(script) << "at 2 press \"Commander Button\"\n";
    nlohmann::json report = run({"--species", "0", "--size", "0", "--seconds", "2.5", "--script", script.string()});
    const nlohmann::json& group = report["commander"];
    // Indexing a non-const JSON object with a missing key inserts null, so a report without a
    // commander entry is caught here.
    ASSERT_TRUE(group.is_object());
    for (const char* key : {"scouts", "nest_workers", "soldiers", "males", "total"}) EXPECT_TRUE(group.contains(key)) << key;
    EXPECT_GT(group["total"].get<int>(), 0) << "the colony stands at the entrance beside the player";
    // Soldiers and males are left out of the sum: they are counted again under one of the two
    // castes, and adding them would exceed the total.
    EXPECT_EQ(group["scouts"].get<int>() + group["nest_workers"].get<int>(), group["total"].get<int>())
        << "every ant has one of the two caste codes";
}

// A game started from the menu waits for its paths as one started from the command line does:
// a tenth of a second into the game, its navigation mesh already stands.
TEST_F(HeadlessGame, AGameStartedFromTheMenuHasItsPathsFromItsFirstFrame) {
    const auto script = folder.path / "menu.txt";
    std::ofstream(script) << "at 1.0 press \"Play Button\"\n"
                             "at 1.2 type \"Game Name Field\" Hill\n"
                             "at 1.4 press \"Start New Game Button\"\n"
                             "at 1.6 press \"Species Start Button\"\n"
                             "at 1.7 quit\n";
    // No species is given, so the run begins at the menu. The script quits at 1.7, long before the
    // ten seconds are up and a tenth of a second after the species is started.
    nlohmann::json report = run({"--seconds", "10", "--script", script.string()});
    ASSERT_EQ(report["scene"], 2) << report.dump().substr(0, 300);
    EXPECT_GT(report["perf"]["navmesh_build_ms"].get<double>(), 0.0) << "the mesh was built before the game ran";
}

TEST_F(HeadlessGame, ReportsTheColonyAndEveryAgentAndRepeatsForTheSameSeed) {
    const std::vector<std::string> game = {"--species", "1", "--size", "0", "--mode", "sandbox",
                                           "--seed", "7", "--seconds", "4", "--report-agents"};
    nlohmann::json report = run(game);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["scene"], 3);
    EXPECT_EQ(report["species"], 1);
    EXPECT_EQ(report["size"], 0);
    EXPECT_EQ(report["sandbox"], true);
    EXPECT_EQ(report["seed"], 7);
    const nlohmann::json& colony = report["colony"];
    EXPECT_EQ(colony["fouragier_ant"], 8);
    EXPECT_EQ(colony["nest_ant"], 4);
    EXPECT_EQ(colony["male_ant"], 0);
    // The queen is not part of this count, yet she is in the agent list: 8 + 4 ants and the queen
    // make the 13 expected below.
    EXPECT_EQ(colony["queen_ant"], 0);
    EXPECT_GT(colony["nest_chambers"].get<int>(), 0);
    for (const char* key : {"soldiers", "dead_ants"}) EXPECT_TRUE(colony.contains(key)) << key;
    EXPECT_EQ(colony["terrain_area_z"], nlohmann::json({25.0, 900.0})) << "the scouts' area as the game starts it";
    EXPECT_EQ(colony["terrain_area_x"], nlohmann::json({-450.0, 450.0}));
    ASSERT_EQ(report["agents"].size(), 13u) << "12 ants and the queen";
    EXPECT_EQ(report["queen"]["alive"], true);
    EXPECT_EQ(report["player"]["character"], 0) << "every species' scene has the player's ant, a worker";
    for (const char* key : {"brood", "food", "killed_insect", "guard_ants", "messages"})
        EXPECT_TRUE(report.contains(key)) << key;
    EXPECT_EQ(report["messages"][0], 0) << "the log starts with its welcome";
    for (const char* key : {"class", "caste", "is_soldier", "is_male", "state", "position", "enegy_level",
                            "health_level", "power_level", "is_dead"})
        EXPECT_TRUE(report["agents"][0].contains(key)) << key;
    // Only the presence of these keys is checked, since their values depend on the machine and on
    // whether the mesh was cached.
    for (const char* key : {"frame_ms_mean", "frame_ms_p99", "frame_ms_max", "navmesh_build_ms", "navmesh_cached",
                            "wall_seconds", "peak_rss_mb"})
        EXPECT_TRUE(report["perf"].contains(key)) << key;

    nlohmann::json again = run(game);
    // Timings and memory use differ between equal runs, and the second may load the mesh that the
    // first one built. Everything else must match, including each agent's entry, because the
    // options ask for the agents.
    report.erase("perf");
    again.erase("perf");
    EXPECT_EQ(report, again) << "the same seed and options give the same game";
}

TEST_F(HeadlessGame, AScriptPlacesTemplatesAsTheGameWould) {
    const auto script = folder.path / "place.txt";
    // All three placements fall due before the run ends at 3 s. The last names no template, and
    // the counts below show that it adds neither food nor brood.
    std::ofstream(script) << "at 2 place Apple 520 0 120\nat 2.5 place Egg 470 122 -30\nat 2.6 place Nothing 0 0 0\n";
    nlohmann::json report = run({"--species", "0", "--size", "0", "--seconds", "3", "--script", script.string()});
    EXPECT_EQ(report["food_sources"]["count"], 9) << "the generator's eight and the placed apple";
    EXPECT_EQ(report["brood"]["eggs"], 1);
}

TEST_F(HeadlessGame, ReportsThePlayersAntAsTheScriptDroveIt) {
    const auto script = folder.path / "player.txt";
    // The joystick is pushed for one second from 2 s on, so the walk is over before the character
    // is changed at 3.6 and takes off at 3.7.
    std::ofstream(script) << "at 2 joystick 0 1 1\n"
                             "at 3.5 press \"Character Button\"\nat 3.6 press \"Character Male\"\nat 3.7 press \"Fly Button\"\n";
    nlohmann::json report = run({"--species", "0", "--size", "0", "--seconds", "4", "--script", script.string()});
    const nlohmann::json& player = report["player"];
    ASSERT_TRUE(player.is_object());
    for (const char* key : {"position", "enegy_level", "health_level", "holding", "focus", "dead"})
        EXPECT_TRUE(player.contains(key)) << key;
    EXPECT_EQ(player["character"], 2);
    EXPECT_EQ(player["flying"], true);
    EXPECT_EQ(player["camera"], 0);
    EXPECT_EQ(player["waypoints"], 0);
    EXPECT_EQ(player["dead"], false);
    EXPECT_TRUE(player["holding"].is_null());

    // A second run without the script shows where the ant stands when nobody drives it.
    // Subtracting its z leaves only the distance walked, about 5.5 x 1 s, without writing the
    // start position into the test.
    nlohmann::json still = run({"--species", "0", "--size", "0", "--seconds", "4"});
    const float walked = player["position"][2].get<float>() - still["player"]["position"][2].get<float>();
    EXPECT_NEAR(walked, 5.5f, 0.5f) << "a second of full joystick at 5.5 units a second";
}

TEST_F(HeadlessGame, TheDeveloperLogGoesToItsFileAndToStandardErrorOnlyWhenVerbose) {
    // Reads a whole log into a string. A file that can't be opened gives an empty string, so the
    // searches below fail on it instead of passing.
    auto log_file = [this](const char* name) {
        std::ifstream in(folder.path / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Zero seconds are enough, because the navigation lines are logged while the game is being set
    // up.
    const std::vector<std::string> game = {"--species", "0", "--size", "0", "--seconds", "0"};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run(game);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(log_file("formicary.log").find("navigation: "), std::string::npos);

    std::vector<std::string> verbose = game;
    verbose.push_back("--verbose");
    // Reading the captured text above also ended that capture, so standard error has to be
    // captured anew for the verbose run.
    testing::internal::CaptureStderr();
    run(verbose);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("navigation: "), std::string::npos);
    // The second run uses the same folder, so it moves the first log to the .1 name and finds the
    // mesh already cached: "built" belongs to the older log and "loaded from the cache" to the
    // newer.
    EXPECT_NE(log_file("formicary.log.1").find("built"), std::string::npos) << "the first run's log is kept";
    EXPECT_NE(log_file("formicary.log").find("loaded from the cache"), std::string::npos);
}

TEST_F(HeadlessGame, AnUnknownSpeciesEndsWithExitTwo) {
    // The capture has to start before the run, which writes its message while it is failing.
    testing::internal::CaptureStderr();
    run({"--species", "9", "--seconds", "1"}, 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("formicary: unknown species 9"), std::string::npos);
}

}  // namespace
}  // namespace fm::app
