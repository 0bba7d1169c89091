/*
 * Checks reading and writing of saved games, which are text: a header line, then one record per
 * line with a tag and fields parted by semicolons. Most tests hand such text to the reader and
 * look at the objects that arrive in the colony, at the log for the count of read errors, or at
 * the text written back. Loading adds to the colony and does not empty it, so tests that load
 * repeatedly compare with the count taken just before. The last tests cover saving to disk,
 * telling listeners the game mode and turning a game's name into a file name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "agents/larva_brain.hpp"
#include "persistence/saved_game_fixture.hpp"
#include "world/pheromon.hpp"

namespace fm {
namespace {

using test::SavedGame;

// Each row is loaded with a good ant line after it. Exactly one more ant must arrive, which shows
// both that reading went on and that a rejected ant line left no ant behind.
TEST_F(SavedGame, EachBadLineFailsAloneAndTheRestIsRead) {
    struct Case {
        const char* line;
        std::size_t errors;  // "Read Error" lines it gives
    };
    const Case cases[] = {
        {"", 1},                      // empty line
        {"a", 1},                     // a tag alone
        {"a;1;2", 1},                 // too few fields
        {"a;1;x;3;0", 1},             // fields 1-3 are always a position
        {"a;nan;2;3;0", 1},           // not a finite number
        {"a;1e39;2;3;0", 1},          // beyond a float
        {"a;1e30;2;3;0", 1},          // far outside the world
        {"chpos;1;2;3;4;-2e4;6", 1},  // the queen far outside the world
        {"stc;20000;0;0", 0},         // kill counters are no position
        {"a;1;2;3", 1},               // no caste
        {"a;1;2;3;zero", 1},          // caste not an integer
        {"a;1;2;3;0;maybe", 1},       // soldier flag not a boolean
        {"P;1;2;3;0", 0},             // tags are case-sensitive: ignored
        {"zz;1;2;3", 0},              // unknown tag: ignored
        {"spw;0;0;0;1;2;7", 1},       // no spawner 7
        {"spw;0;0;0;1;2", 1},         // no index
        {"ctl;-60;60;25;120;0;10", 0},     // the colony window's settings
        {"ctl;-60;60;25", 1},              // no guards
        {"ctl;-60;60;25;1e9;2;40", 1},     // an area far outside the world
        {"ctl;-60;60;25;120;two;40", 1},   // guards not an integer
        {"ctl;-60;60;25;120;-3;40", 1},    // fewer than none
        {"ctl;-60;60;25;120;2;nan", 1},    // no range
        {"fssu;1;2;3;big", 0},        // logs "error" instead
        {"dp;1;2;3;1e38;1;1", 1},     // a body that size would throw every other out of the world
        {"fssu;1;2;3;1;1;-1e30;1;0", 0},
    };
    for (const Case& c : cases) {
        // Without this, read errors of earlier rows would be counted again for this one.
        engine.log().clear();
        const std::size_t ants = colony.fouragier_ant.size();
        EXPECT_TRUE(load(std::string(c.line) + "\na;7;8;9;0\n")) << c.line;
        EXPECT_EQ(read_errors(), c.errors) << c.line;
        ASSERT_EQ(colony.fouragier_ant.size(), ants + 1) << "the line after " << c.line << " is read";
        EXPECT_EQ(colony.fouragier_ant.back()->transform().position(), Vec3(7, 8, 9));
    }
    // The log was cleared at the start of each row, so this message comes from the last row, whose
    // fssu line counts as no read error.
    EXPECT_TRUE(engine.log().contains("error: fssu line"));
}

TEST_F(SavedGame, RecordsReachTheColonyWithTheirFallBacks) {
    // The order matters for the first two lines: chpos moves a queen that q must already have
    // made. The two l lines, one without its optional fields and one with a field that does not
    // convert, must pass without a read error.
    ASSERT_TRUE(
        load("q;0;0;0;1;0.25\n"
             "chpos;10;0;10;20;5;20\n"
             "stc;1;2;3\n"
             "a;1;2;3;1;True\n"
             "a;1;2;3;1\n"
             "am;4;5;6;0;True\n"
             "fa;1;1;1\n"
             "fb;2;2;2\n"
             "spw;0;0;0;2;3;0\n"
             "l;5;5;5\n"
             "l;5;5;5;0.2;bad\n"));
    EXPECT_EQ(read_errors(), 0u);
    EXPECT_EQ(data.is_sandbox_mode, 1);
    ASSERT_TRUE(colony.ant_queen);
    EXPECT_FLOAT_EQ(colony.ant_queen->get<Ant_Queen_Brain>()->enegy_level, 0.25f);
    EXPECT_EQ(colony.ant_queen->transform().position(), Vec3(20, 5, 20)) << "chpos moves the queen q made";
    EXPECT_EQ(food_store.transform().position(), Vec3(10, 0, 10));
    EXPECT_EQ(colony.killed_insect[0], 1);
    EXPECT_EQ(colony.killed_insect[2], 3);
    EXPECT_EQ(colony.killed_insect[3], 0) << "counters the line lacks stay";
    // Caste 1 sends an ant to the nest list; the caste 0 ants of the other tests go to the
    // foragers.
    ASSERT_EQ(colony.nest_ant.size(), 2u);
    EXPECT_TRUE(colony.nest_ant[0]->is_soldier);
    EXPECT_FALSE(colony.nest_ant[1]->is_soldier) << "without field 5 an ant is no soldier";
    ASSERT_EQ(colony.male_ant.size(), 1u);
    EXPECT_FALSE(colony.male_ant[0]->is_soldier);
    ASSERT_EQ(colony.apple_list.size(), 1u);
    EXPECT_EQ(colony.apple_list[0]->transform().position(), Vec3(1, 3, 1)) << "pieces come back 2 units higher";
    EXPECT_EQ(colony.berry_list.size(), 1u);
    EXPECT_EQ(colony.food.size(), 2u) << "stored pieces can be fetched again";
    EXPECT_EQ(spawner.current_N, 2);
    // The one saved number, field 5, fills both the delay and the kill count.
    EXPECT_EQ(spawner.killed_delay, 3);
    EXPECT_EQ(spawner.killed_insects, 3);

    // A queen line of seven fields ignores field 5.
    ASSERT_TRUE(load("q;0;0;0;1;0.25;x\n"));
    // With six fields, field 5 is the energy (0.25 above). With seven it is passed over and the
    // queen gets 1.
    EXPECT_FLOAT_EQ(colony.ant_queen->get<Ant_Queen_Brain>()->enegy_level, 1.0f);
}

TEST_F(SavedGame, LooseObjectsComeBackAboveTheirPlaceAndWallsAndWaypointsAtIt) {
    SceneObject& larva = scene.create("Larva");
    larva.set_active(false);
    SceneObject& pupa = scene.create("Pupa");
    pupa.transform().set_parent(&larva.transform());
    pupa.set_active(false);
    Larva_Brain& brain = larva.add<Larva_Brain>();
    brain.colony = &colony;
    brain.PuppyMesh = &pupa;
    loader.larva = &larva;
    for (auto [slot, name] : {std::pair{&loader.dirt, "Dirt"}, std::pair{&loader.nest_wall, "Wall"}}) {
        SceneObject& o = scene.create(name);
        o.set_active(false);
        *slot = &o;
    }
    SceneObject& waypoint = scene.create("Pheromone");
    waypoint.set_active(false);
    // The template carries a text so that the empty one expected below shows it was not kept from
    // the template.
    waypoint.add<Pheromon>().info = "follow";
    loader.Pheromon = &waypoint;

    ASSERT_TRUE(
        load("l;1;1;1;0.4;0.95\n"
             "dp;3;3;3;0.5;0.6;0.7\n"
             "wall;4;4;4;0;90;0\n"
             "pphero;5;5;5;0;0;1\n"));
    EXPECT_EQ(read_errors(), 0u);
    // Lets the rebuilt objects run briefly before they are checked.
    seconds(0.05);
    ASSERT_EQ(colony.larva.size(), 1u);
    const Larva_Brain* rebuilt = colony.larva[0]->get<Larva_Brain>();
    // Field 5 is the growth and field 4 the food, the reverse of what one might expect.
    EXPECT_FLOAT_EQ(rebuilt->growth, 0.95f);
    EXPECT_FLOAT_EQ(rebuilt->food, 0.4f);
    EXPECT_TRUE(rebuilt->PuppyMesh->active_self()) << "a larva saved at 0.95 is a pupa";
    EXPECT_EQ(colony.larva[0]->transform().position(), Vec3(1, 3, 1));
    ASSERT_EQ(colony.dirt_pices.size(), 1u);
    EXPECT_EQ(colony.dirt_pices[0]->transform().position(), Vec3(3, 5, 3));
    EXPECT_EQ(colony.dirt_pices[0]->transform().local_scale(), Vec3(0.5f, 0.6f, 0.7f));
    ASSERT_EQ(colony.nest_wall.size(), 1u);
    EXPECT_EQ(colony.nest_wall[0]->transform().position(), Vec3(4, 4, 4));
    // Rotations are compared by the angle between them, as conversion from Euler angles leaves
    // rounding errors.
    EXPECT_LT(angle_between(colony.nest_wall[0]->transform().rotation(), euler(0, 90, 0)), 0.01f);
    ASSERT_EQ(colony.playerpheromn.size(), 1u);
    const Pheromon& marker = *colony.playerpheromn[0];
    EXPECT_EQ(marker.transform().position(), Vec3(5, 5, 5));
    EXPECT_EQ(marker.pointer_direction, Vec3(0, 0, 1));
    EXPECT_TRUE(marker.info.empty());

    // Only waypoints with more than 150 s to live and no target are saved.
    const std::string text = data.save_text();
    // The leading line break makes the search match a whole record from its tag on.
    EXPECT_NE(text.find("\npphero;5;5;5;0;0;1\n"), std::string::npos);
    // Exactly 150 is the edge case: the waypoint must live longer than that to be written.
    colony.playerpheromn[0]->life_time = 150.0f;
    EXPECT_EQ(data.save_text().find("pphero"), std::string::npos);
    EXPECT_NE(text.find("\nwall;4;4;4;0;90;0\n"), std::string::npos);
    // The dirt was read at height 3 and raised to 5, and it is written where it stands now. Walls
    // and waypoints are not raised, so their lines come back unchanged.
    EXPECT_NE(text.find("\ndp;3;5;3;0.5;0.6;0.7\n"), std::string::npos);
}

TEST_F(SavedGame, TruncatedAndScrambledFilesAreReadLineByLine) {
    // A folder of its own, so the engine's data folder keeps its root.
    DataFolder corpus(engine.log());
    corpus.set_root(FORMICARY_TEST_DATA "/saves");
    const std::optional<std::string> real = corpus.read("v1_species0_size1_savegame.dat", FileKind::save_game);
    ASSERT_TRUE(real);
    const std::size_t line_count = static_cast<std::size_t>(std::count(real->begin(), real->end(), '\n'));
    // The generator's sequence is fixed by the standard, so seed 7 gives the same damage on every
    // run and a failing round can be repeated.
    std::minstd_rand bytes(7);
    for (int round = 0; round < 40; ++round) {
        // Round 0 reads nothing, round 20 the first half and round 39 the first 97.5 percent, so
        // cuts fall in the middle of lines as well.
        std::string text = real->substr(0, real->size() * static_cast<std::size_t>(round) / 40);
        if (round % 2 == 1)  // and some bytes overwritten with anything, separators and line ends included
            for (int k = 0; k < 30 && !text.empty(); ++k)
                text[bytes() % text.size()] = static_cast<char>(bytes() % 256);
        const std::size_t ants = colony.fouragier_ant.size() + colony.nest_ant.size();
        // The result is not checked, because the cut or the overwritten bytes may have spoiled the
        // header, and then refusing the file is right.
        data.load_save_text(text);
        EXPECT_LE(colony.fouragier_ant.size() + colony.nest_ant.size() - ants, line_count) << "round " << round;
    }
}

TEST_F(SavedGame, AFileBuildsAtMostItsBoundOfObjectsAndReadsTheRest) {
    // A small bound, so that five records are enough to pass it.
    data.max_built_records = 3;
    std::string lines;
    for (int i = 0; i < 5; ++i) lines += "fa;1;1;1\n";
    ASSERT_TRUE(load(lines + "fb;2;2;2\nstc;4;5;6\n"));
    EXPECT_EQ(colony.apple_list.size(), 3u);
    EXPECT_TRUE(colony.berry_list.empty());
    EXPECT_EQ(colony.killed_insect[1], 5) << "records that build nothing are still read";
    EXPECT_EQ(read_errors(), 1u) << "the bound is logged once";
    EXPECT_TRUE(engine.log().contains("line 5: the saved game has more than 3 records that build objects"));
}

// Damaged files (tests/data/damaged_saves; the fuzz target's finds join them): each is read line
// by line, and whatever it builds stands inside the world and plays on.
TEST_F(SavedGame, DamagedFilesBuildNothingOutsideTheWorld) {
    DataFolder damaged(engine.log());
    damaged.set_root(FORMICARY_TEST_DATA "/damaged_saves");
    const std::vector<std::string> files = damaged.list();
    // With an empty folder the loop below would pass without checking anything.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        const std::optional<std::string> text = damaged.read(file, FileKind::save_game);
        ASSERT_TRUE(text) << file;
        // The files are loaded on top of each other into one scene, so objects from earlier files
        // are checked again after each later one.
        data.load_save_text(*text);
        frames(3);
        for (const auto& o : scene.objects()) {
            const Vec3 at = o->transform().position();
            // Finiteness needs its own check, because std::max can pass over a NaN: the largest of
            // 1, NaN and 2 comes out as 2.
            EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << file << ": " << o->name();
            // The 2 units above 10000 are as much as loose pieces are raised when they are read.
            EXPECT_LE(std::max({std::abs(at.x), std::abs(at.y), std::abs(at.z)}), 10002.0f) << file << ": " << o->name();
        }
    }
}

// The second and third texts carry a good ant line after a bad header, so an empty colony shows
// that reading stops at the header.
TEST_F(SavedGame, AnUnreadableHeaderBuildsNothing) {
    for (const char* text : {"", "3\na;1;2;3;0\n", "3;x;new\na;1;2;3;0\n", "\xff\xfe\x00garbage"}) {
        EXPECT_FALSE(data.load_save_text(text));
        EXPECT_TRUE(colony.fouragier_ant.empty());
    }
    EXPECT_TRUE(data.load_save_text("3;0\na;1;2;3;0\n")) << "a two-field header is the earlier format";
    EXPECT_EQ(colony.fouragier_ant.size(), 1u);
}

TEST_F(SavedGame, SavingWritesTheFileAndReadsItsHeaderBack) {
    // The seventh counter is set so that the stc line must hold all seven to show it.
    colony.killed_insect[6] = 4;
    data.is_sandbox_mode = 1;
    EXPECT_FALSE(data.save_game_to("Colony1_savegame.dat")) << "nothing to save before the world is built";
    EXPECT_FALSE(engine.data().exists("Colony1_savegame.dat"));
    // Saving is refused until this flag is set; the call above must leave no file either.
    loader.world_built = true;
    ASSERT_TRUE(data.save_game_to("Colony1_savegame.dat"));
    const std::optional<std::string> text = engine.data().read("Colony1_savegame.dat", FileKind::save_game);
    ASSERT_TRUE(text);
    // The header holds the scene's index, the game mode and the word new.
    EXPECT_EQ(text->substr(0, text->find('\n')), std::to_string(scene.index()) + ";1;new");
    EXPECT_NE(text->find("\nstc;0;0;0;0;0;0;4\n"), std::string::npos);
    EXPECT_NE(text->find("\nspw;0;0;0;1;0;0\n"), std::string::npos);
    EXPECT_EQ(data.read_ant_species("Colony1_savegame.dat"), scene.index());
    EXPECT_EQ(data.read_version_species("Colony1_savegame.dat"), "new");
    // A file that cannot be read gives fallbacks, species 1 and version old, not an error.
    EXPECT_EQ(data.read_ant_species("missing_savegame.dat"), 1);
    EXPECT_EQ(data.read_version_species("missing_savegame.dat"), "old");

    EXPECT_FALSE(data.save_game_to("../outside")) << "the data folder refuses paths";
    EXPECT_TRUE(engine.log().contains("Save Error"));

    // A folder that cannot be written keeps nothing half-written and says so.
    engine.log().clear();
    // A copy, since the folder's root is changed next and must be put back before the older save
    // is read.
    const std::filesystem::path root = engine.data().root();
    // The new root lies below the save file itself. A regular file cannot hold a folder, so the
    // write has to fail.
    engine.data().set_root(root / "Colony1_savegame.dat" / "inside");
    EXPECT_FALSE(data.save_game_to("Colony1_savegame.dat"));
    EXPECT_TRUE(engine.log().contains("Save Error"));
    engine.data().set_root(root);
    EXPECT_EQ(engine.data().read("Colony1_savegame.dat", FileKind::save_game), text) << "the older save stays";
}

// What depends on the game mode hears it once the world stands, whether it asks before or after.
TEST_F(SavedGame, TheGameModeIsToldOnceTheWorldStands) {
    // The listeners below append to this by reference, so its length tells how often they were
    // called.
    std::vector<std::int32_t> heard;
    loader.when_game_mode_known([&](std::int32_t sandbox) { heard.push_back(sandbox); });
    data.is_sandbox_mode = 1;
    EXPECT_TRUE(heard.empty()) << "not before the world stands";
    loader.set_world_built();
    EXPECT_EQ(heard, std::vector<std::int32_t>{1});
    // Adding 10 tells this listener's entry from the first one's.
    loader.when_game_mode_known([&](std::int32_t sandbox) { heard.push_back(sandbox + 10); });
    EXPECT_EQ(heard, (std::vector<std::int32_t>{1, 11})) << "at once when it already stands";
    loader.set_world_built();
    EXPECT_EQ(heard.size(), 2u) << "each listener hears it once";
}

// A refusal returns no name and puts the reason in the second argument. Among the refused names
// are ones with path separators, control characters, the save format's semicolon and broken UTF-8,
// such as a lead byte with nothing after it.
TEST(GameNames, BecomeOnePlainFileOrAreRefused) {
    std::string why;
    // One byte over the limit. It must outlive the loop, whose list only views it.
    const std::string too_long(Data_Manager::max_game_name_bytes + 1, 'x');
    EXPECT_EQ(Data_Manager::file_name_of_game("Colony1", why), "Colony1_savegame.dat");
    EXPECT_EQ(Data_Manager::file_name_of_game("Fourmis é 2", why), "Fourmis é 2_savegame.dat");
    for (std::string_view bad :
         {std::string_view(""), std::string_view(".."), std::string_view(".hidden"), std::string_view("a/b"),
          std::string_view("a\\b"), std::string_view("a;b"), std::string_view("a\nb"), std::string_view("a\0b", 3),
          std::string_view("a\x7f"), std::string_view("\xff\xfe"), std::string_view("caf\xc3"),
          std::string_view(too_long)}) {
        // Emptied so that each refusal has to give its own reason.
        why.clear();
        EXPECT_EQ(Data_Manager::file_name_of_game(bad, why), std::nullopt) << bad;
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
}  // namespace fm
