// A save replaces the older file only once the new one is whole: a write that fails partway (as
// on a full disk) or a game killed while saving leaves the older save as it was, and it loads.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persistence/saved_game_fixture.hpp"

namespace fm {
namespace {

constexpr const char* save_file = "Colony1_savegame.dat";

// Files of this process may grow to `bytes` and no further while it lives: writes beyond fail
// with EFBIG, as they would with ENOSPC on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = signal(SIGXFSZ, SIG_IGN);  // else the kernel ends the process
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit saved_{};
    sighandler_t old_handler_ = SIG_DFL;
};

struct SaveFailures : test::SavedGame {
    std::string older;

    void SetUp() override {
        SavedGame::SetUp();
        loader.world_built = true;
        ASSERT_TRUE(load("a;1;2;3;0\n"));
        ASSERT_TRUE(data.save_game_to(save_file));
        older = read_save();
        // The world has grown since: the next save is a larger file than the one it replaces.
        std::string pieces;
        for (int i = 0; i < 2000; ++i) pieces += "fa;" + std::to_string(i % 100) + ";1;" + std::to_string(i / 100) + "\n";
        ASSERT_TRUE(load(pieces));
        ASSERT_GT(data.save_text().size(), 8 * older.size());
        engine.log().clear();
    }
    std::string read_save() { return engine.data().read(save_file, FileKind::save_game).value_or(""); }
    void expect_loads(const std::string& text) {
        engine.log().clear();
        EXPECT_TRUE(data.load_save_text(text));
        EXPECT_EQ(read_errors(), 0u);
    }
};

TEST_F(SaveFailures, AWriteFailingPartwayKeepsTheOlderSave) {
    {
        const FileSizeLimit full(static_cast<rlim_t>(older.size() * 2));
        EXPECT_FALSE(data.save_game_to(save_file));
    }
    EXPECT_TRUE(engine.log().contains("Save Error"));
    EXPECT_TRUE(engine.log().contains("File too large"));
    EXPECT_EQ(read_save(), older);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(engine.data().root()))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{save_file}) << "no part-written file is left";
    expect_loads(read_save());

    EXPECT_TRUE(data.save_game_to(save_file)) << "once there is room again the game saves";
    EXPECT_EQ(read_save(), data.save_text());
}

TEST_F(SaveFailures, AGameKilledWhileSavingLeavesOneWholeSave) {
    const std::string newer = data.save_text();
    bool saw_newer = false;
    // Kills at moments spread over a few saves: during the gathering of the records, the
    // writing, the flush to the disk and the rename. A loaded machine (or a slow disk) may not
    // finish a save within those moments: the kills then come later and later until one has.
    for (int round = 0; round < 12 || (!saw_newer && round < 24); ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            const char go = 'g';
            if (write(ready[1], &go, 1) != 1) _exit(2);
            for (;;) data.save_game_to(save_file);
        }
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(round < 12 ? round * 700 : 700 << (round - 11)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the saving game was killed";

        const std::string left = read_save();
        ASSERT_TRUE(left == older || left == newer) << "round " << round << ": a save of " << left.size() << " bytes";
        saw_newer |= left == newer;
    }
    EXPECT_TRUE(saw_newer) << "some saves finished before the kill";
    EXPECT_EQ(engine.data().list("savegame.dat"), std::vector<std::string>{save_file});
    expect_loads(read_save());
}

}  // namespace
}  // namespace fm
