// A real game saved after two minutes of life and loaded into a fresh game scene: the colony comes
// back as it was saved, and saving it again gives the same records in the same order.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "agents/ant_brain.hpp"
#include "agents/egg.hpp"
#include "agents/ant_core.hpp"
#include "agents/larva_brain.hpp"
#include "command/ant_control_panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_actions.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/loader.hpp"
#include "persistence/save_line.hpp"
#include "player/player_brain.hpp"
#include "scenario/game_fixture.hpp"
#include "world/food_source.hpp"
#include "world/food_source_generator.hpp"
#include "world/spawner.hpp"

namespace fm {
namespace {

using test::living;

// What the round trip must keep, gathered the same way before saving and after loading.
struct ColonyState {
    std::vector<std::size_t> ants;  // foragers, nest ants, young queens, males
    float queen_energy = 0.0f;
    std::size_t eggs = 0;
    std::vector<std::pair<float, float>> larvae;          // (growth, food), sorted
    std::vector<std::size_t> food;                        // apple, berry, protein pieces, stored pieces
    std::vector<std::pair<std::int32_t, float>> sources;  // (type, size), sorted
    std::vector<std::int32_t> spawners;                   // current_N of each
    std::array<std::int32_t, AntColony::killed_insect_kinds> kills{};
    Vec3 player_position{0.0f};
    float player_energy = 0.0f;

    static ColonyState of(Scene& scene, const AntColony& c) {
        ColonyState s;
        s.ants = {living(c.fouragier_ant), living(c.nest_ant), living(c.queen_ant), living(c.male_ant)};
        if (c.ant_queen) s.queen_energy = c.ant_queen->get<Ant_Brain>()->enegy_level;
        for (SceneObject* o : scene.find_all_with_tag("egg"))
            if (const Egg* e = o->get<Egg>(); e && !e->is_template) ++s.eggs;
        for (const Larva_Brain* l : scene.find_components<Larva_Brain>())
            if (!l->is_template) s.larvae.emplace_back(l->growth, l->food);
        std::sort(s.larvae.begin(), s.larvae.end());
        s.food = {living(c.apple_list), living(c.berry_list), living(c.protein_list), living(c.food)};
        for (const Food_Source* f : scene.find_components<Food_Source>())
            if (f->object().active_in_hierarchy()) s.sources.emplace_back(f->type, f->size);
        std::sort(s.sources.begin(), s.sources.end());
        for (const Ref<Spawner>& sp : c.spawner)
            if (sp) s.spawners.push_back(sp->current_N);
        s.kills = c.killed_insect;
        if (c.player) {
            s.player_position = c.player->transform().position();
            s.player_energy = c.player->enegy_level;
        }
        return s;
    }
};

// The record tags of a saved game's lines after the header, in order, one group per run of the
// same tag: "a x6 fssu x8 ...".
std::string tags_of(const std::string& text) {
    std::string tags;
    std::string_view last;
    int run = 0;
    const std::vector<std::string_view> lines = split_save_lines(text);
    auto flush = [&] {
        if (run > 0) tags += std::string(last) + " x" + std::to_string(run) + " ";
    };
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view tag = split_save_fields(lines[i]).front();
        if (tag != last) {
            flush();
            last = tag;
            run = 0;
        }
        ++run;
    }
    flush();
    return tags;
}

// The lines of records that no frame of play changes (store points, kill counts, spawners).
std::vector<std::string_view> still_records(const std::string& text) {
    std::vector<std::string_view> out;
    for (std::string_view line : split_save_lines(text)) {
        const std::string_view tag = split_save_fields(line).front();
        if (tag == "fch" || tag == "fchl" || tag == "fchp" || tag == "fchlp" || tag == "stc" || tag == "spw")
            out.push_back(line);
    }
    return out;
}

struct SavingGame : test::GameFixture {
    Data_Manager& saver() { return *scene.find_component<Data_Manager>(); }
    std::string saved(const std::string& file) {
        EXPECT_TRUE(saver().save_game_to(file));
        return engine.data().read(file, FileKind::save_game).value_or("");
    }
    // Loads the file into a fresh game scene and runs up to the frame in which the world stands.
    void load(const std::string& file, std::int32_t scene_index) {
        Game_Info* info = scene.find("Game_Info", true)->get<Game_Info>();
        info->new_game = false;
        info->save_path = file;
        ASSERT_TRUE(engine.load_scene_now(scene_index));
        colony = scene.find_component<AntColony>();
        scene.system<NavMeshWorld>()->wait_until_ready();
        const Loader* loader = scene.find_component<Loader>();
        for (int frame = 0; frame < 200 && !loader->world_built; ++frame) frames(1);
        ASSERT_TRUE(loader->world_built);
    }
};

// Each species' scene with a seed of its own.
struct SaveRoundTrip : SavingGame, ::testing::WithParamInterface<int> {};

TEST_P(SaveRoundTrip, ColonyLifeComesBackAndSavesTheSameRecords) {
    start_game(1, static_cast<std::uint64_t>(GetParam()) + 1, false, GetParam());
    // Long enough for the first eggs to have hatched, so that larvae are saved too.
    seconds(120.0);
    const ColonyState before = ColonyState::of(scene, *colony);
    ASSERT_FALSE(before.larvae.empty()) << "the round trip should carry larvae";
    ASSERT_GT(before.eggs, 0u);
    ASSERT_GT(before.food.back(), 0u) << "and stored food";
    const std::int32_t scene_index = scene.index();
    const std::string first = saved("round_trip_savegame.dat");
    ASSERT_FALSE(first.empty());

    load("round_trip_savegame.dat", scene_index);
    EXPECT_EQ(engine.log().count_containing("Read Error"), 0u);
    const ColonyState after = ColonyState::of(scene, *colony);
    EXPECT_EQ(after.ants, before.ants);
    EXPECT_FLOAT_EQ(after.queen_energy, before.queen_energy);
    EXPECT_EQ(after.eggs, before.eggs);
    EXPECT_EQ(after.larvae, before.larvae);
    EXPECT_EQ(after.food, before.food);
    EXPECT_EQ(after.sources, before.sources);
    EXPECT_EQ(after.spawners, before.spawners);
    EXPECT_EQ(after.kills, before.kills);
    EXPECT_EQ(after.player_position, before.player_position);
    EXPECT_FLOAT_EQ(after.player_energy, before.player_energy);

    frames(1);  // rebuilt larvae join the colony's list when they start, in the next frame
    const std::string second = saved("round_trip_again_savegame.dat");
    EXPECT_EQ(tags_of(second), tags_of(first));
    EXPECT_EQ(still_records(second), still_records(first));
    EXPECT_EQ(second.substr(0, second.find('\n')), first.substr(0, first.find('\n')));

    // The loaded colony lives on: its ants get plans and walk away from where they were rebuilt.
    std::vector<std::pair<Ref<Ant_Brain>, Vec3>> rebuilt;
    for (const Ref<Ant_Brain>& a : colony->fouragier_ant)
        if (a) rebuilt.emplace_back(a, a->transform().position());
    seconds(20.0);
    const auto moved = std::count_if(rebuilt.begin(), rebuilt.end(), [](const auto& a) {
        return a.first && distance(a.first->transform().position(), a.second) > 5.0f;
    });
    EXPECT_GT(moved, 0);
    EXPECT_TRUE(colony->ant_queen);
}

// What the player set in the colony window's control panel comes back with the game: the
// foragers' area, the guards and their range (the share of nest ants comes back with the castes).
TEST_F(SavingGame, TheColonyWindowsSettingsComeBack) {
    start_game(2, 4);
    seconds(3.0);
    const auto slide = [&](const char* name, float value) {
        return ui::set_value(*scene.find(name, true)->get<ui::Slider>(), value);
    };
    ASSERT_TRUE(ui::press(scene, "Colony Button"));
    ASSERT_TRUE(ui::press(scene, "Control Tab"));
    const AntControlPanel& panel = *scene.find_component<AntControlPanel>(true);
    const int guards = panel.guard_count() + 3;
    ASSERT_TRUE(slide("Forage Range", 150.0f));
    ASSERT_TRUE(slide("Guard Count", static_cast<float>(guards)));
    ASSERT_TRUE(slide("Guard Range", 60.0f));
    ASSERT_TRUE(ui::press(scene, "Colony Close Button"));
    ASSERT_EQ(panel.guard_count(), guards);
    const Vec2 area_x = colony->terrain_area_x, area_z = colony->terrain_area_z;
    ASSERT_EQ(area_z.y, 150.0f);
    const std::int32_t scene_index = scene.index();
    ASSERT_FALSE(saved("settings_savegame.dat").empty());

    load("settings_savegame.dat", scene_index);
    EXPECT_EQ(engine.log().count_containing("Read Error"), 0u);
    EXPECT_EQ(colony->terrain_area_x, area_x);
    EXPECT_EQ(colony->terrain_area_z, area_z);
    frames(2);  // the rebuilt foragers take up their work, then the guards go out
    for (const Ref<Ant_Brain>& a : colony->fouragier_ant)
        if (a && a->ant_core) {
            EXPECT_EQ(a->ant_core->Maxy, 150.0f) << "every forager ranges as far as before";
        }
    const AntControlPanel& loaded = *scene.find_component<AntControlPanel>(true);
    EXPECT_EQ(loaded.guard_count(), guards);
    EXPECT_EQ(loaded.current_range, 60.0f);
    ASSERT_TRUE(ui::press(scene, "Colony Button"));
    ASSERT_TRUE(ui::press(scene, "Control Tab"));
    EXPECT_EQ(scene.find("Guard Range", true)->get<ui::Slider>()->value(), 60.0f) << "the panel shows what was set";
    EXPECT_EQ(scene.find("Forage Range", true)->get<ui::Slider>()->value(), 150.0f);
}

INSTANTIATE_TEST_SUITE_P(Species, SaveRoundTrip, ::testing::Range(0, static_cast<int>(content::species_list().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "species" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace fm
