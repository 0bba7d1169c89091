// Built nest pieces in a saved game ("n" records): what the writer gives, what the reader makes
// of every shape of line, and the reload of the built pieces when it cannot go as planned.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colony/ant_colony.hpp"
#include "engine/fixture.hpp"
#include "engine/navigation/nav_link.hpp"
#include "engine/scene.hpp"
#include "nest/chamber.hpp"
#include "nest/dirt_block.hpp"
#include "nest/nest_info.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/loader.hpp"
#include "persistence/save_line.hpp"

namespace fm {
namespace {

// Where the template's two walls stand in it, side by side across its front.
constexpr Vec3 left_wall{1.5f, 1.0f, 0.0f};
constexpr Vec3 right_wall{-1.5f, 1.0f, 0.0f};
constexpr Vec3 piece_at{100.0f, 0.0f, -40.0f};

// A nest of four starting pieces, a builder and a saver, and a piece template "Hall": one
// interior point and two walls.
struct SavedNest : test::EngineFixture, ::testing::Test {
    AntColony& colony = scene.create("Colony").add<AntColony>();
    Nest_Info& nest = scene.create("Nest_Info").add<Nest_Info>();
    Loader& loader = scene.create("Loader").add<Loader>();
    Data_Manager& data = scene.create("Saver").add<Data_Manager>();
    SceneObject& dirt = scene.create("Dirt");
    SceneObject& hall = make_template("Hall");

    SavedNest() {
        dirt.set_active(false);
        colony.nest_info = &nest;
        for (int i = 0; i < 4; ++i) {
            SceneObject& o = scene.create("Start " + std::to_string(i));
            Chamber& c = o.add<Chamber>();
            c.colony = &colony;
            c.is_active = true;
            nest.chmaber_list.push_back(&o);
        }
        loader.colony = &colony;
        loader.data = &data;
        loader.world_built = true;
        data.colony = &colony;
        data.nest = &nest;
        data.generator = &loader;
        frames(1);
    }

    SceneObject& make_template(const std::string& name) {
        SceneObject& root = scene.create(name);
        scene.create("Inside", &root).set_tag("pos_point");
        Chamber& chamber = root.add<Chamber>();
        chamber.colony = &colony;
        for (const Vec3& at : {left_wall, right_wall}) {
            SceneObject& wall = scene.create("Wall", &root);
            wall.transform().set_local_position(at);
            SceneObject& end = scene.create("End", &root);
            end.transform().set_local_position(at + Vec3{0.0f, 0.0f, -6.0f});
            DirtBlock& block = wall.add<DirtBlock>();
            block.end_pos = &end;
            block.dirt_pice = &dirt;
            chamber.rock.push_back(&wall);
        }
        root.add<NavLink>().set_enabled(false);
        root.set_active(false);
        return root;
    }

    bool load(const std::string& lines) { return data.load_save_text("3;0;new\n" + lines); }
    std::size_t read_errors() { return engine.log().count_containing("Read Error"); }
    std::vector<Chamber*> built() const {
        std::vector<Chamber*> out;
        for (std::size_t i = Nest_Info::starting_pieces; i < nest.chmaber_list.size(); ++i)
            if (nest.chmaber_list[i]) out.push_back(nest.chmaber_list[i]->get<Chamber>());
        return out;
    }
    std::vector<Vec3> walls_of(const Chamber& piece) const {
        std::vector<Vec3> out;
        for (const Ref<SceneObject>& r : piece.rock)
            if (r && !r->is_destroying()) out.push_back(r->transform().local_position());
        return out;
    }
    std::size_t loose_dirt() const {
        std::size_t n = 0;
        for (const auto& o : scene.objects()) n += o->name() == "Dirt(Clone)" && !o->is_destroying();
        return n;
    }
};

TEST_F(SavedNest, EachBadNestLineFailsAloneAndBuildsNothing) {
    struct Case {
        const char* line;
        bool builds;
    };
    const Case cases[] = {
        {"n;100;0;-40;Hall;0;90;0;True", true},
        {"n;100;0;-40;Hall;0;90;0;false", true},     // any letter case
        {"n;100;0;-40;Hall;0;90;0;True;1", true},    // 10 fields: no wall yet
        {"n;100;0;-40;Nowhere;0;90;0;True", false},  // no such template
        {"n;100;0;-40;Saver;0;90;0;True", false},    // an object that is no nest piece
        {"n;100;0;-40;Start 2;0;90;0;True", false},  // a piece of the nest is no template
        {"n;100;0;-40;;0;90;0;True", false},         // no name
        {"n;nan;0;-40;Hall;0;90;0;True", false},     // not a finite number
        {"n;100;0;-40;Hall;0;inf;0;True", false},
        {"n;100;0;-40;Hall;0;90;0", false},                           // no open flag
        {"n;100;0;-40;Hall;0;90;0;open", false},                      // not a boolean
        {"n;100;0;-40;Hall;0;90;0;False;1;2;3", false},               // a wall without its start
        {"n;100;0;-40;Hall;0;90;0;False;1;1;0;100;1;-40;2", false},   // a second wall cut short
        {"n;100;0;-40;Hall;0;90;0;False;1;1;1e30;100;1;-40", false},  // a wall far outside its piece
        {"n;100;0;-40;Hall;0;90;0;False;1;1;0;900;1;-40", false},     // a wall that started elsewhere
        {"n;2e4;0;-40;Hall;0;90;0;True", false},                      // a piece outside the world
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::size_t pieces = built().size(), errors = read_errors();
        EXPECT_TRUE(load(c.line));
        EXPECT_EQ(built().size(), pieces + (c.builds ? 1 : 0));
        EXPECT_EQ(read_errors(), errors + (c.builds ? 0 : 1));
    }
}

TEST_F(SavedNest, AClosedPiecesWallsGoBackToTheirSavedPlacesAndStarts) {
    const Vec3 moved{1.5f, 1.0f, -2.0f}, other{-1.5f, 1.0f, -1.0f};
    const Vec3 start1 = piece_at + Vec3{1.0f, 1.0f, 0.5f}, start2 = piece_at + Vec3{-1.0f, 1.0f, 0.5f};
    const std::string first = ";1.5;1;-2;101;1;-39.5", second = ";-1.5;1;-1;99;1;-39.5", third = ";0;1;-1;100;1;-39";
    struct Case {
        std::string groups;
        std::vector<Vec3> places;
        std::vector<Vec3> starts;  // after the piece has settled
    };
    // The template's walls start where they stand, at the piece's place turned by nothing.
    const Vec3 template_left = piece_at + left_wall, template_right = piece_at + right_wall;
    const Case cases[] = {
        {"", {left_wall, right_wall}, {template_left, template_right}},
        {first, {moved, right_wall}, {start1, template_right}},
        {first + second, {moved, other}, {start1, start2}},
        {first + second + third, {moved, other}, {start1, start2}},  // a third wall is no wall of a piece
        {";1.5;1;-2;0;0;0", {moved, right_wall}, {piece_at + moved, template_right}},  // no start: from where it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("groups " + c.groups);
        ASSERT_TRUE(load("n;100;0;-40;Hall;0;0;0;False" + c.groups));
        seconds(1.1);
        const Chamber& piece = *built().back();
        EXPECT_FALSE(piece.is_active);
        EXPECT_EQ(walls_of(piece), c.places);
        ASSERT_EQ(piece.rock.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const Vec3 start = piece.rock[i]->get<DirtBlock>()->start_vector;
            EXPECT_LT(glm::distance(start, c.starts[i]), 1e-4f) << "wall " << i;
        }
        EXPECT_FALSE(piece.object().get<NavLink>()->enabled()) << "a closed piece is no ground to walk on";
    }
    EXPECT_TRUE(colony.nest_chambers.empty()) << "closed pieces offer no points";
    EXPECT_EQ(read_errors(), 0u);
}

TEST_F(SavedNest, AnOpenPieceKeepsOnlyTheWallsSavedForItAndThrowsOutNoDirt) {
    ASSERT_TRUE(load("n;100;0;-40;Hall;0;0;0;True"));
    // The second wall, half dug, known by where it started.
    ASSERT_TRUE(load("n;100;0;-40;Hall;0;0;0;True;-2.5;1;0;98.5;1;-40"));
    frames(2);
    const std::vector<Chamber*> pieces = built();
    ASSERT_EQ(pieces.size(), 2u);
    for (const Chamber* piece : pieces) {
        EXPECT_TRUE(piece->is_active);
        EXPECT_TRUE(piece->object().get<NavLink>()->enabled());
    }
    EXPECT_TRUE(walls_of(*pieces[0]).empty());
    EXPECT_EQ(walls_of(*pieces[1]), (std::vector<Vec3>{{-2.5f, 1.0f, 0.0f}}));
    EXPECT_EQ(loose_dirt(), 0u) << "walls dug away long ago throw out no dirt again";
    // Each open piece lists its point when it opens and again when it is set up.
    EXPECT_EQ(colony.nest_chambers.size(), 4u);
}

TEST_F(SavedNest, TheWriterSavesBuiltPiecesOnlyAndNoWallThatIsGoing) {
    ASSERT_TRUE(load("n;100;0;-40;Hall;0;0;0;False;1.5;1;-2;101;1;-39.5"));
    ASSERT_TRUE(load("n;120;0;-40;Hall;0;90;0;False"));
    ASSERT_TRUE(load("n;140;0;-40;Hall;0;0;0;False"));
    frames(1);
    // The second piece opens at once, as a sandbox build does: its walls go at the end of the frame.
    built()[1]->initiate(true);
    // The third is being deleted.
    scene.destroy(built()[2]->object());
    engine.log().clear();
    const std::string text = data.save_text();
    const std::vector<std::string_view> lines = split_save_lines(text);
    std::vector<std::vector<std::string_view>> records;
    for (std::string_view line : lines)
        if (split_save_fields(line).front() == "n") records.push_back(split_save_fields(line));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].size(), 21u) << "a closed piece with both its walls";
    EXPECT_EQ(records[0][4], "Hall") << "its template's name, without the copy's ending";
    EXPECT_EQ(records[0][8], "False");
    EXPECT_EQ(records[0][9], "1.5");
    EXPECT_EQ(records[0][11], "-2");
    EXPECT_EQ(records[1].size(), 9u);
    EXPECT_EQ(records[1][8], "True");
    EXPECT_EQ(records[1][6], "90");
    EXPECT_EQ(engine.log().count_containing("test"), 2u);
}

// The file the reload reads: a piece before the given line and one after it.
std::string reload_file(const std::string& line) {
    return "3;0;new\nn;100;0;-40;Hall;0;0;0;True\n" + line + "\nn;120;0;-40;Hall;0;0;0;True\n";
}

TEST_F(SavedNest, TheReloadRebuildsNestRecordsOnlyAndEndsAtAFailingLine) {
    struct Case {
        const char* line;
        std::size_t pieces;
    };
    const Case cases[] = {
        {"a;1;2;3;0;False", 2},                 // other records are no part of the nest
        {"q;1;2;3", 2},                         // ... not even when they would fail
        {"n;100;0;-40;Nowhere;0;0;0;True", 1},  // no such template: the rest is not rebuilt
        {"fa;x;2;3", 1},                        // every line's fields 1-3 convert
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(engine.data().write("reload_savegame.dat", reload_file(c.line)));
        for (Chamber* piece : built()) scene.destroy(piece->object());
        nest.chmaber_list.resize(Nest_Info::starting_pieces);
        data.start_routine(data.reload_nest_chamber("reload_savegame.dat"));
        seconds(0.2);
        EXPECT_TRUE(built().empty()) << "the rebuild waits for the pieces taken away to be gone";
        seconds(0.2);
        EXPECT_EQ(built().size(), c.pieces);
    }
    EXPECT_TRUE(colony.nest_ant.empty() && colony.apple_list.empty());
    EXPECT_EQ(read_errors(), 2u);
}

// The rebuild counts every record that builds an object, as the load does, and so rebuilds the
// pieces the load would have built.
TEST_F(SavedNest, TheReloadBuildsNoMoreRecordsThanTheLoadWould) {
    data.max_built_records = 2;
    ASSERT_TRUE(engine.data().write("reload_savegame.dat", reload_file("fa;1;1;1")));
    data.start_routine(data.reload_nest_chamber("reload_savegame.dat"));
    seconds(0.4);
    ASSERT_EQ(built().size(), 1u);
    EXPECT_EQ(built().front()->transform().position(), piece_at);
    EXPECT_EQ(read_errors(), 1u);
    EXPECT_TRUE(engine.log().contains("line 4: the saved game has more than 2 records that build objects"));
}

TEST_F(SavedNest, AReloadWhoseSaveFailsTakesNoPieceAway) {
    ASSERT_TRUE(load("n;100;0;-40;Hall;0;0;0;True"));
    frames(1);
    const Ref<SceneObject> piece = &built().front()->object();
    loader.world_built = false;  // the builder has not built the world: nothing can be saved
    data.reloade_chambers();
    seconds(0.5);
    EXPECT_TRUE(piece);
    EXPECT_EQ(built().size(), 1u);
    EXPECT_EQ(colony.nest_chambers.size(), 1u) << "the piece that stays lists its point again, once";
    EXPECT_FALSE(engine.data().exists(data.save_game_path));
}

TEST_F(SavedNest, ASecondReloadOrASaveWhileTheFirstRebuildsLosesNoPiece) {
    ASSERT_TRUE(load("n;100;0;-40;Hall;0;0;0;True"));
    ASSERT_TRUE(load("n;120;0;-40;Hall;0;0;0;False"));
    frames(1);
    data.reloade_chambers();
    frames(1);
    // The pieces are away: a save now would write a nest without them.
    EXPECT_FALSE(data.save_game());
    data.reloade_chambers();
    seconds(0.5);
    EXPECT_EQ(built().size(), 2u);
    const std::string text = engine.data().read(data.save_game_path, FileKind::save_game).value_or("");
    EXPECT_NE(text.find("n;120;0;-40;Hall;0;0;0;False"), std::string::npos);
    EXPECT_TRUE(data.save_game()) << "saving works again once the pieces are back";
}

}  // namespace
}  // namespace fm
