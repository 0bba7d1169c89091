// The nest the colony built, saved with the game: loaded into a fresh game its pieces stand where
// they stood, open or closed as the colony had dug them, and after a piece is deleted the rest
// come back from the save in their order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nest/dirt_block.hpp"
#include "persistence/loader.hpp"
#include "persistence/save_line.hpp"
#include "player/player_brain.hpp"
#include "scenario/nest_fixture.hpp"

namespace fm {
namespace {

using test::points_of;

// A piece of the nest as a save keeps it.
struct PieceState {
    std::string name;
    Vec3 position{0.0f};
    bool active = false;
    std::vector<Vec3> walls;   // local places of the walls still standing
    std::vector<Vec3> starts;  // where each started

    bool operator==(const PieceState&) const = default;
};

std::vector<PieceState> pieces_of(const Nest_Info& nest) {
    std::vector<PieceState> out;
    for (const Ref<SceneObject>& p : nest.chmaber_list) {
        if (!p) continue;
        const Chamber* c = p->get<Chamber>();
        PieceState s{p->name(), p->transform().position(), c->is_active, {}, {}};
        for (const Ref<SceneObject>& wall : c->rock) {
            if (!wall || wall->is_destroying()) continue;
            s.walls.push_back(wall->transform().local_position());
            s.starts.push_back(wall->get<DirtBlock>()->start_vector);
        }
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<std::string> nest_records(const std::string& text) {
    std::vector<std::string> out;
    for (std::string_view line : split_save_lines(text))
        if (split_save_fields(line).front() == "n") out.emplace_back(line);
    return out;
}

// Whether two sets of records say the same: the same fields, decimals alike to float precision
// (a rotation read back and written again may differ in its last digit).
::testing::AssertionResult same_records(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " records against " << b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::vector<std::string_view> x = split_save_fields(a[i]), y = split_save_fields(b[i]);
        bool same = x.size() == y.size();
        for (std::size_t k = 0; same && k < x.size(); ++k) {
            const std::optional<float> u = parse_save_decimal(x[k]), v = parse_save_decimal(y[k]);
            same = x[k] == y[k] || (u && v && std::abs(*u - *v) <= 1e-4f * std::max(1.0f, std::abs(*u)));
        }
        if (!same) return ::testing::AssertionFailure() << a[i] << "\n  against " << b[i];
    }
    return ::testing::AssertionSuccess();
}

std::size_t count_named(const Scene& scene, const std::string& name) {
    return static_cast<std::size_t>(std::count_if(scene.objects().begin(), scene.objects().end(), [&](const auto& o) {
        return o->name() == name && !o->is_destroying();
    }));
}

struct NestSave : test::NestGame {
    Data_Manager& saver() { return *scene.find_component<Data_Manager>(); }

    // Digs a wall `steps` times, as the ants do.
    void dig(const Chamber& piece, std::size_t wall, int steps) {
        const Ref<SceneObject> block = piece.rock.at(wall);
        for (int i = 0; i < steps && block; ++i) {
            block->get<DirtBlock>()->grub();
            frames(1);
        }
    }

    // A game loaded from the data folder's file into an engine of its own, up to the frame in
    // which its world stands.
    std::unique_ptr<Engine> load_in_fresh_engine(const std::string& file, int scene_index) {
        EngineConfig config;
        config.log_to_stderr = false;
        config.data_dir = data_folder->path;
        auto fresh = std::make_unique<Engine>(config);
        content::register_scenes(fresh->scenes());
        SceneObject& choice = fresh->scene().create("Game_Info");
        Game_Info& info = choice.add<Game_Info>();
        info.new_game = false;
        info.save_path = file;
        choice.set_survives_scene_change(true);
        EXPECT_TRUE(fresh->load_scene_now(scene_index));
        fresh->scene().system<NavMeshWorld>()->wait_until_ready();
        const Loader* loader = fresh->scene().find_component<Loader>();
        for (int frame = 0; frame < 200 && !loader->world_built; ++frame) fresh->step(Time::headless_frame);
        EXPECT_TRUE(loader->world_built);
        return fresh;
    }
};

TEST_F(NestSave, BuiltPiecesComeBackInAFreshGameDugAsTheyWere) {
    start(0);
    // A tunnel dug open, a hall with one half wall through and the other begun, and a tunnel
    // still closed with its wall begun.
    Chamber* down = build(*starting_point(), "Tunnel_Down");
    ASSERT_NE(down, nullptr);
    dig(*down, 0, 20);
    ASSERT_TRUE(down->is_active);
    Chamber* hall = build(*end_point(down->object()), "Chamber_Hall");
    ASSERT_NE(hall, nullptr);
    dig(*hall, 1, 2);
    dig(*hall, 0, 20);
    ASSERT_TRUE(hall->is_active);
    ASSERT_EQ(hall->rock.size(), 1u);
    Chamber* tunnel = build(*end_point(hall->object()), "Tunnel_Straight");
    ASSERT_NE(tunnel, nullptr);
    dig(*tunnel, 0, 2);
    ASSERT_FALSE(tunnel->is_active);
    const std::vector<PieceState> before = pieces_of(*nest);
    const std::vector<Vec3> hall_points = points_of(hall->object()), tunnel_points = points_of(tunnel->object());

    ASSERT_TRUE(saver().save_game_to("nest_savegame.dat"));
    const std::string first = engine.data().read("nest_savegame.dat", FileKind::save_game).value_or("");
    const std::vector<std::string> records = nest_records(first);
    ASSERT_EQ(records.size(), 3u) << "the starting pieces are not saved";
    EXPECT_EQ(split_save_fields(records[0]).size(), 9u) << "an open piece without walls";
    EXPECT_EQ(split_save_fields(records[1]).size(), 15u) << "the hall with its one standing wall";
    EXPECT_EQ(split_save_fields(records[2]).size(), 15u) << "a closed tunnel with its wall";
    EXPECT_EQ(split_save_fields(records[1])[4], "Chamber_Hall");
    EXPECT_EQ(engine.log().count_containing("test"), 3u);

    std::unique_ptr<Engine> fresh = load_in_fresh_engine("nest_savegame.dat", scene.index());
    Scene& loaded = fresh->scene();
    EXPECT_EQ(fresh->log().count_containing("Read Error"), 0u);
    EXPECT_EQ(fresh->log().count_containing("nest part"), 3u);
    // Once set up the walls count their travel from where they started, as before.
    fresh->run_for(1.2);
    const Nest_Info& nest_after = *loaded.find_component<Nest_Info>();
    const std::vector<PieceState> after = pieces_of(nest_after);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(before[i].name);
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_LT(glm::distance(after[i].position, before[i].position), 1e-3f);
        EXPECT_EQ(after[i].active, before[i].active);
        EXPECT_EQ(after[i].walls, before[i].walls);
        EXPECT_EQ(after[i].starts, before[i].starts);
    }
    EXPECT_EQ(count_named(loaded, "Dirt(Clone)"), 0u) << "walls dug away long ago throw out no dirt again";

    const AntColony& colony_after = *loaded.find_component<AntColony>();
    for (const Vec3& p : hall_points) EXPECT_TRUE(test::reachable_from_entrance(loaded, colony_after, p));
    for (const Vec3& p : tunnel_points) EXPECT_FALSE(test::reachable_from_entrance(loaded, colony_after, p));

    Data_Manager& saver_after = *loaded.find_component<Data_Manager>();
    ASSERT_TRUE(saver_after.save_game_to("nest_again_savegame.dat"));
    EXPECT_TRUE(same_records(
        nest_records(fresh->data().read("nest_again_savegame.dat", FileKind::save_game).value_or("")), records));

    // The closed tunnel's digging goes on from where it was: two of its ten steps are done.
    const Chamber& closed = *nest_after.chmaber_list.back()->get<Chamber>();
    const Ref<SceneObject> wall = closed.rock.front();
    int steps = 0;
    for (; wall && steps < 20; ++steps) {
        wall->get<DirtBlock>()->grub();
        fresh->step(Time::headless_frame);
    }
    EXPECT_LE(steps, 9) << "a wall counting its travel from where it was rebuilt would take ten";
    EXPECT_TRUE(closed.is_active);
    for (const Vec3& p : tunnel_points) EXPECT_TRUE(test::reachable_from_entrance(loaded, colony_after, p));
}

TEST_F(NestSave, DeletingTheEndPieceRebuildsTheOthersFromTheSaveInTheirOrder) {
    start(0, true);
    Chamber* tunnel = build(*starting_point(), "Tunnel_Straight");
    ASSERT_NE(tunnel, nullptr);
    Chamber* down = build(*end_point(tunnel->object()), "Tunnel_Down");
    ASSERT_NE(down, nullptr);
    Chamber* chamber = build(*end_point(down->object()), "Chamber_Small");
    ASSERT_NE(chamber, nullptr);
    frames(1);
    const std::vector<Vec3> deleted_points = points_of(chamber->object());
    std::vector<Vec3> starting_points;
    for (std::size_t i = 0; i < Nest_Info::starting_pieces; ++i)
        for (const Vec3& p : points_of(*nest->chmaber_list[i])) starting_points.push_back(p);

    // The nest view takes the piece out of the list and away.
    nest->chmaber_list.pop_back();
    scene.destroy(chamber->object());
    const std::vector<PieceState> kept = pieces_of(*nest);
    const Ref<SceneObject> old_tunnel = &tunnel->object();
    Player_Brain& player = *scene.find("player")->get<Player_Brain>();
    player.transform().set_position(deleted_points.front());
    saver().reloade_chambers("unused");
    frames(1);
    EXPECT_FALSE(old_tunnel) << "the built pieces are taken away";
    EXPECT_EQ(nest->chmaber_list.size(), Nest_Info::starting_pieces);
    EXPECT_EQ(player.transform().position(), player.start_trafo);
    EXPECT_TRUE(starting_point()->object().active_self()) << "the starting nest's open end is re-armed";
    seconds(0.5);

    const std::string text = engine.data().read(saver().save_game_path, FileKind::save_game).value_or("");
    const std::vector<std::string> records = nest_records(text);
    ASSERT_EQ(records.size(), 2u) << "the deleted piece is not saved";
    EXPECT_EQ(split_save_fields(records[0])[4], "Tunnel_Straight");
    EXPECT_EQ(split_save_fields(records[1])[4], "Tunnel_Down");
    EXPECT_EQ(pieces_of(*nest), kept) << "the starting pieces, then the rebuilt ones in their saved order";

    // The ants' destinations are the points of the pieces that stand, and only those.
    const std::vector<Vec3>& destinations = colony->nest_chambers;
    auto listed = [&](const Vec3& p) {
        return std::find(destinations.begin(), destinations.end(), p) != destinations.end();
    };
    for (const Vec3& p : starting_points) EXPECT_TRUE(listed(p));
    for (const Vec3& p : deleted_points) EXPECT_FALSE(listed(p));
    const SceneObject& rebuilt_down = *nest->chmaber_list.back();
    for (const Vec3& p : points_of(rebuilt_down)) {
        EXPECT_TRUE(listed(p));
        EXPECT_TRUE(reachable(p));
    }
    EXPECT_TRUE(end_point(rebuilt_down)->object().active_in_hierarchy()) << "the nest's end is open for building";
    seconds(3.5);
    EXPECT_FALSE(starting_point()->object().active_self()) << "the rebuilt tunnel rests on the starting point again";
}

}  // namespace
}  // namespace fm
