/*
 * Checks the command line in the two steps it goes through. parse_options turns the arguments into
 * options or an error text by looking at the words alone, and option_problem then holds the parsed
 * options against the build and the folders on disk. In both an empty text means that nothing is
 * wrong, so the error is checked before the options are used.
 */
#include <gtest/gtest.h>

#include "app/options.hpp"
#include "app/options_check.hpp"
#include "engine/fixture.hpp"

namespace fm::app {
namespace {

TEST(Options, ParsesTheDocumentedCommandLine) {
    auto r = parse_options({"--headless", "--species", "2", "--size", "3", "--mode", "sandbox", "--seed", "99",
                            "--seconds", "2.5", "--report", "-", "--report-agents", "--data-dir", "/tmp/x", "--verbose"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.species, 2);
    EXPECT_EQ(o.size, 3);
    EXPECT_EQ(o.sandbox, true);
    EXPECT_EQ(o.seed, 99u);
    // seconds is dereferenced, so it holds a value only when the option was given.
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    // A lone dash counts as a value and is kept as it stands, unlike a word such as
    // --report-agents in the same place.
    EXPECT_EQ(o.report_path, "-");
    EXPECT_TRUE(o.report_agents);
    EXPECT_EQ(o.data_dir, "/tmp/x");
    EXPECT_TRUE(o.verbose);
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    // Each message is a fragment to be found in the error, so "--seconds must be" leaves the rest
    // of the wording free. Only a following option counts as a missing value: -3 is passed on to
    // --seed and refused there as a bad number.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--report", "--report-agents"}, "--report needs a value, not the option '--report-agents'"},
        {{"--script", "--seconds", "1"}, "--script needs a value, not the option '--seconds'"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value, not the option '--headless'"},
        {{"--seconds", "soon"}, "--seconds must be"},
        {{"--seconds", "nan"}, "--seconds must be"},
        {{"--size", "4"}, "--size must be a whole number from 0 to 3"},
        {{"--size", "1.5"}, "--size must be"},
        {{"--seed", "-3"}, "--seed must be"},
        {{"--mode", "easy"}, "--mode must be 'normal' or 'sandbox'"},
        {{"--report", ""}, "must not be empty"},
        {{"--frames", "10"}, "--frames goes with --screenshot"},
    };
    for (const auto& [args, message] : cases) {
        auto r = parse_options(args);
        EXPECT_NE(r.error.find(message), std::string::npos) << args[0] << ": " << r.error;
    }
}

TEST(Options, RunnersRefuseWhatTheBuildOrTheMachineCannotDo) {
    test::TempFolder folder;
    const std::string dir = folder.path.string();
    // These texts are compared whole. A bare file name such as report.json passes without a folder
    // in its path, while dir + "/no" is never created and so stands for a missing parent folder.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--report", "-"}, ""},
        {{"--report", dir + "/report.json", "--screenshot", dir + "/shot.png"}, ""},
        {{"--report", "report.json"}, ""},
        {{"--load", "a.save"}, "--load is not available in this build yet"},
        {{"--report", dir}, "--report '" + dir + "' is a folder"},
        {{"--report", dir + "/no/report.json"}, "--report '" + dir + "/no/report.json': there is no folder '" + dir + "/no'"},
        {{"--screenshot", dir + "/no/shot.png"}, "--screenshot '" + dir + "/no/shot.png': there is no folder '" + dir + "/no'"},
    };
    for (const auto& [args, problem] : cases) {
        auto r = parse_options(args);
        ASSERT_EQ(r.error, "");
        // The label is args[1], since several cases share the same option and differ in its value.
        EXPECT_EQ(option_problem(r.options), problem) << args[1];
    }
}

}  // namespace
}  // namespace fm::app
