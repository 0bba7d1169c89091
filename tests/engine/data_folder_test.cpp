/*
 * Exercises DataFolder on real files: writing, reading, listing, removing, refusing names,
 * bounding sizes and choosing the default root. Each fixture test acts through the data folder and
 * then checks two things, what is on the disk, seen directly through std::filesystem, and what was
 * written to the shared log. The log gathers lines across calls, so a test that counts messages
 * either clears it before each case or expects the running total. The last test uses no folder; it
 * changes environment variables of the process and has to put them back.
 */
#include "engine/data_folder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "fixture.hpp"
#include "engine/log.hpp"

namespace fm {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test; the data folder is a sub-folder that does not exist yet, so that
// escapes into the parent can be seen.
struct DataFolders : ::testing::Test {
    // Members are built from top to bottom, and the order matters: parent refers into folder, and
    // data is built on log. Destruction runs the other way, so the directory is deleted last.
    test::TempFolder folder;
    const fs::path& parent = folder.path;
    Log log = test::quiet_log();
    DataFolder data{log};

    // Setting the root creates nothing on disk; the test of refused names depends on this when it
    // expects the parent to be empty.
    DataFolders() { data.set_root(parent / "data"); }

    // Gives the bare names of everything in dir, hidden and temporary files included. They are
    // sorted because directory_iterator promises no order. A missing dir throws and so fails the
    // test.
    std::vector<std::string> entries(const fs::path& dir) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(DataFolders, WriteReadOverwriteRemove) {
    // The length is given because the text holds a NUL: 5 characters, the NUL, 9 more and the two
    // of the line end make 17. Built from the bare literal, the string would stop after the first
    // 5.
    const std::string binary("line\n\0after nul\r\n", 17);
    EXPECT_FALSE(data.exists("a_savegame.dat"));
    ASSERT_TRUE(data.write("a_savegame.dat", binary));  // also creates the folder
    EXPECT_TRUE(data.exists("a_savegame.dat"));
    EXPECT_EQ(data.read("a_savegame.dat", FileKind::save_game), binary);
    EXPECT_EQ(data.path_of("a_savegame.dat"), parent / "data" / "a_savegame.dat");

    // Going from 17 bytes to 7 shows that no tail of the old content survives an overwrite.
    ASSERT_TRUE(data.write("a_savegame.dat", "shorter"));
    EXPECT_EQ(data.read("a_savegame.dat", FileKind::save_game), "shorter");
    // An empty file reads as an empty string, which is distinct from the nullopt of a missing one.
    ASSERT_TRUE(data.write("empty", ""));
    EXPECT_EQ(data.read("empty", FileKind::save_game), "");
    // Only the files themselves: no temporary file is left behind.
    EXPECT_EQ(entries(parent / "data"), (std::vector<std::string>{"a_savegame.dat", "empty"}));

    EXPECT_TRUE(data.remove("a_savegame.dat"));
    EXPECT_FALSE(data.exists("a_savegame.dat"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DataFolders, WritesClearWhatKilledWritesLeftOnceItIsOld) {
    ASSERT_TRUE(data.write("a_savegame.dat", "x"));
    const fs::path dir = parent / "data";
    for (const char* name : {".formicary-tmp-old111", ".formicary-tmp-new222"}) std::ofstream(dir / name) << "half written";
    // The two leftovers differ only in age. The time is set after the stream has closed, since
    // writing the file would make it recent again.
    fs::last_write_time(dir / ".formicary-tmp-old111", fs::file_time_type::clock::now() - std::chrono::hours(2));
    // Clearing happens as a side effect of an ordinary write, here of an unrelated name.
    ASSERT_TRUE(data.write("b_savegame.dat", "y"));
    EXPECT_EQ(entries(dir), (std::vector<std::string>{".formicary-tmp-new222", "a_savegame.dat", "b_savegame.dat"}))
        << "a recent one may be a write under way";
}

TEST_F(DataFolders, ListsMatchingFilesSorted) {
    EXPECT_TRUE(data.list("savegame.dat").empty());  // no folder yet: nothing, and no complaint
    EXPECT_TRUE(log.lines().empty());
    // Matching is by the end of the name: savegame.dat.bak contains the wanted text but does not
    // end in it.
    for (const char* name : {"zeta_savegame.dat", "alpha_savegame.dat", "preferences.json", "savegame.dat.bak", "Beta_savegame.dat"})
        ASSERT_TRUE(data.write(name, "x"));
    // A directory with a matching name and a temporary file are added behind the data folder's
    // back. Neither may be listed, so the unfiltered count below stays at the five files written.
    fs::create_directory(parent / "data" / "dir_savegame.dat");
    std::ofstream(parent / "data" / ".formicary-tmp-abc123") << "half written";

    // The order is by character code, so the capital B comes before the lower-case a.
    EXPECT_EQ(data.list("savegame.dat"), (std::vector<std::string>{"Beta_savegame.dat", "alpha_savegame.dat", "zeta_savegame.dat"}));
    EXPECT_EQ(data.list().size(), 5u);
    EXPECT_TRUE(data.list(".none").empty());
}

TEST_F(DataFolders, NamesThatCouldLeaveTheFolderAreRefused) {
    // The explicit length 3 keeps the NUL inside the name; without it the entry would be the
    // harmless name "a". Backslashes are refused too, although Linux allows them in file names.
    const std::string names[] = {"", ".", "..", "../escaped", "sub/file", "a\\b", "/tmp/abs", std::string("a\0b", 3), "..\\up"};
    for (const std::string& name : names) {
        log.clear();
        EXPECT_FALSE(data.write(name, "x")) << name;
        EXPECT_EQ(data.read(name, FileKind::save_game), std::nullopt) << name;
        EXPECT_FALSE(data.exists(name)) << name;
        EXPECT_FALSE(data.remove(name)) << name;
        EXPECT_TRUE(data.path_of(name).empty()) << name;
        // One line from each of the five calls above, so even exists and path_of report a refused
        // name.
        EXPECT_EQ(log.count_containing("plain file name"), 5u) << name;
    }
    EXPECT_EQ(entries(parent), std::vector<std::string>{});  // not even the data folder was made

    // Odd but harmless names stay inside the folder.
    for (const char* name : {"..a", ".hidden", "a..b", "my colony_savegame.dat", "fourmilière"}) {
        // Each name is also its own content, so two names that ended up in one file would show in
        // the read.
        EXPECT_TRUE(data.write(name, name)) << name;
        EXPECT_EQ(data.read(name, FileKind::save_game), name) << name;
    }
    EXPECT_EQ(entries(parent), std::vector<std::string>{"data"});
}

TEST_F(DataFolders, FailuresAreLoggedNotThrown) {
    EXPECT_EQ(data.read("missing", FileKind::save_game), std::nullopt);
    EXPECT_FALSE(data.remove("missing"));
    // One line from the read and one from the remove.
    EXPECT_EQ(log.count_containing("no such file"), 2u);

    // A directory where the file should be: the rename fails and the temporary file goes.
    fs::create_directories(parent / "data" / "taken");
    std::ofstream(parent / "data" / "taken" / "inside") << "x";
    // The name is valid and the folder exists, so the write gets as far as its last step before it
    // fails.
    EXPECT_FALSE(data.write("taken", "x"));
    EXPECT_EQ(entries(parent / "data"), std::vector<std::string>{"taken"});

    // The folder itself cannot be made: a file stands in its place.
    std::ofstream(parent / "blocker") << "x";
    // No directory can be created below a regular file, so making the root fails before any file
    // is opened.
    data.set_root(parent / "blocker" / "data");
    EXPECT_FALSE(data.write("a", "x"));
    EXPECT_TRUE(data.list().empty());

    // With an empty root there is no folder to write to, and the write must fail rather than fall
    // back to the working directory.
    data.set_root({});
    EXPECT_FALSE(data.write("a", "x"));
    // The log is not cleared in this test, so this is the total of the three failed writes: onto a
    // directory, below a file and without a root.
    EXPECT_EQ(log.count_containing("cannot write"), 3u);
}

// What stands where a file is expected, and a fragment of the line that refuses it.
struct Unreadable {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture and get the path as an
    // argument.
    void (*make)(const fs::path&);
    const char* logged;
};

TEST_F(DataFolders, UnreadableFilesAreLoggedAndReadAsMissing) {
    // /proc/self/mem looks like a regular file and opens, but reading it from address 0 fails,
    // which gives a true read error. The pipe has no writer, so simply opening it for reading
    // would block the test instead of failing.
    const Unreadable cases[] = {
        {"read error", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); }, "Input/output error"},
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"dangling link", [](const fs::path& p) { fs::create_symlink("nowhere", p); }, "no such file"},
    };
    fs::create_directories(parent / "data");
    for (const Unreadable& c : cases) {
        const fs::path path = parent / "data" / "entry";
        // Clears whatever kind of entry the previous case made; remove_all deletes a link itself
        // and not its target.
        fs::remove_all(path);
        c.make(path);
        log.clear();
        EXPECT_EQ(data.read("entry", FileKind::settings), std::nullopt) << c.what;
        // One failed read gives exactly one line, which must carry both the name and the cause
        // checked below.
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.contains("cannot read \"entry\"")) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
}

TEST_F(DataFolders, FilesLargerThanTheirKindsBoundAreTakenAsDamaged) {
    constexpr std::size_t mib = 1024 * 1024;
    struct Case {
        FileKind kind;
        std::size_t size;
        bool read;
    };
    // The settings pair sits on the limit and one byte above it, so the bound is inclusive.
    const Case cases[] = {
        {FileKind::settings, DataFolder::size_limit(FileKind::settings), true},
        {FileKind::settings, DataFolder::size_limit(FileKind::settings) + 1, false},
        {FileKind::save_game, 8 * mib, true},  // a large colony's save
        {FileKind::save_game, DataFolder::size_limit(FileKind::save_game) + 1, false},
        {FileKind::navigation_cache, DataFolder::size_limit(FileKind::navigation_cache) + 1, false},
        {FileKind::navigation_cache, 1024 * mib, false},
    };
    EXPECT_LT(DataFolder::size_limit(FileKind::settings), DataFolder::size_limit(FileKind::save_game));
    // The file must exist first, because resize_file changes an existing file and does not create
    // one.
    ASSERT_TRUE(data.write("file", ""));
    for (const Case& c : cases) {
        fs::resize_file(parent / "data" / "file", c.size);  // sparse: no disk, no time
        log.clear();
        const std::optional<std::string> content = data.read("file", c.kind);
        EXPECT_EQ(content.has_value(), c.read) << c.size;
        if (c.read) {
            EXPECT_EQ(content->size(), c.size);
            EXPECT_TRUE(log.lines().empty());
        } else {
            EXPECT_EQ(log.count_containing("taken as damaged"), 1u) << c.size;
            // The message states the size found on disk, for example the limit plus one, and not
            // the limit alone.
            EXPECT_TRUE(log.contains(std::to_string(c.size) + " bytes")) << c.size;
        }
    }
}

TEST(DataFolderRoot, FollowsXdgDataHomeThenHome) {
    // The values are copied into strings before the first setenv, which may invalidate the
    // pointers from getenv. An empty optional records that a variable was not set, which differs
    // from set but empty.
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    const char* old_home = std::getenv("HOME");
    const std::optional<std::string> xdg = old_xdg ? std::optional<std::string>(old_xdg) : std::nullopt;
    const std::optional<std::string> home = old_home ? std::optional<std::string>(old_home) : std::nullopt;

    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(DataFolder::default_root(), fs::path("/data/xdg/formicary"));
    ::setenv("XDG_DATA_HOME", "", 1);  // empty counts as unset
    EXPECT_EQ(DataFolder::default_root(), fs::path("/home/player/.local/share/formicary"));

    // The checks above are EXPECTs, which do not leave the test, so the environment is restored
    // even when one fails.
    if (xdg) ::setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    if (home) ::setenv("HOME", home->c_str(), 1);
    else ::unsetenv("HOME");
}

}  // namespace
}  // namespace fm
