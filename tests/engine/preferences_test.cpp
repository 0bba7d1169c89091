/*
 * Checks a typed key-value store kept as preferences.json in a data folder. Each test starts with
 * its own temporary folder, a quiet log and a store that has already loaded from that folder.
 * Changes go in through the setters, and a second store loaded from the same folder shows what
 * reached the disk. Both stores write to the same log, so its lines tell whether loading, setting
 * and saving stayed silent or complained.
 */
#include "engine/preferences.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/data_folder.hpp"
#include "fixture.hpp"
#include "engine/log.hpp"

namespace fm {
namespace {

namespace fs = std::filesystem;

// Members are built in the order they are declared: root refers into folder, data takes the log,
// and prefs takes both. Reordering them would hand out references to objects that do not exist
// yet.
struct PreferenceStore : ::testing::Test {
    test::TempFolder folder;
    const fs::path& root = folder.path;
    Log log = test::quiet_log();
    DataFolder data{log};
    Preferences prefs{data, log};

    PreferenceStore() {
        data.set_root(root);
        prefs.load();
    }

    // What the next launch of the game would read.
    Preferences reopened() {
        Preferences p{data, log};
        p.load();
        return p;
    }
    // The temporary stream is closed when the statement ends, so the whole text is on disk before
    // a load() that follows.
    void write_file(const std::string& text) { std::ofstream(root / "preferences.json") << text; }
};

TEST_F(PreferenceStore, MissingFileGivesDefaultsSilently) {
    EXPECT_EQ(prefs.get_int("quality_mode", 2), 2);
    EXPECT_EQ(prefs.get_float("viewdist", 50.0f), 50.0f);
    EXPECT_FALSE(prefs.has_key("viewdist"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferenceStore, EveryChangeIsOnDiskWithoutAnExplicitSave) {
    prefs.set_int("gameOpenCounter", 41);
    prefs.set_int("gameOpenCounter", prefs.get_int("gameOpenCounter") + 1);
    // The extremes show that the stored text loses nothing: 1e-7f written with six fixed decimals,
    // for one, would come back as 0.
    prefs.set_int("negative", std::numeric_limits<int>::min());
    prefs.set_float("viewdist", 0.7f);
    prefs.set_float("tiny", 1e-7f);
    prefs.set_float("huge", 3.4e38f);
    prefs.set_float("whole", 33.0f);  // stays a decimal, though it prints like an integer
    prefs.set_int("doomed", 1);
    prefs.delete_key("doomed");

    Preferences next = reopened();
    EXPECT_EQ(next.get_int("gameOpenCounter"), 42);
    EXPECT_EQ(next.get_int("negative"), std::numeric_limits<int>::min());
    EXPECT_EQ(next.get_float("viewdist"), 0.7f);
    EXPECT_EQ(next.get_float("tiny"), 1e-7f);
    EXPECT_EQ(next.get_float("huge"), 3.4e38f);
    EXPECT_EQ(next.get_float("whole"), 33.0f);
    EXPECT_EQ(next.get_float("whole", 1.0f), 33.0f);
    EXPECT_FALSE(next.has_key("doomed"));

    // Deleting reaches the disk without a save() as well: the store opened on the next line no
    // longer finds the key.
    next.delete_all();
    EXPECT_FALSE(reopened().has_key("gameOpenCounter"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferenceStore, SettingTheSameValueWritesNothing) {
    prefs.set_float("grass", 70.0f);
    // With the file gone behind the store's back, its return is the sign that a setter wrote.
    fs::remove(root / "preferences.json");
    prefs.set_float("grass", 70.0f);  // a slider that sets its key every frame
    EXPECT_FALSE(fs::exists(root / "preferences.json"));
    prefs.set_int("grass", 70);  // another kind is another value
    EXPECT_TRUE(fs::exists(root / "preferences.json"));
}

TEST_F(PreferenceStore, ReadingTheOtherKindConverts) {
    struct Case {
        float stored;
        int as_int;
    };
    // Decimals round to the nearest integer with halves going away from zero (2.5 to 3, -2.5 to
    // -3), and values beyond the int range stop at its ends. The fallback of 99 equals none of the
    // expected results, so a read that fell back would show.
    for (const Case c : {Case{2.4f, 2}, Case{2.5f, 3}, Case{-2.5f, -3}, Case{-0.4f, 0}, Case{1e20f, std::numeric_limits<int>::max()},
                         Case{-1e20f, std::numeric_limits<int>::min()}}) {
        prefs.set_float("k", c.stored);
        EXPECT_EQ(prefs.get_int("k", 99), c.as_int) << c.stored;
    }
    prefs.set_int("k", -7);
    EXPECT_EQ(prefs.get_float("k", 99.0f), -7.0f);
}

TEST_F(PreferenceStore, NonFiniteDecimalsAreRefused) {
    prefs.set_float("shadow", 0.5f);
    // Both calls are refused with a log line of their own, and the earlier 0.5 stays in memory and
    // on disk.
    prefs.set_float("shadow", std::numeric_limits<float>::quiet_NaN());
    prefs.set_float("shadow", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.get_float("shadow"), 0.5f);
    EXPECT_EQ(reopened().get_float("shadow"), 0.5f);
    EXPECT_EQ(log.count_containing("not a finite number"), 2u);
}

TEST_F(PreferenceStore, CorruptFilesGiveDefaultsAndOneLogLine) {
    struct Case {
        const char* text;
        int kept;  // value of "good" that survives, or -1 when the whole file is unreadable
    };
    const Case cases[] = {
        {"{\"good\": 5, \"density\": ", -1},
        {"", -1},
        {"\xff\xfe garbage", -1},
        {"[1, 2, 3]", -1},
        {"42", -1},
        {"{\"good\": 5, \"density\": \"33\"}", 5},
        {"{\"good\": 5, \"density\": null, \"grass\": [1], \"shadow\": {\"a\": 1}, \"rated\": true}", 5},
        {"{\"good\": 5, \"density\": 1e300, \"play_no\": 99999999999, \"quality\": -99999999999}", 5},
    };
    // In these texts density and play_no are unreachable, absent, of the wrong type or out of
    // range (1e300 does not fit a float, 99999999999 does not fit an int). Both reads must
    // therefore give the caller's default, while a usable "good" beside them is kept.
    for (const Case& c : cases) {
        write_file(c.text);
        log.clear();
        prefs.load();
        EXPECT_EQ(prefs.get_float("density", 33.0f), 33.0f) << c.text;
        EXPECT_EQ(prefs.get_int("play_no", 0), 0) << c.text;
        EXPECT_EQ(prefs.get_int("good", -1), c.kept) << c.text;
        // A load logs one line however many entries are bad: the text with a null, an array, an
        // object and a boolean has four and still gives one.
        EXPECT_EQ(log.lines().size(), 1u) << c.text;
    }
    // The next change replaces the broken file with a good one.
    prefs.set_int("rated", 1);
    log.clear();
    EXPECT_EQ(reopened().get_int("rated"), 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferenceStore, UnreadableOrOversizedFilesGiveDefaultsUntilTheNextChange) {
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
        const char* logged;
    };
    // On Linux /proc/self/mem opens normally, but reading from offset 0 fails because nothing is
    // mapped at that address. That gives a real read error even when the tests run as root, where
    // file permissions would not stop the read.
    const Case cases[] = {
        {"read error", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); }, "Input/output error"},
        {"larger than settings may be",
         [](const fs::path& p) {
             std::ofstream(p) << "{\"good\": 5}";
             // The text before the padding is valid JSON, so it is the size, one byte over the
             // limit, that makes "good" read as -1 and not 5.
             fs::resize_file(p, DataFolder::size_limit(FileKind::settings) + 1);  // sparse
         },
         "taken as damaged"},
    };
    for (const Case& c : cases) {
        // This removes the link itself and not what it points to, and a missing file, as in the
        // first round, is no error.
        fs::remove(root / "preferences.json");
        c.make(root / "preferences.json");
        log.clear();
        prefs.load();
        EXPECT_EQ(prefs.get_int("good", -1), -1) << c.what;
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
        // The next change replaces the file with a good one.
        prefs.set_int("rated", 1);
        log.clear();
        EXPECT_EQ(reopened().get_int("rated"), 1) << c.what;
        EXPECT_TRUE(log.lines().empty()) << c.what;
    }
}

TEST_F(PreferenceStore, UnwritableFolderKeepsValuesInMemory) {
    // A regular file stands where a parent folder is needed, so the data folder cannot be created,
    // whatever the user's permissions.
    std::ofstream(root / "blocker") << "x";
    data.set_root(root / "blocker" / "data");
    prefs.set_int("quality_mode", 3);
    EXPECT_EQ(prefs.get_int("quality_mode"), 3);
    EXPECT_FALSE(prefs.save());
    // One line comes from the write that set_int tried, the other from the explicit save().
    EXPECT_EQ(log.count_containing("cannot write \"preferences.json\""), 2u);

    data.set_root(root);  // once the disk is back, save() writes what was kept
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(reopened().get_int("quality_mode"), 3);
}

}  // namespace
}  // namespace fm
