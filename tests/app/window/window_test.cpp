// The real program under Xvfb (the ctest command starts one), driven by scripts and judged by
// its screenshots. Each case starts the program once or twice: a few seconds in all.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "image_check.hpp"

namespace fm::test {
namespace {

namespace fs = std::filesystem;

// Screen points of the dev scene's widgets (1280 x 720, origin bottom-left), and the same
// rectangles as image regions (origin top-left).
constexpr int screen_h = 720;
Region box(int x0, int y0, int x1, int y1) { return {x0, screen_h - y1, x1, screen_h - y0}; }
const Region dev_button = box(890, 45, 1050, 55);           // a band through the button, clear of its label
const Region other_button = box(890, 115, 1050, 125);
const Region world_click_marker = box(1232, 672, 1264, 704);

// Copies the navigation meshes (*.cache) of one folder that the other lacks or holds otherwise,
// each through a file of its own that then replaces the old one whole: cases running at the same
// time never read half a mesh.
void copy_navigation_meshes(const fs::path& from, const fs::path& to, const std::string& writer) {
    std::error_code ec;
    for (const fs::directory_entry& file : fs::directory_iterator(from, ec)) {
        if (file.path().extension() != ".cache") continue;
        const fs::path target = to / file.path().filename();
        if (fs::exists(target) && fs::file_size(target) == file.file_size()) {
            std::ifstream a(file.path(), std::ios::binary), b(target, std::ios::binary);
            using Bytes = std::istreambuf_iterator<char>;
            if (std::equal(Bytes(a), Bytes(), Bytes(b))) continue;
        }
        const fs::path part = to / (file.path().filename().string() + "." + writer + ".part");
        fs::create_directories(to);
        fs::copy_file(file.path(), part, fs::copy_options::overwrite_existing);
        fs::rename(part, target);
    }
}

struct Window : ::testing::Test {
    fs::path dir;
    std::string name;
    // The programs of the cases build the same navigation meshes for the same scenes: each run
    // starts with those that earlier runs (and the scenario tests) built, kept in one folder of
    // the build tree, and leaves there those it built. A case that must build its paths itself
    // clears this before it runs.
    bool share_navigation_meshes = true;

    void SetUp() override {
        name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::path(WINDOW_TEST_DIR) / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    // Runs a program with the data folder in the case's own folder; returns its exit code.
    int run(const char* program, const std::string& args) const {
        const fs::path data = dir / "data";
        if (share_navigation_meshes) copy_navigation_meshes(FORMICARY_TEST_NAVIGATION_CACHE, data, name);
        const std::string cmd = std::string("\"") + program + "\" --data-dir \"" + data.string() + "\" " + args + " > \"" +
                                (dir / "out.txt").string() + "\" 2>&1";
        const int status = std::system(cmd.c_str());
        if (share_navigation_meshes) copy_navigation_meshes(data, FORMICARY_TEST_NAVIGATION_CACHE, name);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Writes the script; "@" stands for the case's folder, so screenshots land there.
    std::string script(std::string text) const {
        for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) text.replace(at, 1, dir.string());
        const fs::path p = dir / "script.txt";
        std::ofstream(p) << text;
        return "--script \"" + p.string() + "\"";
    }
    Picture shot(const std::string& name) const {
        std::optional<Picture> p = load_png((dir / name).string());
        EXPECT_TRUE(p) << "no screenshot " << (dir / name);
        return p.value_or(Picture{});
    }
};

bool greenish(const Rgb& c) { return c.g > c.r * 1.05 && c.g > c.b * 1.1; }
bool bluish(const Rgb& c) { return c.b > c.r * 1.1 && c.b > c.g * 0.95; }

TEST_F(Window, FirstGameShowsSkyTerrainAndTheColony) {
    // The real program opens a new game of the first species, seen through the first camera of
    // the player's ant beside the entrance; at 2.5 s of game time (whatever the machine's speed)
    // the world is loaded and the colony out.
    ASSERT_EQ(run(FORMICARY_BIN, "--species 0 " + script("at 2.5 screenshot @/game.png\nat 2.6 quit\n")), 0);
    const Picture p = shot("game.png");
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    EXPECT_GT(brightness_spread(p, p.whole()), 10.0) << "the picture is blank";
    EXPECT_GT(share(p, {0, 0, 1280, 24}, bluish), 0.5) << "no sky at the top";
    EXPECT_GT(share(p, {0, 620, 1280, 720}, greenish), 0.5) << "no terrain below";
    const double ants = share(p, {340, 250, 940, 650}, [](const Rgb& c) { return c.r > c.g * 1.2 && c.r > c.b * 1.2 && c.r < 160; });
    EXPECT_GT(ants, 0.01) << "no ant in the middle of the picture";
}

// Where the player's canvas puts its widgets on a 1280 x 720 window (image regions, top-left).
const Region mandible_button{1110, 550, 1240, 680};
const Region energy_bar{115, 22, 300, 36};
const Region popup_middle{390, 190, 580, 250};  // the panel beside its title

bool beige(const Rgb& c) { return c.r > 180 && c.g > 160 && c.b > 110 && c.r > c.b * 1.15; }

TEST_F(Window, PlayersCanvasOverTheGameOnTheSurfaceAndInTheNest) {
    // On the surface; then the character panel as a pop-up; then down in the home chamber. A
    // frame lasts at most 1/3 s of game time, so steps 0.4 s apart fall in different frames.
    ASSERT_EQ(run(FORMICARY_BIN, "--species 0 " + script("at 2.5 screenshot @/surface.png\n"
                                        "at 2.9 press \"Character Button\"\n"
                                        "at 3.3 screenshot @/panel.png\n"
                                        "at 3.7 press \"Character Close Button\"\n"
                                        "at 4.1 move_player 481 122 -26\n"
                                        "at 5.1 screenshot @/nest.png\n"
                                        "at 5.5 quit\n")),
              0);
    const Picture surface = shot("surface.png");
    EXPECT_GT(share(surface, mandible_button, beige), 0.6) << "the mandible button, bottom right, unarmed";
    const Rgb energy = mean(surface, energy_bar);
    EXPECT_GT(energy.r, 180);
    EXPECT_LT(energy.b, 90) << "a full yellow energy bar at the top";
    EXPECT_GT(share(surface, {0, 0, 1280, 24}, bluish), 0.3) << "camera 1 looks out over the terrain";

    const Rgb panel = mean(shot("panel.png"), popup_middle);
    EXPECT_LT(panel.r + panel.g + panel.b, 200.0) << "the character panel lies dark in the middle";

    const Picture nest = shot("nest.png");
    EXPECT_LT(share(nest, nest.whole(), bluish), 0.05) << "underground: no sky, no terrain";
    EXPECT_GT(brightness_spread(nest, {0, 100, 1280, 500}), 8.0) << "the chamber is seen, not a wall pressed to the lens";
}

TEST_F(Window, InteractionPanelAndNewsOverTheGame) {
    // A nest mate placed against the player's ant comes into focus by the contact; I opens the
    // interaction panel; then a click on the message line opens the news under it.
    ASSERT_EQ(run(FORMICARY_BIN, "--species 0 " + script("at 2.5 place Ant 489 132 33\n"
                                        "at 3.5 key i\n"
                                        "at 3.8 screenshot @/panel.png\n"
                                        "at 3.9 key i\n"
                                        "at 4.2 click 0 640 695\n"
                                        "at 4.5 screenshot @/news.png\n"
                                        "at 4.6 quit\n")),
              0);
    const Picture panel = shot("panel.png");
    const Rgb beside_title = mean(panel, {380, 156, 540, 202});
    EXPECT_LT(beside_title.r + beside_title.g + beside_title.b, 200.0) << "the interaction panel lies dark in the middle";
    EXPECT_GT(share(panel, {390, 314, 530, 322}, beige), 0.8) << "its follow button, above the patrol row";
    EXPECT_GT(share(panel, {390, 386, 530, 394}, beige), 0.8) << "its patrol button";
    EXPECT_GT(share(panel, {560, 540, 720, 640}, [](const Rgb& c) { return c.r > c.g * 1.2 && c.r > c.b * 1.2 && c.r < 160; }), 0.01)
        << "the player's ant stays in sight below the panel";

    const Picture news = shot("news.png");
    const Rgb line = mean(news, {392, 10, 480, 40});
    EXPECT_LT(line.r + line.g + line.b, 250.0) << "the message line reads on a dark band over the sky";
    const Rgb below = mean(news, {440, 200, 840, 240});
    EXPECT_LT(below.r + below.g + below.b, 200.0) << "the news panel hangs under the line";
    EXPECT_LT(share(news, {390, 314, 530, 322}, beige), 0.2) << "the second I closed the interaction panel";
}

bool dark(const Rgb& c) { return c.r + c.g + c.b < 150.0; }
bool armed_green(const Rgb& c) { return c.g > 200 && c.r < 80 && c.b < 80; }

TEST_F(Window, FromTheMenuIntoAGameAndBackToItsSave) {
    // Clicks where a player's would land (screen points, origin bottom-left): the start panel's
    // Play, the name field, the form's start, the picker's start, then in the game the Menu
    // button and the save dialog's "Save and leave"; back in the menu Play, the save's entry and
    // its play button load it again. A game's clock waits for its loading screen, so its world
    // stands 1.3 s after the click that started it. The first game builds its paths with no
    // mesh at hand, the second takes the one the first left.
    share_navigation_meshes = false;
    ASSERT_EQ(run(FORMICARY_BIN, "--report \"" + (dir / "report.json").string() + "\" " +
                                     script("at 1.0 screenshot @/menu.png\n"
                                            "at 1.2 click 0 380 492\n"
                                            "at 1.5 click 0 470 456\n"
                                            "at 1.7 type \"Game Name Field\" Hill\n"
                                            "at 1.9 click 0 242 122\n"
                                            "at 2.3 screenshot @/species.png\n"
                                            "at 2.5 click 0 778 82\n"
                                            "at 4.3 screenshot @/game.png\n"
                                            "at 4.4 click 0 1195 618\n"
                                            "at 4.7 screenshot @/dialog.png\n"
                                            "at 4.9 click 0 440 311\n"
                                            "at 5.4 click 0 380 492\n"
                                            "at 5.7 click 0 238 466\n"
                                            "at 6.0 screenshot @/saves.png\n"
                                            "at 6.2 click 0 242 194\n"
                                            "at 8.0 screenshot @/loaded.png\n"
                                            "at 8.1 quit\n")),
              0);
    const Picture menu = shot("menu.png");
    EXPECT_GT(share(menu, {100, 495, 660, 580}, dark), 0.9) << "the start panel, dark at the left under its buttons";
    EXPECT_GT(share(menu, {220, 205, 540, 250}, beige), 0.6) << "its Play button";
    EXPECT_GT(share(menu, {0, 0, 1280, 24}, bluish), 0.5) << "the stage's sky behind the menu";

    const Picture species = shot("species.png");
    EXPECT_GT(share(species, {200, 620, 1080, 680}, dark), 0.3) << "the picker's band at the bottom";
    EXPECT_LT(share(species, {100, 300, 300, 460}, dark), 0.1) << "the menu's panel made way for the picker";

    const Picture game = shot("game.png");
    EXPECT_GT(share(game, {0, 0, 1280, 24}, bluish), 0.3) << "the game's sky";
    EXPECT_GT(share(game, {1135, 80, 1255, 124}, beige), 0.6) << "the Menu button under the camera button";
    const Rgb dialog = mean(shot("dialog.png"), {330, 300, 400, 360});
    EXPECT_LT(dialog.r + dialog.g + dialog.b, 200.0) << "the save dialog lies dark in the middle";

    const Picture saves = shot("saves.png");
    EXPECT_GT(share(saves, {110, 236, 366, 272}, armed_green), 0.6) << "the chosen save's entry is green";
    EXPECT_TRUE(fs::exists(dir / "data" / "Hill_savegame.dat"));

    const Picture loaded = shot("loaded.png");
    EXPECT_GT(share(loaded, {0, 0, 1280, 24}, bluish), 0.3) << "the saved game is played";
    std::ifstream in(dir / "report.json");
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(report.find("\"scene_name\": \"Red Wood Ant\""), std::string::npos) << report.substr(0, 400);
    EXPECT_NE(report.find("\"screen\": \"player\""), std::string::npos);
    EXPECT_NE(report.find("\"size\": -1"), std::string::npos) << "a loaded game";
    EXPECT_NE(report.find("\"fouragier_ant\": 8"), std::string::npos) << "the colony of a small world came back";
}

TEST_F(Window, ASavedGameThatCannotBeReadIsExplainedInTheMenu) {
    // In the window a bad --load opens the menu with the reason instead of a loading screen
    // that never ends.
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "junk_savegame.dat") << "not a saved game\n";
    ASSERT_EQ(run(FORMICARY_BIN, "--load junk --report \"" + (dir / "report.json").string() + "\" " +
                                     script("at 1.0 screenshot @/menu.png\nat 1.1 quit\n")),
              0);
    std::ifstream in(dir / "report.json");
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(report.find("\"scene_name\": \"main menu\""), std::string::npos) << report.substr(0, 300);
    EXPECT_NE(report.find("\"screen\": \"message\""), std::string::npos);
    const Picture menu = shot("menu.png");
    EXPECT_GT(share(menu, {360, 240, 920, 300}, dark), 0.9) << "the message box in the middle";
    EXPECT_GT(share(menu, {560, 380, 720, 430}, beige), 0.6) << "its OK button";
}

TEST_F(Window, DevSceneHasSkyAboveAndTerrainBelow) {
    // The dev scene's camera stands low over the ring of ants, the sky above it.
    const std::string s = script(
        "at 1.8 screenshot @/dev.png\n"
        "at 1.9 quit\n");
    ASSERT_EQ(run(FORMICARY_DEV_BIN, s), 0);
    const Picture p = shot("dev.png");
    EXPECT_GT(brightness_spread(p, p.whole()), 10.0);
    EXPECT_GT(share(p, {300, 0, 980, 60}, bluish), 0.9) << "no sky at the top";
    EXPECT_GT(share(p, {0, 420, 1280, 540}, greenish), 0.5) << "no terrain below";
    // The ring of ants in the middle of the picture: dark reddish bodies.
    const double ant = share(p, {440, 200, 840, 520}, [](const Rgb& c) { return c.r > c.g * 1.2 && c.r > c.b * 1.2 && c.r < 140; });
    EXPECT_GT(ant, 0.003) << "no ants in view";
}

TEST_F(Window, ButtonsPressByClickAndByName) {
    const std::string s = script(
        "at 0.8 screenshot @/before.png\n"
        "at 1.0 click 0 970 68\n"
        "at 1.2 press OtherButton\n"
        "at 1.5 screenshot @/after.png\n"
        "at 1.6 quit\n");
    ASSERT_EQ(run(FORMICARY_DEV_BIN, s), 0);
    const Picture before = shot("before.png"), after = shot("after.png");
    EXPECT_FALSE(greenish(mean(before, dev_button)));
    EXPECT_TRUE(greenish(mean(after, dev_button))) << "the click did not press the button";
    EXPECT_FALSE(bluish(mean(before, other_button)));
    EXPECT_TRUE(bluish(mean(after, other_button))) << "press by name did nothing";
    const Rgb marker = mean(after, world_click_marker);
    EXPECT_LT(marker.r, 120) << "the click on the button also reached the world";
}

TEST_F(Window, UndergroundTheSkyIsEarthAndTheTerrainLayerHides) {
    ASSERT_EQ(run(FORMICARY_DEV_BIN, script("at 0.3 press Underground\nat 0.7 screenshot @/under.png\nat 0.8 quit\n")), 0);
    const Picture p = shot("under.png");
    const Rgb sky = mean(p, {300, 0, 980, 60});
    EXPECT_LT(sky.r + sky.g + sky.b, 200.0) << "the sky should be dark earth";
    EXPECT_GT(sky.r, sky.b);
    // Without the terrain only the sky and the ants and crates show: no green ground.
    EXPECT_LT(share(p, {0, 420, 1280, 540}, greenish), 0.05);
}

TEST_F(Window, ClicksOffTheUiReachTheWorld) {
    ASSERT_EQ(run(FORMICARY_DEV_BIN, script("at 0.6 click 0 640 600\nat 0.9 screenshot @/after.png\nat 1.0 quit\n")), 0);
    const Rgb marker = mean(shot("after.png"), world_click_marker);
    EXPECT_GT(marker.r, 200);
    EXPECT_LT(marker.g, 60);
}

TEST_F(Window, ABuiltChamberDugOpenLooksLikeTheNest) {
    // The showcase builds a chamber at the open end, digs it through and looks from its far
    // corner back at the way in, over the dirt the digging threw out; at 5.5 s it opens the build
    // panel for the chamber's own open end.
    ASSERT_EQ(run(FORMICARY_NEST_SHOT_BIN,
                  script("at 5 screenshot @/chamber.png\nat 6 screenshot @/panel.png\nat 6.1 quit\n")),
              0);
    const Picture p = shot("chamber.png");
    const Region room{0, 160, 1280, 460};  // between the player's bars and its buttons
    EXPECT_GT(brightness_spread(p, room), 8.0) << "walls, floor and dirt are told apart";
    auto earthen = [](const Rgb& c) { return c.r > c.g && c.g > c.b && c.r > 30; };
    EXPECT_GT(share(p, room, earthen), 0.8) << "inside the nest everything is earth";
    EXPECT_LT(share(p, p.whole(), bluish), 0.01) << "no sky shows through a closed nest";

    // The panel's buttons are light on the dark pop-up, greyed where a type does not fit.
    const Picture q = shot("panel.png");
    const Region buttons{390, 250, 890, 420};
    EXPECT_GT(brightness_spread(q, buttons), brightness_spread(p, buttons)) << "the build panel is shown";
}

// The commander's widgets on a 1280 x 720 window (image regions, top-left).
const Region group_button_band{112, 356, 268, 364};  // the group button, clear of its label
const Region nest_caste_band{530, 206, 652, 214};
const Region whole_group_band{950, 206, 1072, 214};
const Region menu_empty{850, 486, 1050, 540};  // the order menu's ground beside its close button

bool pure_green(const Rgb& c) { return c.g > 200 && c.r < 60 && c.b < 60; }

TEST_F(Window, CommanderPanelAndItsOrderMenuAnswerClicks) {
    // The command button by name; then the group button by a click and the nest ants' caste
    // button by a tap. Each event lands in the frame that covers its time: they stand a few
    // frames apart.
    ASSERT_EQ(run(FORMICARY_BIN, "--species 0 " + script("at 2.0 press \"Commander Button\"\n"
                                        "at 2.4 screenshot @/panel.png\n"
                                        "at 2.8 click 0 190 336\n"
                                        "at 3.2 screenshot @/menu.png\n"
                                        "at 3.6 tap 591 486\n"
                                        "at 4.0 screenshot @/nest.png\n"
                                        "at 4.1 quit\n")),
              0);
    EXPECT_GT(share(shot("panel.png"), group_button_band, beige), 0.8) << "the commander panel, left above the joystick";
    const Picture menu = shot("menu.png");
    const Rgb ground = mean(menu, menu_empty);
    EXPECT_LT(ground.r + ground.g + ground.b, 200.0) << "the order menu lies dark in the middle";
    EXPECT_TRUE(pure_green(mean(menu, whole_group_band))) << "it opens on the whole group";
    const Picture nest = shot("nest.png");
    EXPECT_TRUE(pure_green(mean(nest, nest_caste_band))) << "the nest ants are chosen";
    EXPECT_FALSE(pure_green(mean(nest, whole_group_band)));
}

// The settings panel and the game behind it (image regions, top-left).
const Region settings_panel_ground{300, 515, 1000, 555};  // between the presets and the bottom buttons
const Region low_button_band{445, 455, 565, 462};          // the low preset, clear of its label
const Region under_the_horizon{260, 200, 900, 226};       // clear of the buttons and the tree

bool fog_coloured(const Rgb& c) { return c.b > c.g * 0.85 && c.b > 150; }

TEST_F(Window, TheLowPresetDrawsLessThanUltraAndIsKept) {
    // A player who left the game on ultra opens the settings, picks low and applies it.
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "preferences.json") << "{\"quality_mode\": 3}\n";
    ASSERT_EQ(run(FORMICARY_BIN, "--species 0 " + script("at 2.5 screenshot @/ultra.png\n"
                                        "at 2.7 press \"Game Settings Button\"\n"
                                        "at 3.0 press \"Quality Low\"\n"
                                        "at 3.3 screenshot @/panel.png\n"
                                        "at 3.6 press \"Settings Apply Button\"\n"
                                        "at 3.9 press \"Settings Back Button\"\n"
                                        "at 4.4 screenshot @/low.png\n"
                                        "at 4.5 quit\n")),
              0);
    const Picture ultra = shot("ultra.png"), panel = shot("panel.png"), low = shot("low.png");
    const Rgb settings = mean(panel, settings_panel_ground);
    EXPECT_LT(settings.r + settings.g + settings.b, 200.0) << "the settings panel lies dark in the middle";
    EXPECT_GT(share(panel, low_button_band, beige), 0.8) << "its preset buttons";
    EXPECT_LT(share(low, low_button_band, beige), 0.2) << "back leaves the settings";
    // Ultra sees the land up to 200 units, low only 70: the fog closes in under the horizon.
    EXPECT_GT(share(low, under_the_horizon, fog_coloured), share(ultra, under_the_horizon, fog_coloured) + 0.3)
        << "low ends the view in fog where ultra still shows the land";

    std::ifstream stored(dir / "data" / "preferences.json");
    const std::string text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"quality_mode\": 0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"viewdist\": 70"), std::string::npos) << text;
}

// The colony window on a 1280 x 720 window (image regions, top-left).
const Region statistics_tab_band{330, 212, 510, 218};  // the tab, clear of its label
const Region control_tab_band{770, 212, 950, 218};
const Region colony_window_ground{280, 536, 1000, 556};  // under the pages, beside the bottom row's buttons

TEST_F(Window, ColonyWindowShowsItsTabsAndItsSlidersTakeEffectWhenItCloses) {
    // Opened by name, the control tab chosen; then a click near the right end of the share
    // slider (all ants to the nest) and a quarter along the foraging range; closed by name.
    const fs::path report = dir / "report.json";
    ASSERT_EQ(run(FORMICARY_BIN, "--size 0 --report \"" + report.string() + "\" " +
                                     script("at 1.6 press \"Colony Button\"\n"
                                            "at 2.0 screenshot @/statistics.png\n"
                                            "at 2.4 press \"Control Tab\"\n"
                                            "at 2.8 click 0 788 380\n"
                                            "at 3.2 click 0 686 328\n"
                                            "at 3.6 screenshot @/control.png\n"
                                            "at 4.0 press \"Colony Close Button\"\n"
                                            "at 4.4 screenshot @/closed.png\n"
                                            "at 4.5 quit\n")),
              0);
    const Picture stats = shot("statistics.png");
    const Rgb ground = mean(stats, colony_window_ground);
    EXPECT_LT(ground.r + ground.g + ground.b, 200.0) << "the window lies dark in the middle";
    EXPECT_TRUE(pure_green(mean(stats, statistics_tab_band))) << "it opens on the statistics";
    EXPECT_GT(brightness_spread(stats, {270, 276, 1010, 486}), 12.0) << "the statistics are written on it";
    const Picture control = shot("control.png");
    EXPECT_TRUE(pure_green(mean(control, control_tab_band)));
    EXPECT_FALSE(pure_green(mean(control, statistics_tab_band)));
    EXPECT_FALSE(pure_green(mean(shot("closed.png"), control_tab_band))) << "closed";

    std::ifstream in(report);
    const nlohmann::json colony = nlohmann::json::parse(in, nullptr, false)["colony"];
    ASSERT_TRUE(colony.is_object());
    EXPECT_EQ(colony["fouragier_ant"], 0) << "every ant went into the nest";
    EXPECT_GT(colony["nest_ant"].get<int>(), 0);
    const float range = colony["terrain_area_z"][1].get<float>();
    EXPECT_GT(range, 80.0f);
    EXPECT_LT(range, 95.0f) << "a quarter along the slider from 50 to 200";
}

// The nest view's picture on a 1280 x 720 window (image regions, top-left): the controls' column
// on the left, the home chamber's floor in the middle, the larva chamber's marker on the right.
const Region nest_controls{20, 600, 240, 620};  // below the buttons, above the hint
const Region home_floor_spot{810, 320, 830, 340};  // inside a marker dot there
const Region larva_marker{1087, 332, 1107, 352};
const Region nest_middle{300, 60, 1280, 700};

bool marker_yellow(const Rgb& c) { return c.r > 200 && c.g > 170 && c.b < 90; }

TEST_F(Window, NestViewPicksAPointAndMovesTheLarvaChamberThere) {
    // The player's nest button opens the view at the nest's home; a click on the home chamber's
    // floor picks a point there and the larva button moves the larva chamber (and its marker) to
    // it. Back to the ant, the player's screen returns.
    ASSERT_EQ(run(FORMICARY_BIN, "--species 0 " + script("at 2.5 press \"Nest View Button\"\n"
                                        "at 2.9 screenshot @/open.png\n"
                                        "at 3.3 click 0 820 390\n"
                                        "at 3.7 screenshot @/picked.png\n"
                                        "at 4.1 press \"Nest Larvae Here Button\"\n"
                                        "at 4.5 screenshot @/moved.png\n"
                                        "at 4.9 press \"Nest Close Button\"\n"
                                        "at 5.3 screenshot @/back.png\n"
                                        "at 5.4 quit\n")),
              0);
    const Picture open = shot("open.png");
    EXPECT_LT(share(open, open.whole(), bluish), 0.01) << "the nest lies in earth: no sky, no terrain";
    EXPECT_GT(brightness_spread(open, nest_middle), 8.0) << "floors and walls are told apart";
    const Rgb column = mean(open, nest_controls);
    EXPECT_LT(column.r + column.g + column.b, 150.0) << "the controls stand on a dark column";
    EXPECT_GT(share(open, nest_middle, marker_yellow), 0.002) << "the markers of the queen and the stores show";
    EXPECT_GT(share(open, larva_marker, marker_yellow), 0.3) << "the larva chamber's marker";
    EXPECT_LT(share(open, home_floor_spot, marker_yellow), 0.05);

    EXPECT_GT(share(shot("picked.png"), home_floor_spot, marker_yellow), 0.3) << "the pick marker where the floor was clicked";
    const Picture moved = shot("moved.png");
    EXPECT_GT(share(moved, home_floor_spot, marker_yellow), 0.3) << "the larva chamber's marker at the picked point";
    EXPECT_LT(share(moved, larva_marker, marker_yellow), 0.05) << "and no longer at its old place";

    const Picture back = shot("back.png");
    EXPECT_GT(share(back, mandible_button, beige), 0.6) << "the player's buttons are back";
    EXPECT_GT(share(back, {0, 0, 1280, 24}, bluish), 0.3) << "seen through the ant's camera again";
}

// The far end of the energy bar, yellow only when the ant is nearly full; the panel that names
// what the mandibles hold; the eat button beside the mandible button.
const Region energy_bar_end{280, 22, 305, 36};
const Region object_panel{190, 168, 345, 186};  // under its text, clear of the picture
const Region eat_button{950, 625, 1080, 685};

bool yellow(const Rgb& c) { return c.r > 200 && c.g > 150 && c.b < 90; }

TEST_F(Window, ThePlayerWalksToTheFirstFruitBitesAPieceAndEatsIt) {
    // The saved game has the player's ant at the start at 78 % energy, facing the first fruit 56
    // units ahead; set down 22 units short of it, the ant walks the rest: four seconds of full
    // joystick take it there, whatever the frame rate. Biting a piece off the fruit takes about
    // 4 s of game time, eating it 3 s.
    constexpr double saved_energy = 0.782;
    const fs::path report = dir / "report.json";
    ASSERT_EQ(run(FORMICARY_BIN, "--load \"" FORMICARY_TEST_DATA "/saves/v1_species0_size1_savegame.dat\" --report \"" + report.string() +
                                     "\" " +
                                     script("at 1.5 move_player 489.58 133.3 68\n"
                                            "at 1.7 joystick 0 1 4\n"
                                            "at 6.2 screenshot @/fruit.png\n"
                                            "at 6.4 press \"Mandible Button\"\n"
                                            "at 10.7 press \"Consume Button\"\n"
                                            // The meal takes three seconds and the bar shows it
                                            // within half a second more: a second to spare.
                                            "at 15.2 screenshot @/eaten.png\n"
                                            "at 15.3 quit\n")),
              0);

    const Picture fruit = shot("fruit.png");
    EXPECT_TRUE(pure_green(mean(fruit, mandible_button))) << "the mandibles meet the fruit";
    EXPECT_LT(share(fruit, energy_bar_end, yellow), 0.2) << "the hungry ant's energy bar stops short";
    EXPECT_GT(share(fruit, energy_bar, yellow), 0.6) << "the energy bar, top left";

    const Picture eaten = shot("eaten.png");
    EXPECT_GT(share(eaten, energy_bar_end, yellow), 0.8) << "the energy bar full again";
    const Rgb panel = mean(eaten, object_panel);
    EXPECT_LT(panel.r + panel.g + panel.b, 250.0) << "the object panel under the bars shows the piece held";
    EXPECT_GT(share(eaten, eat_button, beige), 0.6) << "the eat button beside the mandibles";

    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(r.is_object()) << "no report";
    const nlohmann::json& player = r["player"];
    EXPECT_EQ(player["focus"], "Orange(Clone)") << "the first fruit in front of the mandibles";
    EXPECT_EQ(player["holding"], "Apple piece");
    EXPECT_GT(player["enegy_level"].get<double>(), saved_energy + 0.2) << "eating gave the ant its energy back";
}

TEST_F(Window, TheControlsScreenTakesAKeyAtThreeQuartersScale) {
    // A player with the interface at 75 % opens the menu's settings and the controls screen,
    // gives the mandibles E (Eat's: refused), then G, and steps the focus on with Tab.
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "preferences.json") << "{\"ui_scale\": 75}\n";
    ASSERT_EQ(run(FORMICARY_BIN, "--report \"" + (dir / "report.json").string() + "\" " +
                                     script("at 1.0 press \"Settings Button\"\n"
                                            "at 1.3 screenshot @/settings.png\n"
                                            "at 1.4 press \"Controls Button\"\n"
                                            "at 1.6 press \"Controls mandibles Key\"\n"
                                            "at 1.8 key e\n"
                                            "at 2.0 key g\n"
                                            "at 2.2 key tab\n"
                                            "at 2.4 screenshot @/controls.png\n"
                                            "at 2.5 quit\n")),
              0);
    // At 100 % the settings panel would reach 30 pixels from the top, the controls panel 140
    // from the left and right edges.
    const Picture settings = shot("settings.png"), controls = shot("controls.png");
    EXPECT_GT(share(settings, {450, 40, 900, 100}, bluish), 0.9) << "the smaller settings panel leaves the sky above it";
    EXPECT_GT(share(settings, {450, 120, 700, 130}, dark), 0.9) << "the settings panel's top";
    EXPECT_LT(share(controls, {1030, 200, 1130, 300}, dark), 0.2) << "the smaller controls panel leaves the world beside it";
    EXPECT_GT(share(controls, {280, 575, 460, 583}, dark), 0.9) << "the controls panel lies over the settings' sound button";
    EXPECT_GT(share(controls, {420, 186, 520, 192}, beige), 0.8) << "the walk-forward key's button";
    EXPECT_GT(share(controls, {790, 343, 880, 349}, beige), 0.8) << "the 8x speed's key button, sixth in the second column";
    EXPECT_GT(share(controls, {420, 493, 520, 499}, dark), 0.9) << "the panel under the last row, above the status line";

    std::ifstream stored(dir / "data" / "preferences.json");
    const std::string text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"control_key_mandibles\": 6"), std::string::npos) << "G, not Eat's E: " << text;
    EXPECT_EQ(text.find("control_key_eat"), std::string::npos) << "Eat keeps its default, which is not stored: " << text;
    std::ifstream in(dir / "report.json");
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(report.find("\"screen\": \"settings\""), std::string::npos) << report.substr(0, 400);
}

TEST_F(Window, ATouchOnlyPlayerNamesAColonyOnTheOnScreenKeyboard) {
    // Taps where a finger would land (screen points, origin bottom-left): the start panel's Play,
    // the name field, then H, I, L, L and Done on the keyboard it brings up, and the form's
    // "Choose species", which takes the name typed and opens the picker.
    const fs::path report = dir / "report.json";
    ASSERT_EQ(run(FORMICARY_BIN, "--report \"" + report.string() + "\" " +
                                     script("at 1.0 tap 380 492\n"
                                            "at 1.3 tap 470 456\n"
                                            "at 1.5 screenshot @/keyboard.png\n"
                                            "at 1.6 tap 1018 189\n"
                                            "at 1.7 tap 1105 253\n"
                                            "at 1.8 tap 1192 189\n"
                                            "at 1.9 tap 1192 189\n"
                                            "at 2.0 tap 1163 61\n"
                                            "at 2.2 screenshot @/named.png\n"
                                            "at 2.3 tap 242 122\n"
                                            "at 2.6 quit\n")),
              0);
    const Region space_bar = box(800, 38, 1005, 84);
    const Picture keyboard = shot("keyboard.png");
    EXPECT_GT(share(keyboard, space_bar, beige), 0.6) << "the keyboard's space bar, bottom right";
    EXPECT_GT(share(keyboard, box(664, 350, 674, 356), dark), 0.9) << "on its dark board";
    EXPECT_LT(share(shot("named.png"), space_bar, beige), 0.1) << "Done put the keyboard away";
    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(r.is_object()) << "no report";
    EXPECT_EQ(r["screen"], "species") << "the name was taken: the picker follows";
}

bool skylike(const Rgb& c) { return bluish(c) || (c.r > 185 && c.g > 190); }

TEST_F(Window, TheSurfaceHasCloudsOpenGroundAndLandThatMeltsIntoTheSky) {
    // The start view, then the far camera, then the far camera zoomed out as far as it goes; at
    // the default (low) preset, the cheapest view of the land.
    ASSERT_EQ(run(FORMICARY_BIN, "--species 0 " + script("at 2.5 screenshot @/start.png\n"
                                        "at 2.7 press \"Camera Button\"\n"
                                        "at 3.1 press \"Camera Button\"\n"
                                        "at 4.5 screenshot @/far.png\n"
                                        "at 4.7 wheel -12\n"
                                        "at 6.5 screenshot @/wide.png\n"
                                        "at 6.6 quit\n")),
              0);
    const Picture start = shot("start.png");
    const Region sky{400, 50, 540, 180};  // left of the first fruit, which hangs over the view
    EXPECT_GT(share(start, sky, [](const Rgb& c) { return c.r > 185 && c.g > 190; }), 0.03) << "clouds in the sky";
    EXPECT_GT(share(start, sky, bluish), 0.4) << "blue sky between them";
    EXPECT_GT(share(start, {860, 135, 1090, 200}, skylike), 0.95) << "open sky beside the buttons: no tree trunk by the entrance";

    // Between the land and the sky the brightness only falls: no pale band where the drawn land
    // ends (a column left of the fruit that hangs over the far camera's view).
    const Picture far = shot("far.png");
    auto row = [&](int y) { const Rgb c = mean(far, {400, y, 560, y + 4}); return c.r + c.g + c.b; };
    double brightest_below = 0.0;
    for (int y = 60; y < 300; y += 4) brightest_below = std::max(brightest_below, row(y));
    EXPECT_LT(brightest_below, row(48) + 12.0) << "a pale band at the horizon";

    // Zoomed out, the camera still sees the land round the ant, with grain far away.
    const Picture wide = shot("wide.png");
    const Region land{680, 420, 1080, 540};
    EXPECT_GT(share(wide, land, greenish), 0.6) << "the zoomed-out camera sees the land";
    EXPECT_GT(brightness_spread(wide, land), 8.0) << "the far ground is a smear";
}

// The speed control under the level bars: a strip of each button above its label (image
// regions, top-left); the Ants chart's lines on the colony window's statistics page.
const Region pause_button_strip{24, 101, 74, 106};
const Region speed_1x_strip{88, 101, 138, 106};
const Region speed_8x_strip{280, 101, 330, 106};
const Region ants_chart_lines{320, 306, 630, 411};

bool speed_green(const Rgb& c) { return c.g > 170 && c.g > c.r * 1.3 && c.g > c.b * 1.7; }
bool chart_amber(const Rgb& c) { return c.r > 200 && c.g > 150 && c.b < 130; }

// A saved game with five minutes of history behind it, one look every 10 s: the scouts climb
// from 22 to 80, the nest ants from 11 to 40, and the eggs go round 1, 2, 3, 4, 0.
fs::path save_with_history(const fs::path& dir) {
    std::ifstream in(FORMICARY_TEST_DATA "/saves/v1_species0_size1_savegame.dat");
    std::string save((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int i = 1; i <= 30; ++i) {
        save += "hist;" + std::to_string(10 * i) + ";" + std::to_string(20 + 2 * i) + ";0;" + std::to_string(10 + i);
        for (int k = 0; k < 11; ++k) save += ";" + std::to_string(k == 3 ? i % 5 : 0);
        save += "\n";
    }
    const fs::path saved = dir / "history_savegame.dat";
    std::ofstream(saved) << save;
    return saved;
}

TEST_F(Window, TheSpeedControlPausesByHandByKeyAndAwayAndTheChartsShowTheSavedHistory) {
    const fs::path saved = save_with_history(dir);
    const fs::path report = dir / "report.json";
    // The script's clock runs on through the pauses; the game's stands still in them.
    ASSERT_EQ(run(FORMICARY_BIN, "--load \"" + saved.string() + "\" --report \"" + report.string() + "\" " +
                                     script("at 1.5 press \"Speed 8x Button\"\n"
                                            "at 1.8 screenshot @/fast.png\n"
                                            "at 2.0 key Pause\n"
                                            "at 2.3 screenshot @/paused.png\n"
                                            "at 2.5 key Pause\n"
                                            "at 2.7 window_focus off\n"
                                            "at 3.0 screenshot @/away.png\n"
                                            "at 3.2 window_focus on\n"
                                            "at 3.4 key 1\n"
                                            "at 3.5 press \"Colony Button\"\n"
                                            "at 3.8 press \"Charts Button\"\n"
                                            "at 4.2 screenshot @/charts.png\n"
                                            "at 4.3 quit\n")),
              0);
    const Picture fast = shot("fast.png");
    EXPECT_GT(share(fast, speed_8x_strip, speed_green), 0.8) << "8x stands out";
    EXPECT_GT(share(fast, speed_1x_strip, beige), 0.8);
    EXPECT_GT(share(fast, pause_button_strip, beige), 0.8);
    for (const char* name : {"paused.png", "away.png"}) {
        const Picture p = shot(name);
        EXPECT_GT(share(p, pause_button_strip, speed_green), 0.8) << name << ": paused";
        EXPECT_GT(share(p, speed_8x_strip, beige), 0.8) << name;
    }
    EXPECT_GT(share(shot("charts.png"), ants_chart_lines, chart_amber), 0.003) << "the scouts' line over five minutes";

    std::ifstream r_in(report);
    const nlohmann::json r = nlohmann::json::parse(r_in, nullptr, false);
    ASSERT_TRUE(r.is_object()) << "no report";
    EXPECT_EQ(r["time_scale"], 1.0) << "the 1 key";
    EXPECT_NEAR(r["seconds"].get<double>(), 3.3, 0.15) << "two pauses of half a second each stopped the game's clock";
    ASSERT_EQ(r["history"].size(), 30u);
    EXPECT_EQ(r["history"][29]["scouts"], 80);
}

TEST_F(Window, TheNestIsEarthenAndLitAndItsMouthShowsTheDayAndTheNewsPagesBack) {
    // Into the entrance tunnel's roofed end, looking up it to the mouth; then the news panel.
    ASSERT_EQ(run(FORMICARY_BIN, "--species 0 " + script("at 2.5 move_player 481 123 -3\n"
                                        "at 4.0 screenshot @/tunnel.png\n"
                                        "at 4.2 click 0 640 695\n"
                                        "at 4.5 screenshot @/news.png\n"
                                        "at 4.6 quit\n")),
              0);
    const Picture tunnel = shot("tunnel.png");
    const Region wall{0, 250, 400, 450};
    EXPECT_GT(brightness_spread(tunnel, wall), 5.0) << "the earth of a wall has grain and relief, not one flat colour";
    const Rgb lit = mean(tunnel, wall);
    EXPECT_GT(lit.r, lit.b * 2.0) << "and the lamp that goes with the player's camera lights it warm";
    EXPECT_GT(lit.r + lit.g + lit.b, 150.0);
    EXPECT_GT(share(tunnel, {510, 222, 770, 262}, bluish), 0.4) << "daylight shows up the tunnel through its mouth";
    EXPECT_LT(share(tunnel, {0, 150, 400, 220}, bluish), 0.01) << "but not through the earth around it";

    const Picture news = shot("news.png");
    // Bands through the top of the buttons, clear of their labels.
    EXPECT_GT(share(news, {450, 55, 530, 59}, beige), 0.8) << "the news panel's Older button, beside its title";
    EXPECT_GT(share(news, {750, 55, 830, 59}, beige), 0.8) << "and its Newer button";
}

// Where the species picker's stage shows its ant (image regions, top-left): the whole ant, and
// the head's side of it.
const Region picker_ant{600, 240, 1090, 480};
const Region picker_head_side{700, 315, 780, 375};

TEST_F(Window, TheDarkSpeciesOnThePickerShowsItsHeadAndAShineOnItsBody) {
    // The menu's clicks into the species picker, then on to the black garden ant: its body must
    // not read as a black blob (a highlight and a rim of light on the shell) and the stage must
    // show its head, not only its gaster.
    ASSERT_EQ(run(FORMICARY_BIN, script("at 1.2 click 0 380 492\n"
                                        "at 1.5 click 0 470 456\n"
                                        "at 1.7 type \"Game Name Field\" Hill\n"
                                        "at 1.9 click 0 242 122\n"
                                        "at 2.8 press \"Next Species\"\n"
                                        "at 3.5 screenshot @/dark.png\n"
                                        "at 3.6 quit\n")),
              0);
    const Picture p = shot("dark.png");
    auto black = [](const Rgb& c) { return std::max({c.r, c.g, c.b}) < 70.0; };
    // Lit shell: bright and grey to sky-blue, unlike the brown stage and the green meadow.
    auto shine = [](const Rgb& c) {
        return c.r + c.g + c.b > 300.0 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 40.0 && c.b >= c.r * 0.9;
    };
    EXPECT_GT(share(p, picker_ant, black), 0.03) << "the black ant on the stage";
    EXPECT_GT(share(p, picker_ant, shine), 0.004) << "light on the shell";
    EXPECT_GT(share(p, picker_head_side, black), 0.4) << "the head, on the side of the ant that faces the camera";
}

TEST_F(Window, TheSunStandsLowAheadOfTheStartViewAndTreesStayRoundTheAntZoomedOut) {
    // The start view, then the far camera zoomed fully out over wooded land west of the nest.
    ASSERT_EQ(run(FORMICARY_BIN, "--species 0 " + script("at 2.5 screenshot @/start.png\n"
                                                         "at 2.6 move_player 400 160 110\n"
                                                         "at 2.8 press \"Camera Button\"\n"
                                                         "at 3.1 press \"Camera Button\"\n"
                                                         "at 3.3 wheel -12\n"
                                                         "at 3.5 wheel -12\n"
                                                         "at 5.5 screenshot @/wide.png\n"
                                                         "at 5.6 quit\n")),
              0);
    const Picture start = shot("start.png");
    auto white = [](const Rgb& c) { return std::min({c.r, c.g, c.b}) >= 250.0; };
    // Between the top row of buttons, over the horizon: the sun behind the eye left no white there.
    EXPECT_GT(share(start, {400, 42, 880, 200}, white), 0.004) << "the sun's disc low in the sky ahead";
    const Region ground{300, 260, 1000, 420};
    EXPECT_GT(share(start, ground, greenish), 0.6) << "the ground lit against the light is still green";
    EXPECT_GT(brightness_spread(start, ground), 6.0) << "and shows its relief, not one flat colour";

    // Trees go by their distance from the ant: a camera far out still sees the ones round it.
    const Picture wide = shot("wide.png");
    auto crown = [](const Rgb& c) { return c.r + c.g + c.b < 300.0 && c.g > c.r * 1.2; };
    EXPECT_GT(share(wide, {400, 250, 880, 450}, crown), 0.01) << "the trees round the ant in the zoomed-out view";
}

}  // namespace
}  // namespace fm::test

namespace fm::test {
namespace {

TEST_F(Window, AKilledSpiderIsCarriedOnItsCarriersMandiblesAndTheyFaceIt) {
    // A spider set down by the player's ant, before the entrance where the ants come out: they
    // kill it in about nine seconds, two seconds later it is a load, and ants that touch it join
    // it as carriers two seconds after that. The report tells how the carried body is drawn.
    const fs::path report = dir / "report.json";
    ASSERT_EQ(run(FORMICARY_BIN, "--species 0 --size 3 --report \"" + report.string() + "\" " +
                                     script("at 2 place Spider 489 0 44\n"
                                            "at 20 screenshot @/carried.png\n"
                                            "at 20.1 quit\n")),
              0);
    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(r.is_object()) << "no report";
    ASSERT_EQ(r["killed_insect"][1], 1) << "the ants killed the spider";
    ASSERT_EQ(r["carried_bodies"].size(), 1u);
    const nlohmann::json& body = r["carried_bodies"][0];
    ASSERT_GE(body["carriers"].get<int>(), 1) << "ants joined it";
    const double lowest = body["lowest"].get<double>(), mandibles = body["mandibles"].get<double>();
    EXPECT_NEAR(lowest, mandibles, 0.1) << "it rests on its carriers' mandibles, neither over them nor sunk between them";
    EXPECT_GT(lowest, body["ground"].get<double>() + 0.2) << "held up off the ground";
    EXPECT_GT(body["facing"].get<double>(), 0.9) << "every carrier faces it";
    shot("carried.png");
}

TEST_F(Window, TheChartsReadOutUnderTheMouseAndAControllerPointsInTheNestView) {
    // The mouse over the ants' chart, at the look of 1:30; then the nest view, where the left
    // stick brings the controller's pointer out over the home chamber.
    const fs::path saved = save_with_history(dir);
    ASSERT_EQ(run(FORMICARY_BIN, "--load \"" + saved.string() + "\" " +
                                     script("at 1.5 press \"Colony Button\"\n"
                                            "at 1.8 press \"Charts Button\"\n"
                                            "at 2.0 mouse_move 400 394\n"
                                            "at 2.3 screenshot @/readout.png\n"
                                            "at 2.4 press \"Colony Close Button\"\n"
                                            "at 2.6 press \"Nest View Button\"\n"
                                            "at 3.0 joystick 0.3 0.2 0.5\n"
                                            "at 3.7 screenshot @/pointer.png\n"
                                            "at 3.8 quit\n")),
              0);
    const Picture readout = shot("readout.png");
    auto box_black = [](const Rgb& c) { return c.r < 16.0 && c.g < 12.0; };  // the chart's own ground is lighter
    EXPECT_GT(share(readout, {500, 324, 524, 336}, box_black), 0.9) << "the readout's box right of the line";
    EXPECT_GT(share(readout, {404, 395, 406, 406}, [](const Rgb& c) { return c.r > 70.0; }), 0.8) << "the line at the look read";
    auto pointer_green = [](const Rgb& c) { return c.g > 200.0 && c.r < 170.0; };
    // Frames differ in length, so the stick takes it a few pixels farther in some runs than others.
    EXPECT_GT(share(shot("pointer.png"), {790, 290, 880, 350}, pointer_green), 0.015) << "the controller's cross over the home chamber";
}

}  // namespace
}  // namespace fm::test

namespace fm::test {
namespace {

TEST_F(Window, LargeWindowsLeaveTheTopRowsAndTheRightColumnInSightAtEveryScale) {
    // The colony window, the order menu, the nest mate's panel and the news. At 100 % the screen
    // keeps every button out of their way; above it the rarely used ones go into the drawer and
    // the canvas fits itself smaller while such a window would cover the others. Each picture:
    // where the window's edges lie (inside its dark ground, none under a button) and the
    // controls the game still needs around it.
    struct Look {
        const char* what;
        Region area;
        bool (*is)(const Rgb&);
    };
    const Look settings_button{"the Settings button", {860, 80, 970, 86}, beige};
    const Look nest_view_button{"the Nest view button", {1000, 80, 1110, 86}, beige};
    const Look speed_8x{"the 8x button", speed_8x_strip, beige};
    const struct {
        int scale;
        std::string script;
        std::vector<std::pair<std::string, std::vector<Look>>> shots;
    } cases[] = {
        {100,
         "at 1.6 press \"Colony Button\"\n"
         "at 2.0 screenshot @/colony.png\n"
         "at 2.1 press \"Colony Close Button\"\n"
         "at 2.3 press \"Commander Button\"\n"
         "at 2.6 press \"Commander Group Button\"\n"
         "at 3.0 screenshot @/orders.png\n"
         "at 3.1 press \"Order Menu Close Button\"\n"
         "at 3.2 press \"Commander Button\"\n"
         "at 3.3 place Ant 489 132 33\n"
         "at 4.2 key i\n"
         "at 4.6 screenshot @/mate.png\n"
         "at 4.8 click 0 640 695\n"
         "at 5.2 screenshot @/news.png\n"
         "at 5.3 quit\n",
         {{"colony.png",
           {{"the colony window's top left corner", {256, 152, 278, 166}, dark},
            {"its top right corner, clear of the view buttons", {1002, 152, 1024, 166}, dark},
            {"its bottom left corner", {280, 660, 300, 675}, dark},
            {"its bottom right corner", {1002, 662, 1024, 676}, dark},
            settings_button, nest_view_button, speed_8x,
            {"the energy bar", energy_bar, yellow}}},
          {"orders.png",
           {{"the order menu's top left corner", {378, 152, 398, 166}, dark},
            {"its top right corner", {1064, 152, 1084, 166}, dark},
            {"its bottom right corner", {1064, 546, 1084, 560}, dark},
            settings_button, nest_view_button}},
          {"mate.png",
           {{"the nest mate's panel's top left corner", {366, 152, 386, 166}, dark},
            {"its top right corner", {894, 152, 914, 166}, dark},
            settings_button, speed_8x}},
          {"news.png",
           {{"the news panel's left side", {436, 100, 456, 120}, dark},
            {"its right side", {830, 100, 846, 120}, dark},
            settings_button, speed_8x}}}},
        {200,
         "at 1.4 press \"More Button\"\n"
         "at 1.6 press \"Colony Button\"\n"
         "at 2.0 screenshot @/colony.png\n"
         "at 2.1 press \"Colony Close Button\"\n"
         "at 2.3 press \"More Button\"\n"
         "at 2.5 press \"Commander Button\"\n"
         "at 2.8 press \"Commander Group Button\"\n"
         "at 3.2 screenshot @/orders.png\n"
         "at 3.3 press \"Order Menu Close Button\"\n"
         "at 3.4 press \"More Button\"\n"
         "at 3.6 press \"Commander Button\"\n"
         "at 3.8 click 0 775 688\n"
         "at 4.2 screenshot @/news.png\n"
         "at 4.3 quit\n",
         {{"colony.png",
           {{"the colony window's top left corner", {240, 162, 262, 176}, dark},
            {"its top right corner", {1018, 162, 1040, 176}, dark},
            {"its bottom right corner", {1018, 696, 1040, 710}, dark},
            {"the energy bar over it", {120, 26, 320, 40}, yellow},
            {"the 8x button", {295, 106, 345, 112}, beige},
            {"the More button", {1130, 20, 1250, 26}, beige},
            {"the Pheromone button right of it", {1095, 357, 1245, 363}, beige}}},
          {"orders.png",
           {{"the order menu's top left corner", {378, 154, 398, 168}, dark},
            {"its top right corner", {1064, 154, 1084, 168}, dark},
            {"the commander panel's + beside it", {292, 356, 340, 360}, beige},
            {"the Pheromone button right of it", {1106, 372, 1240, 378}, beige},
            {"the More button", {1136, 18, 1250, 24}, beige}}},
          {"news.png",
           {{"the news panel's left side", {512, 112, 532, 130}, dark},
            {"its right side", {1026, 112, 1042, 130}, dark},
            {"its bottom", {512, 340, 532, 354}, dark},
            {"the Pheromone button right of it", {1054, 272, 1236, 278}, beige},
            {"the 8x button", {362, 132, 428, 138}, beige},
            {"the More button", {1092, 22, 1248, 28}, beige}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " %");
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "preferences.json") << "{\"ui_scale\": " << c.scale << "}\n";
        ASSERT_EQ(run(FORMICARY_BIN, "--size 0 " + script(c.script)), 0);
        for (const auto& [name, looks] : c.shots) {
            const Picture p = shot(name);
            for (const Look& l : looks) EXPECT_GT(share(p, l.area, l.is), 0.8) << name << ": " << l.what;
        }
    }
}

TEST_F(Window, AtItsClosestZoomThePlayersCameraCutsNoBodyOpen) {
    // The tightest place found: the largest body (the queen of the spiny species) in the narrow
    // entrance tunnel, the camera wheeled in as far as it goes and swung low behind her to look
    // up the tunnel, where her gaster comes nearest to the eye.
    const fs::path report = dir / "report.json";
    ASSERT_EQ(run(FORMICARY_BIN, "--species 2 --report \"" + report.string() + "\" " +
                                     script("at 1.2 press \"Character Button\"\n"
                                            "at 1.4 press \"Character Queen\"\n"
                                            "at 1.5 move_player 481 123 -3\n"
                                            "at 2.0 wheel 40\n"
                                            "at 2.4 mouse_move 640 360\n"
                                            "at 2.5 mouse_down 1\n"
                                            "at 2.7 mouse_move 640 700\n"
                                            "at 2.8 mouse_up 1\n"
                                            "at 2.9 mouse_move 640 100\n"
                                            "at 3.0 mouse_down 1\n"
                                            "at 3.2 mouse_move 640 700\n"
                                            "at 3.3 mouse_up 1\n"
                                            "at 4.0 quit\n")),
              0);
    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(r.is_object()) << "no report";
    const nlohmann::json& near = r["camera_near"];
    EXPECT_EQ(near["camera"], "Player Camera 1");
    ASSERT_TRUE(near["nearest_body"].is_number()) << "her body is in view: " << near.dump();
    const double nearest = near["nearest_body"].get<double>();
    EXPECT_LT(nearest, 1.0) << "the camera came close: " << near.dump();
    EXPECT_GT(nearest, near["near_clip"].get<double>()) << "a body part lies nearer than the near clip: " << near.dump();
}

}  // namespace
}  // namespace fm::test
