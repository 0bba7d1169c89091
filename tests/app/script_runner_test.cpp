/*
 * Feeds an engine short scripts of lines such as "at 0.5 press Go" and checks what each command
 * does and when. The text goes to schedule_script, which returns an empty string when it accepts
 * the script and otherwise an error naming the line. Accepted commands take effect as the tests
 * step frames, so the timed tests load first and then look on either side of a due time. Results
 * are read from the scene, the engine's clock and log, and the presses and screenshot paths the
 * fixture records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/fixture.hpp"
#include "app/input_pipeline.hpp"
#include "app/script_runner.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"

namespace fm::app {
namespace {

struct Script : test::EngineFixture, ::testing::Test {
    InputPipeline input{engine};
    int presses = 0;
    std::vector<std::string> shots;

    Script() {
        // The pipeline owns the script that load fills, so it has to be the engine's input source
        // for scripted clicks to arrive.
        engine.input().set_source(&input);
        SceneObject& canvas = scene.create("Canvas");
        canvas.add<ui::Canvas>();
        scene.create("Go", &canvas).add<ui::Button>().on_click.add_listener([this] { ++presses; });
    }
    // Members are destroyed before base classes, so input goes while the engine is still there.
    // Clearing the source first keeps the engine from holding a pointer to a dead pipeline.
    ~Script() override { engine.input().set_source(nullptr); }
    // With window false the screenshot hook stays empty, which is how a run without a window looks
    // to the script. The hook captures the fixture and not the local hooks object, so it can run
    // after load has returned.
    std::string load(const std::string& text, bool window = true) {
        ScriptHooks hooks;
        if (window) hooks.screenshot = [this](const std::string& p) { shots.push_back(p); };
        return schedule_script(engine, input.script, text, hooks);
    }
};

TEST_F(Script, BadLinesRejectTheWholeScriptWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"at 1 press", "line 1: usage: press NAME"},
        {"at 0 press Go\nat 1 screenshot", "line 2: usage: screenshot FILE"},
        {"at 1 quit now", "line 1: usage: quit"},
        {"at 1 show", "line 1: usage: show NAME"},
        {"at 1 move_player 1 2", "line 1: usage: move_player X Y Z"},
        {"at 1 move_player 1 two 3", "line 1: move_player needs three finite numbers"},
        {"at 1 move_player inf 2 3", "line 1: move_player needs three finite numbers"},
        {"at 0 quit\nat 1 place Spider nan 0 48", "line 2: place needs three finite numbers"},
        {"at 1 place Spider 481 -inf 48", "line 1: place needs three finite numbers"},
        {"at 1 place Spider 481 0 1e39", "line 1: place needs three finite numbers"},
        {"at 1 place Spider 481 0", "line 1: usage: place NAME X Y Z"},
        {"at 1 add_ants", "line 1: usage: add_ants N [entrance|everywhere]"},
        {"at 1 add_ants 10 entrance now", "line 1: usage: add_ants N [entrance|everywhere]"},
        {"at 1 add_ants 0", "line 1: add_ants needs a count from 1 to 100000"},
        {"at 1 add_ants 100001", "line 1: add_ants needs a count from 1 to 100000"},
        {"at 1 add_ants 1e4", "line 1: add_ants needs a count from 1 to 100000"},
        {"at 1 add_ants 10 nest", "line 1: add_ants spreads the ants 'entrance' or 'everywhere'"},
        {"\nat 1 fly", "line 2: unknown command 'fly'"},
        {"at 1 key_down nokey", "line 1:"},
        {"at 1 time_scale", "line 1: usage: time_scale 0|1|2|4|8"},
        {"at 1 time_scale 3", "line 1: time_scale is 0 (paused), 1, 2, 4 or 8"},
        {"at 1 time_scale 8x", "line 1: time_scale is 0 (paused), 1, 2, 4 or 8"},
        {"at 1 time_scale 16", "line 1: time_scale is 0 (paused), 1, 2, 4 or 8"},
        {"at 1 window_focus", "line 1: usage: window_focus on|off"},
        {"at 1 window_focus lost", "line 1: window_focus is 'on' or 'off'"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        EXPECT_NE(load(text).find(error), std::string::npos) << load(text);
    }
    // The good line before a bad one was not scheduled either.
    seconds(2.0);
    // The second row starts with a valid "at 0 press Go"; scheduling line by line while parsing
    // would have made this 1.
    EXPECT_EQ(presses, 0);
}

TEST_F(Script, AFileThatIsNoReadableScriptSaysWhy) {
    const std::string folder = data_folder.path.string();
    // The last two paths need Linux. /dev/zero never ends, so only the size limit can stop that
    // read.
    const std::pair<std::string, const char*> cases[] = {
        {folder + "/missing.txt", "No such file or directory"},
        {folder, "it is a folder"},
        {"/proc/self/mem", "a read error"},  // opens, then every read fails
        {"/dev/zero", "it is larger than 16 MB"},
    };
    for (const auto& [path, why] : cases) {
        const std::string error = schedule_script_file(engine, input.script, path, {});
        EXPECT_EQ(error, "cannot read the script '" + path + "': " + why);
    }
}

TEST_F(Script, CommandsRunAtTheirTimes) {
    SceneObject& player = scene.create("player");
    ASSERT_EQ(load("at 0.5 press Go\nat 0.5 screenshot a.png\nat 1 move_player 1 2 3\nat 1.5 quit\n"), "");
    // The checks fall at about 0.4, 0.6, 1.1 and 1.7 seconds, clear of the due times 0.5, 1 and
    // 1.5, so a frame of rounding cannot change the result.
    seconds(0.4);
    EXPECT_EQ(presses, 0);
    seconds(0.2);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
    seconds(0.5);
    EXPECT_EQ(player.transform().position(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(engine.quit_requested());
    seconds(0.6);
    EXPECT_TRUE(engine.quit_requested());
}

TEST_F(Script, TheSpeedAndTheWindowsFocusChangeAtTheirTimes) {
    std::vector<bool> focus;
    ScriptHooks hooks;
    hooks.window_focus = [&focus](bool on) { focus.push_back(on); };
    ASSERT_EQ(schedule_script(engine, input.script, "at 0.1 time_scale 4\nat 0.2 time_scale 0\nat 0.3 window_focus off\nat 0.4 window_focus on\nat 0.5 time_scale 2\n", hooks), "");
    // Loops on unscaled time because scaled time stands still at scale 0 and the loop would never
    // end. The 1e-9 keeps a sum of frame times that lands a hair short of the target from costing
    // one more frame.
    const auto run_until = [this](double clock) {
        while (engine.time().unscaled_time() + 1e-9 < clock) engine.step_shown_frame(Time::headless_frame);
    };
    run_until(0.15);
    EXPECT_EQ(engine.speed().scale(), 4.0f);
    run_until(0.25);
    EXPECT_TRUE(engine.speed().paused());
    // Taken at 0.25, inside the pause that began at 0.2. Both focus commands fall due before it is
    // compared again at 0.45.
    const double paused_at = engine.time().time();
    run_until(0.45);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(engine.time().time(), paused_at) << "the script's clock goes on through the pause";
    run_until(0.55);
    EXPECT_EQ(engine.speed().scale(), 2.0f);
}

TEST_F(Script, ShowAndHideSwitchObjectsByName) {
    SceneObject& screen = scene.create("Screen");
    screen.set_active(false);
    ASSERT_EQ(load("at 0.5 show Screen\nat 1 hide Screen\n"), "");
    seconds(0.6);
    EXPECT_TRUE(screen.active_self());
    seconds(0.5);
    EXPECT_FALSE(screen.active_self());
}

TEST_F(Script, WithoutWindowOrPlayerTheCommandsSaySo) {
    // All five lines parse, so load accepts them; what they lack shows only when they run, and
    // then as log lines. No object called player exists here, and load never sets a window_focus
    // hook.
    ASSERT_EQ(load("at 0 screenshot a.png\nat 0 move_player 1 2 3\nat 0 press Nobody\nat 0 show Nobody\nat 0 window_focus off\n", false), "");
    frames(2);
    EXPECT_TRUE(engine.log().contains("nothing named 'Nobody' to show"));
    EXPECT_TRUE(engine.log().contains("no window, no screenshot 'a.png'"));
    EXPECT_TRUE(engine.log().contains("no player yet"));
    EXPECT_TRUE(engine.log().contains("no usable button named 'Nobody'"));
    EXPECT_TRUE(engine.log().contains("no window to leave or come back to"));
}

TEST_F(Script, ScriptedClicksReachTheUiLikeRealOnes) {
    // The button covers x 540 to 740 and y 310 to 410, so the click at 640 360 hits it and the one
    // at 10 10 misses.
    scene.find("Go")->get<ui::Button>()->size = {200.0f, 100.0f};  // centred on the 1280 x 720 screen
    ASSERT_EQ(load("at 0.1 click 0 640 360\nat 0.3 click 0 10 10\n"), "");
    seconds(0.2);
    EXPECT_EQ(presses, 1);
    seconds(0.2);
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace fm::app
