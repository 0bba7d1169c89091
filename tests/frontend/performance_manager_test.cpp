// The graphics and sound settings on the real settings panel: what the presets, the sliders and
// the apply button do to the store and to a small world (terrain, three player cameras, two
// ambient sources), and what a later start (a fresh engine on the same data folder) makes of it.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "camera/camera_manager.hpp"
#include "content/frontend/settings_panel.hpp"
#include "engine/audio_source.hpp"
#include "engine/camera.hpp"
#include "engine/fixture.hpp"
#include "engine/terrain.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_actions.hpp"
#include "frontend/performance_manager.hpp"

namespace fm::test {
namespace {

// One engine run over the shared data folder: a new Game is a restart.
struct Game {
    // Owns everything the pointers below refer to. The terrain, camera and source pointers stay
    // null in a run without a world, so expect_world() needs a run with one.
    Engine engine;
    Terrain* terrain = nullptr;
    std::array<Camera*, 3> cameras{};
    std::array<AudioSource*, 2> sources{};
    Performance_manager* manager = nullptr;

    // Without a world: the main menu's panel.
    Game(const std::filesystem::path& folder, bool world) : engine(config(folder)) {
        Scene& scene = engine.scene();
        SceneObject& canvas = scene.create("Canvas");
        canvas.add<ui::Canvas>();
        content::SettingsRefs refs;
        if (world) {
            terrain = &scene.create("Terrain").add<Terrain>();
            // Three samples a side make the nine heights, all zero: flat ground is enough, since
            // only the terrain's drawing settings are read.
            terrain->data = std::make_shared<TerrainData>(3, 1000.0f, std::vector<float>(9, 0.0f));
            Camera_Manager& cams = scene.create("Camera Manager").add<Camera_Manager>();
            // Pointers to the manager's three camera fields, so that one loop can create each
            // camera and wire it in.
            std::array<Ref<SceneObject>*, 3> slots{&cams.camera1, &cams.camera2, &cams.camera3};
            for (std::size_t i = 0; i < 3; ++i) {
                SceneObject& eye = scene.create("Camera " + std::to_string(i + 1));
                cameras[i] = &eye.add<Camera>();
                *slots[i] = &eye;
            }
            SceneObject& sound = scene.create("Sound");
            for (std::size_t i = 0; i < 2; ++i) {
                // The sources are children of one object, and that parent is what the panel is
                // given to reach them.
                SceneObject& o = scene.create("Source " + std::to_string(i), &sound);
                sources[i] = &o.add<AudioSource>();
                sources[i]->loop = true;
                // Two different volumes, so that unmuting has to restore each source's own value
                // and not one common value.
                sources[i]->set_volume(i == 0 ? 0.022f : 0.207f);
            }
            refs = {terrain, &cams, &sound};
        }
        // Built after the world, because the panel takes its references at this point; without a
        // world they stay at their defaults.
        manager = content::build_settings_panel(canvas, refs).manager;
        // One frame lets the components start: the stored settings are then on the sliders and, if
        // there is a world, in it, before a test looks.
        engine.step(Time::headless_frame);
    }

    // Static because the constructor calls it to initialise the engine, before the object is
    // complete.
    static EngineConfig config(const std::filesystem::path& folder) {
        EngineConfig c;
        c.log_to_stderr = false;
        c.data_dir = folder;
        return c;
    }
    float slider(const char* name) { return engine.scene().find(name)->get<ui::Slider>()->value(); }
    void set(const char* name, float v) { ASSERT_TRUE(ui::set_value(*engine.scene().find(name)->get<ui::Slider>(), v)); }
    void press(const char* name) { ASSERT_TRUE(ui::press(engine.scene(), name)) << name; }
    Preferences& store() { return engine.preferences(); }
};

// Expected slider values. The tests fill it by position, so the order of the fields matters: view
// distance, terrain detail, tree detail, grass density, quality level.
struct Shown {
    float view, basemap, billboard, grass, quality;
};
// Expected state of the world, also filled by position. The tree distance has no slider, and the
// detail distance is worked out from the view and tree detail distances.
struct Drawn {
    float far_clip, detail_distance, detail_density, tree_distance, billboard, basemap;
    int quality;
};

void expect_sliders(Game& g, const Shown& s) {
    EXPECT_FLOAT_EQ(g.slider("View Distance Slider"), s.view);
    EXPECT_FLOAT_EQ(g.slider("Terrain Detail Slider"), s.basemap);
    EXPECT_FLOAT_EQ(g.slider("Tree Detail Slider"), s.billboard);
    EXPECT_FLOAT_EQ(g.slider("Grass Density Slider"), s.grass);
    EXPECT_FLOAT_EQ(g.slider("Quality Slider"), s.quality);
}

void expect_world(Game& g, const Drawn& d) {
    EXPECT_FLOAT_EQ(g.cameras[0]->far_clip, d.far_clip);
    EXPECT_FLOAT_EQ(g.cameras[1]->far_clip, d.far_clip);
    // The third camera sees 20 units farther than the other two: a view distance of 70 gives it
    // 90.
    EXPECT_FLOAT_EQ(g.cameras[2]->far_clip, d.far_clip + 20.0f);
    EXPECT_FLOAT_EQ(g.terrain->detail_object_distance, d.detail_distance);
    EXPECT_FLOAT_EQ(g.terrain->detail_object_density, d.detail_density);
    EXPECT_FLOAT_EQ(g.terrain->tree_distance, d.tree_distance);
    EXPECT_FLOAT_EQ(g.terrain->tree_billboard_distance, d.billboard);
    EXPECT_FLOAT_EQ(g.terrain->basemap_distance, d.basemap);
    EXPECT_TRUE(g.terrain->draw_trees);
    EXPECT_EQ(g.engine.output().quality_level(), d.quality);
}

// The detail distance of 73 is the detailed trees' 33 plus 40, which is more than the view
// distance of 70.
constexpr Drawn low_world{70.0f, 73.0f, 0.5f, 33.0f, 33.0f, 0.0f, 0};

struct Settings : ::testing::Test {
    TempFolder folder;
    // Returned as a temporary, so the Game is built directly in the caller's variable and the
    // engine is neither copied nor moved.
    Game start(bool world = true) { return Game(folder.path, world); }
};

TEST_F(Settings, AFreshInstallShowsTheStoredDefaultsAndDrawsTheLowPreset) {
    Game g = start();
    // The store's grass default (70) lies beyond the density slider and shows as full.
    expect_sliders(g, {50.0f, 0.0f, 33.0f, 1.0f, 0.0f});
    // Sliders and world differ on a first start: the sliders show a view distance of 50 and full
    // grass, the world draws the low preset's 70 and 0.5.
    expect_world(g, low_world);
    EXPECT_FALSE(g.engine.output().shadows());
    EXPECT_TRUE(g.engine.log().contains("graphics settings: none stored; the defaults apply"));
    EXPECT_TRUE(g.engine.log().contains("quality level 0"));
}

TEST_F(Settings, PresetButtonsMoveTheSlidersOnly) {
    // The presets are pressed one after another in one run, so each must set all five sliders over
    // the values of the one before.
    const struct {
        const char* button;
        Shown sliders;
    } cases[] = {
        {"Quality Low", {70.0f, 0.0f, 33.0f, 0.5f, 0.0f}},
        {"Quality Medium", {100.0f, 33.0f, 33.0f, 1.0f, 0.0f}},
        {"Quality High", {220.0f, 90.0f, 50.0f, 1.0f, 0.0f}},
        {"Quality Ultra", {200.0f, 100.0f, 100.0f, 1.0f, 5.0f}},
    };
    Game g = start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        g.press(c.button);
        expect_sliders(g, c.sliders);
        // Until the apply button is pressed the world stays at the low preset and the store has no
        // quality mode.
        expect_world(g, low_world);
        EXPECT_FALSE(g.store().has_key(graphics_keys::quality_mode));
    }
}

TEST_F(Settings, ApplyStoresTheSlidersAndSendsThemToTheWorld) {
    Game g = start();
    g.press("Quality High");
    g.press("Settings Apply Button");
    EXPECT_FLOAT_EQ(g.store().get_float(graphics_keys::viewdist), 220.0f);
    EXPECT_FLOAT_EQ(g.store().get_float(graphics_keys::renderdist), 90.0f);
    // The key called density holds the tree detail slider; the grass density slider is stored
    // under the grass key.
    EXPECT_FLOAT_EQ(g.store().get_float(graphics_keys::density), 50.0f);
    EXPECT_FLOAT_EQ(g.store().get_float(graphics_keys::grass), 1.0f);
    // The quality mode is the preset's number, with low as 0, high as 2 and ultra as 3. The
    // quality key below is the level from the quality slider, which the high preset leaves at 0.
    EXPECT_EQ(g.store().get_int(graphics_keys::quality_mode), 2);
    EXPECT_EQ(g.store().get_int(graphics_keys::quality), 0);
    // The tree distance is the preset's of the start: no slider sets it.
    expect_world(g, {220.0f, 220.0f, 1.0f, 33.0f, 50.0f, 90.0f, 0});

    // The grass reaches 40 units past the detailed trees when they go farther than the view.
    g.set("Tree Detail Slider", 100.0f);
    g.set("View Distance Slider", 70.0f);
    g.set("Quality Slider", 3.0f);
    g.press("Settings Apply Button");
    // Trees in detail to 100 plus 40 give 140, beyond the view distance of 70. With the high
    // preset 50 plus 40 is only 90, so there the view's 220 counted.
    EXPECT_FLOAT_EQ(g.terrain->detail_object_distance, 140.0f);
    EXPECT_FLOAT_EQ(g.cameras[2]->far_clip, 90.0f);
    EXPECT_EQ(g.engine.output().quality_level(), 3);
    EXPECT_TRUE(g.engine.output().shadows());
    EXPECT_EQ(g.store().get_int(graphics_keys::quality), 3);
}

TEST_F(Settings, AppliedSettingsComeBackAfterARestart) {
    {
        Game g = start();
        g.press("Quality Ultra");
        g.press("Settings Apply Button");
        // Ultra's own tree distance is not drawn yet: applying keeps the 33 of the preset this run
        // started with.
        expect_world(g, {200.0f, 200.0f, 1.0f, 33.0f, 100.0f, 100.0f, 5});
    }
    {
        Game g = start();
        expect_sliders(g, {200.0f, 100.0f, 100.0f, 1.0f, 5.0f});
        // The restart draws the ultra preset's trees too.
        expect_world(g, {200.0f, 200.0f, 1.0f, 100.0f, 100.0f, 100.0f, 5});
        EXPECT_FALSE(g.engine.log().contains("none stored"));
        // Hand-set values outlast a restart as well.
        g.set("View Distance Slider", 150.0f);
        g.set("Grass Density Slider", 0.25f);
        g.press("Settings Apply Button");
    }
    Game g = start();
    expect_sliders(g, {150.0f, 100.0f, 100.0f, 0.25f, 5.0f});
    // The mode stored is still ultra, so the trees keep 100 while the view and grass follow the
    // hand-set values. The detail distance is 150, as trees at 100 plus 40 reach only 140.
    expect_world(g, {150.0f, 150.0f, 0.25f, 100.0f, 100.0f, 100.0f, 5});
}

TEST_F(Settings, StoredValuesOutsideTheSlidersRangesAreClamped) {
    {
        // No world is needed to write to the store. The scope ends this run before the next one
        // opens the same folder.
        Game g = start(false);
        g.store().set_float(graphics_keys::viewdist, 5000.0f);
        g.store().set_float(graphics_keys::renderdist, -30.0f);
        g.store().set_float(graphics_keys::density, 1e30f);
        g.store().set_float(graphics_keys::grass, -1.0f);
        g.store().set_float(graphics_keys::shadow, 12.0f);
        g.store().set_int(graphics_keys::quality_mode, 9);
    }
    Game g = start();
    // Each value lands on the nearer end of its slider: 5000 becomes 300, -30 becomes 0, 1e30
    // becomes 150 and -1 becomes 0. The mode of 9 becomes ultra, the highest preset.
    expect_sliders(g, {300.0f, 0.0f, 150.0f, 0.0f, 5.0f});
    EXPECT_EQ(g.manager->quliaty_mode, Performance_manager::preset_ultra);
    expect_world(g, {300.0f, 300.0f, 0.0f, 100.0f, 150.0f, 0.0f, 5});
}

TEST_F(Settings, ADamagedOrMissingStoreGivesTheDefaultsAndSaysSo) {
    // In order: no file, text that is not JSON, JSON that is not an object, and an object whose
    // values have the wrong types.
    const std::optional<std::string> files[] = {std::nullopt, "{ not json", "[1, 2]", R"({"viewdist": "far", "quality_mode": "x"})"};
    for (const auto& file : files) {
        SCOPED_TRACE(file.value_or("no file"));
        // Clears what the round before left in the shared folder, so that each round starts from
        // its own file or from none.
        std::filesystem::remove(folder.path / Preferences::file_name);
        if (file) {
            // The stream closes at the end of this block, so the text is on disk before the engine
            // starts and reads it.
            std::ofstream out(folder.path / Preferences::file_name);
            out << *file;
        }
        Game g = start();
        expect_sliders(g, {50.0f, 0.0f, 33.0f, 1.0f, 0.0f});
        expect_world(g, low_world);
        EXPECT_TRUE(g.engine.log().contains("graphics settings: none stored; the defaults apply"));
        if (file) {
            EXPECT_TRUE(g.engine.log().contains("preferences: ")) << "the store says what was wrong";
        }
    }
}

TEST_F(Settings, WithoutAWorldApplyOnlyStores) {
    Game g = start(false);
    g.press("Quality Ultra");
    g.press("Settings Apply Button");
    EXPECT_EQ(g.store().get_int(graphics_keys::quality_mode), 3);
    EXPECT_FLOAT_EQ(g.store().get_float(graphics_keys::viewdist), 200.0f);
    // Ultra's level 5 is stored, but the running output keeps level 0.
    EXPECT_EQ(g.engine.output().quality_level(), 0);
    EXPECT_FALSE(g.engine.log().contains("setting2"));
}

TEST_F(Settings, TheSoundButtonSwitchesEverySoundAndRemembers) {
    {
        Game g = start();
        EXPECT_TRUE(g.engine.output().sound_enabled);
        g.press("Sound Button");
        EXPECT_FLOAT_EQ(g.sources[0]->volume(), 0.0f);
        EXPECT_FLOAT_EQ(g.sources[1]->volume(), 0.0f);
        EXPECT_FALSE(g.engine.output().sound_enabled);
        EXPECT_EQ(g.engine.scene().find("Sound Button Label")->get<ui::Text>()->text, "Sound: off");
        g.press("Sound Button");
        EXPECT_FLOAT_EQ(g.sources[0]->volume(), 0.022f);
        EXPECT_FLOAT_EQ(g.sources[1]->volume(), 0.207f);
        EXPECT_TRUE(g.engine.output().sound_enabled);
        // A third press, so that this run ends muted and the next start has that state to
        // remember.
        g.press("Sound Button");
    }
    // Muted at the last run: muted from the start, and the button brings the volumes back.
    Game g = start();
    EXPECT_FALSE(g.engine.output().sound_enabled);
    EXPECT_EQ(g.engine.scene().find("Sound Button Label")->get<ui::Text>()->text, "Sound: off");
    EXPECT_FLOAT_EQ(g.sources[0]->volume(), 0.0f);
    g.press("Sound Button");
    EXPECT_TRUE(g.engine.output().sound_enabled);
    // This run's sources were created with their volumes and muted at the start, so the start must
    // note each volume before setting it to zero.
    EXPECT_FLOAT_EQ(g.sources[1]->volume(), 0.207f);
}

}  // namespace
}  // namespace fm::test
