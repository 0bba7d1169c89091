// Saved games that earlier versions of the game wrote (tests/data/saves) still load: every record
// comes back, in the scene the file names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "agents/ant_brain.hpp"
#include "agents/egg.hpp"
#include "agents/larva_brain.hpp"
#include "nest/nest_info.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/loader.hpp"
#include "persistence/save_line.hpp"
#include "scenario/game_fixture.hpp"
#include "world/food_source.hpp"

namespace fm {
namespace {

// Makes every file in the saves folder a test case of its own and checks that the world rebuilt
// from it holds as many objects as the file has records. The records are first counted by tag
// straight from the text, independently of the loader. A Game_Info object then carries the path
// into the scene named by the header, and frames run until the loader reports the world built.
// Paths are sorted because directory iteration has no fixed order, which keeps the order of the
// cases stable.
std::vector<std::string> saved_games() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(FORMICARY_TEST_DATA "/saves"))
        files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

using test::living;

struct SaveCorpus : test::GameFixture, ::testing::WithParamInterface<std::string> {};

TEST_P(SaveCorpus, EveryRecordComesBack) {
    DataFolder files(engine.log());
    // The root is the file's own folder, because the file is then read by its bare name.
    files.set_root(std::filesystem::path(GetParam()).parent_path());
    const std::optional<std::string> text =
        files.read(std::filesystem::path(GetParam()).filename().string(), FileKind::save_game);
    ASSERT_TRUE(text);
    const std::vector<std::string_view> lines = split_save_lines(*text);
    const std::optional<SaveHeader> header = SaveHeader::parse(lines.front());
    ASSERT_TRUE(header);
    std::map<std::string, std::size_t, std::less<>> records;
    // Starts at 1 to leave out the header line. The first field of each line is its tag, so three
    // lines tagged "l" give records["l"] == 3.
    for (std::size_t i = 1; i < lines.size(); ++i) ++records[std::string(split_save_fields(lines[i]).front())];

    content::register_scenes(engine.scenes());
    SceneObject& choice = scene.create("Game_Info");
    Game_Info& info = choice.add<Game_Info>();
    info.new_game = false;
    info.save_path = GetParam();
    // Loading the scene would otherwise remove this object before the loader could read the path
    // from it.
    choice.set_survives_scene_change(true);
    ASSERT_TRUE(engine.load_scene_now(header->scene));
    scene.system<NavMeshWorld>()->wait_until_ready();
    const Loader* loader = scene.find_component<Loader>();
    // Building may take several frames; the limit of 200 turns a load that never finishes into a
    // failure instead of a hang.
    for (int frame = 0; frame < 200 && !loader->world_built; ++frame) frames(1);
    ASSERT_TRUE(loader->world_built);
    frames(1);  // rebuilt larvae join the colony's list when they start

    EXPECT_EQ(engine.log().count_containing("Read Error"), 0u);
    const AntColony& c = *scene.find_component<AntColony>();
    // Foragers and nest ants share the tag "a", so their lists are added up. A tag absent from the
    // file reads as 0 here, which means that none of that kind may exist.
    EXPECT_EQ(living(c.fouragier_ant) + living(c.nest_ant), records["a"]);
    EXPECT_EQ(living(c.queen_ant), records["aq"]);
    EXPECT_EQ(living(c.male_ant), records["am"]);
    EXPECT_EQ(living(c.larva), records["l"]);
    EXPECT_EQ(living(c.apple_list), records["fa"]);
    EXPECT_EQ(living(c.berry_list), records["fb"]);
    EXPECT_EQ(living(c.protein_list), records["fp"]);
    EXPECT_EQ(living(c.dirt_pices), records["dp"]);
    std::size_t eggs = 0;
    // The egg template may carry the same tag, so it is filtered out.
    for (SceneObject* o : scene.find_all_with_tag("egg"))
        if (const Egg* e = o->get<Egg>(); e && !e->is_template) ++eggs;
    EXPECT_EQ(eggs, records["e"]);
    std::size_t sources = 0;
    // Adds 1 for each active source; inactive ones are not counted.
    for (const Food_Source* f : scene.find_components<Food_Source>()) sources += f->object().active_in_hierarchy();
    EXPECT_EQ(sources, records["fssu"]);
    EXPECT_TRUE(c.ant_queen);
    EXPECT_EQ(scene.find_component<Data_Manager>()->is_sandbox_mode, header->sandbox);
    // Built nest pieces follow the four the nest starts with.
    EXPECT_EQ(scene.find_component<Nest_Info>()->chmaber_list.size(), Nest_Info::starting_pieces + records["n"]);
}

INSTANTIATE_TEST_SUITE_P(Files, SaveCorpus, ::testing::ValuesIn(saved_games()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Test names may hold only letters, digits and underscores, so "old
                             // game-2.dat" becomes "old_game_2". Two files whose names differ only
                             // in the replaced characters would clash.
                             std::string name = std::filesystem::path(info.param).stem().string();
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                             return name;
                         });

}  // namespace
}  // namespace fm
