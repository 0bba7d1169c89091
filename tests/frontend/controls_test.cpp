// The controls a player can set: what a press becomes under the bindings, what the store keeps
// and what a bad store gives, and the controls screen of the real settings panel taking keys
// and controller buttons, conflicts included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/frontend/settings_panel.hpp"
#include "engine/data_folder.hpp"
#include "engine/fixture.hpp"
#include "engine/preferences.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_actions.hpp"
#include "frontend/bound_text.hpp"
#include "frontend/control_bindings.hpp"
#include "frontend/controls_manager.hpp"
#include "frontend/performance_manager.hpp"

namespace fm::test {
namespace {

// Looks an action's index up by its id, so the tests do not depend on the order of the list.
// ADD_FAILURE marks the test as failed but lets it run on, with the first action in place of the
// missing one.
std::size_t action(std::string_view id) {
    const auto& actions = control_actions();
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i].id == id) return i;
    ADD_FAILURE() << "no action " << id;
    return 0;
}

TEST(ControlBindings, PressesBecomeTheGameKeysOfTheirActions) {
    // The game listens to fixed keys, and the bindings turn what is pressed into those. A moved
    // action leaves its old key silent: with the mandibles on G, G gives F and F gives nothing. An
    // arrow given to walking forward gives W alone and no longer itself.
    ControlBindings moved;
    moved.set_key(action("mandibles"), Key::g);  // F's action now on G
    moved.set_key(action("walk_forward"), Key::up);
    moved.set_pad(action("eat"), PadButton::dpad_down);
    moved.set_key(action("speed_8x"), Key::z);
    moved.set_pad(action("pause"), PadButton::guide);
    const struct {
        const char* what;
        // The rows bind this reference to temporaries. Brace initialisation of an aggregate keeps
        // them alive as long as the array; with a constructor in the struct they would be gone
        // before the loop runs.
        const ControlBindings& bindings;
        Key pressed;
        std::vector<Key> game;
    } keys[] = {
        {"a default key is itself", ControlBindings{}, Key::f, {Key::f}},
        {"a key no action uses is itself", ControlBindings{}, Key::digit7, {Key::digit7}},
        {"3 runs the game at 4x", ControlBindings{}, Key::digit3, {Key::digit3}},
        {"a key given to a speed runs that speed", moved, Key::z, {Key::digit4}},
        {"the digit of a moved speed presses nothing", moved, Key::digit4, {}},
        {"a bound key presses its action's game key", moved, Key::g, {Key::f}},
        {"the game key of a moved action presses nothing", moved, Key::f, {}},
        {"an arrow bound to an action walks as that action only", moved, Key::up, {Key::w}},
        {"the old key of walking forward presses nothing", moved, Key::w, {}},
    };
    for (const auto& c : keys) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.bindings.game_keys_of(c.pressed), c.game);
    }
    // Buttons become keys as well. The pause has no button by default, so the guide button gives 0
    // only in the moved set, and Y falls silent there because eating went to the pad's down arrow.
    const struct {
        const char* what;
        const ControlBindings& bindings;
        PadButton pressed;
        std::vector<Key> game;
    } pads[] = {
        {"X is the mandibles", ControlBindings{}, PadButton::x, {Key::f}},
        {"RT confirms", ControlBindings{}, PadButton::right_trigger, {Key::enter}},
        {"the pad's arrows are the arrow keys", ControlBindings{}, PadButton::dpad_left, {Key::left}},
        {"an unbound button presses nothing", ControlBindings{}, PadButton::guide, {}},
        {"a pad arrow bound to an action is that action", moved, PadButton::dpad_down, {Key::e}},
        {"a button given to the pause pauses", moved, PadButton::guide, {Key::digit0}},
        {"the moved action's old button presses nothing", moved, PadButton::y, {}},
    };
    for (const auto& c : pads) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.bindings.game_keys_of(c.pressed), c.game);
    }
}

TEST(ControlBindings, EveryActionHasItsOwnKeyAndButtonByDefault) {
    const ControlBindings defaults;
    for (std::size_t i = 0; i < control_actions().size(); ++i) {
        SCOPED_TRACE(control_actions()[i].label);
        EXPECT_FALSE(defaults.key_conflict(i, defaults.key(i)));
        // The action's own index goes in with its key, so that only a clash with another action
        // counts. An action may have no button, which is why pad() is tested before it is
        // dereferenced.
        if (defaults.pad(i)) {
            EXPECT_FALSE(defaults.pad_conflict(i, *defaults.pad(i)));
        }
    }
}

// Members are built in the order they stand here, and each needs the ones before it: the data
// folder takes the log, the preferences take both. The root is set in SetUp, before a test body
// can save anything.
struct ControlsStore : ::testing::Test {
    TempFolder folder;
    Log log = quiet_log();
    DataFolder data{log};
    Preferences prefs{data, log};
    void SetUp() override { data.set_root(folder.path); }
};

TEST_F(ControlsStore, KeepsTheBindingsAndRefusesOnesNamingNothing) {
    ControlBindings b;
    b.set_key(action("eat"), Key::q);
    b.set_pad(action("eat"), PadButton::guide);
    b.save(prefs);
    // The store is loaded again before the bindings are read back, so the values have to survive a
    // save and a load of the preferences.
    prefs.load();
    ControlBindings read;
    read.load(prefs, &log);
    EXPECT_EQ(read.key(action("eat")), Key::q);
    EXPECT_EQ(read.pad(action("eat")), PadButton::guide);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(prefs.has_key("control_key_mandibles")) << "a default is not stored";

    // Numbers that name no key or button. Each must leave its action at the default and write one
    // line with the store's key, the value and what is kept instead.
    const struct {
        const char* key;
        int value;
        const char* line;
    } bad[] = {
        {"control_key_camera", 999, "controls: control_key_camera = 999 names no key; Camera keeps C"},
        {"control_key_fly", -1, "controls: control_key_fly = -1 names no key; Fly and climb keeps Space"},
        {"control_pad_interact", 40, "controls: control_pad_interact = 40 names no controller button; Interact keeps B"},
    };
    for (const auto& c : bad) prefs.set_int(c.key, c.value);
    read.load(prefs, &log);
    EXPECT_EQ(read.key(action("camera")), Key::c);
    EXPECT_EQ(read.key(action("fly")), Key::space);
    EXPECT_EQ(read.pad(action("interact")), PadButton::b);
    EXPECT_EQ(read.key(action("eat")), Key::q);  // the good ones stay
    for (const auto& c : bad) EXPECT_TRUE(log.contains(c.line)) << c.line;

    // E is the default for eating, so saving has to remove the entry written above and not merely
    // skip it, or the old Q would come back at the next load. The button is still the guide button
    // and stays stored.
    b.set_key(action("eat"), Key::e);
    b.save(prefs);
    EXPECT_FALSE(prefs.has_key("control_key_eat")) << "back to its default, it leaves the store";
    EXPECT_TRUE(prefs.has_key("control_pad_eat"));
}

// The settings panel of the main menu, with its controls screen, over a data folder.
struct ControlsScreen : ::testing::Test {
    // The folder stands before the engine and so outlives it. A test can call start() again to
    // play a restart, where the new engine knows only what the old one left in the folder.
    TempFolder folder;
    std::optional<Engine> engine;
    Controls_manager* controls = nullptr;

    // The interface scale belongs to the whole program: the next test starts from 100 %.
    void TearDown() override { ui::Canvas::interface_scale = 1.0f; }

    // On a second call emplace destroys the running engine before it builds the next one. Pointers
    // into the old scene are dead then, so the manager is looked up anew.
    void start() {
        EngineConfig c;
        c.log_to_stderr = false;
        c.data_dir = folder.path;
        engine.emplace(c);
        SceneObject& canvas = engine->scene().create("Canvas");
        canvas.add<ui::Canvas>();
        content::build_settings_panel(canvas, {});
        engine->step(Time::headless_frame);
        controls = engine->scene().find_component<Controls_manager>();
        ASSERT_NE(controls, nullptr);
    }
    void press(const std::string& name) { ASSERT_TRUE(ui::press(engine->scene(), name)) << name; }
    // A missing label gives a text with its name instead of a null access, so the failing
    // comparison shows which one was not found. Tests also read labels right after start(), before
    // the controls screen is opened.
    std::string text(const std::string& name) {
        SceneObject* o = engine->scene().find(name, true);
        return o && o->get<ui::Text>() ? o->get<ui::Text>()->text : "(no text " + name + ")";
    }
    // Hands a single press straight to the manager in a fresh input state, so no frame has to run
    // and no earlier press is still held.
    void key(Key k) {
        InputState in;
        in.report_pressed(k);
        controls->capture(in);
    }
    void pad(PadButton b) {
        InputState in;
        in.set_pad_button(b, true);
        controls->capture(in);
    }
};

TEST_F(ControlsScreen, TakesAKeyOrButtonKeepsItAndRefusesOneInUse) {
    start();
    press("Controls Button");
    EXPECT_TRUE(controls->shown());
    EXPECT_EQ(text("Controls mandibles Key Label"), "F");
    EXPECT_EQ(text("Controls walk_forward Pad Label"), "Left stick");

    press("Controls mandibles Key");
    EXPECT_TRUE(controls->listening());
    // A refused key keeps the row listening, so the player can try another at once; a key that is
    // taken ends the wait.
    key(Key::e);  // Eat's
    EXPECT_TRUE(controls->listening());
    EXPECT_EQ(text("Controls Status"), "E is already Eat: press another key, or change Eat first");
    key(Key::f12);
    EXPECT_EQ(text("Controls Status"), "F12 takes a screenshot: press another key");
    key(Key::g);
    EXPECT_FALSE(controls->listening());
    EXPECT_EQ(text("Controls mandibles Key Label"), "G");

    press("Controls camera Pad");
    pad(PadButton::x);  // the mandibles'
    EXPECT_TRUE(controls->listening());
    pad(PadButton::guide);
    EXPECT_EQ(text("Controls camera Pad Label"), "Guide");

    // Escape, and a controller button while a key is awaited, change nothing.
    press("Controls eat Key");
    key(Key::escape);
    press("Controls eat Key");
    // Escape ended the first wait, so the row was pressed again. A controller button cannot serve
    // as a key: it ends this second wait and leaves E in place.
    pad(PadButton::a);
    EXPECT_FALSE(controls->listening());
    EXPECT_EQ(text("Controls eat Key Label"), "E");

    // A stick's row has no button to choose.
    EXPECT_FALSE(ui::press(engine->scene(), "Controls walk_left Pad"));
    EXPECT_FALSE(controls->listening());

    // A restart reads what was chosen.
    start();
    EXPECT_EQ(text("Controls mandibles Key Label"), "G");
    EXPECT_EQ(text("Controls camera Pad Label"), "Guide");
    EXPECT_FALSE(engine->log().contains("names no"));

    press("Controls Button");
    press("Controls Defaults Button");
    EXPECT_EQ(text("Controls mandibles Key Label"), "F");
    EXPECT_TRUE(controls->bindings().is_default());
    // Going back to the defaults also clears the store, or G would return at the next start.
    EXPECT_FALSE(engine->preferences().has_key("control_key_mandibles"));
    press("Controls Back Button");
    EXPECT_FALSE(controls->shown());
}

TEST_F(ControlsScreen, ThePauseAndTheSpeedsAreControlsAsTheOthersAre) {
    start();
    press("Controls Button");
    EXPECT_EQ(text("Controls speed_4x Key Label"), "3");
    // None marks a row that can take a button but has none, unlike a walking row, which shows the
    // stick and cannot be pressed.
    EXPECT_EQ(text("Controls pause Pad Label"), "None");

    press("Controls mandibles Key");
    key(Key::digit1);
    EXPECT_EQ(text("Controls Status"), "1 is already Speed 1x: press another key, or change Speed 1x first");
    key(Key::escape);

    press("Controls pause Pad");
    EXPECT_TRUE(controls->listening()) << "a speed's row takes a button though it has none";
    pad(PadButton::x);
    EXPECT_EQ(text("Controls Status"), "X is already Mandibles: press another button, or change Mandibles first");
    pad(PadButton::guide);
    EXPECT_EQ(text("Controls pause Pad Label"), "Guide");
    press("Controls speed_8x Pad");
    // The pause took this button a moment ago, so conflicts are sought among the present bindings
    // and not the defaults.
    pad(PadButton::guide);
    EXPECT_EQ(text("Controls Status"), "Guide is already Pause or go on: press another button, or change Pause or go on first");
    key(Key::escape);

    press("Controls speed_8x Key");
    key(Key::z);
    start();
    EXPECT_EQ(text("Controls speed_8x Key Label"), "Z");
    EXPECT_EQ(text("Controls pause Pad Label"), "Guide");
    EXPECT_EQ(controls->bindings().game_keys_of(Key::z), std::vector<Key>{Key::digit4});

    press("Controls Button");
    press("Controls Defaults Button");
    EXPECT_EQ(text("Controls pause Pad Label"), "None");
    EXPECT_FALSE(engine->preferences().has_key("control_pad_pause")) << "no button is the default, and is not stored";
}

TEST_F(ControlsScreen, ShowsAConflictAnEditedStoreMade) {
    start();
    // The screen refuses a key in use, so the clash is written straight into the store. The first
    // engine serves to write and the second to read; both rows are marked, and neither action
    // loses the key.
    engine->preferences().set_int("control_key_eat", static_cast<int>(Key::f));
    engine->preferences().set_int("control_key_camera", 500);
    start();
    EXPECT_EQ(text("Controls eat Key Label"), "F (also Mandibles)");
    EXPECT_EQ(text("Controls mandibles Key Label"), "F (also Eat)");
    EXPECT_EQ(text("Controls camera Key Label"), "C");
    EXPECT_TRUE(engine->log().contains("controls: control_key_camera = 500 names no key; Camera keeps C"));
}

TEST_F(ControlsScreen, InterfaceScaleIsAppliedAndFittedToItsRange) {
    const struct {
        int stored;
        float scale;
    } cases[] = {{75, 0.75f}, {150, 1.5f}, {200, 2.0f}, {10, 0.75f}, {900, 2.0f}};
    // The store holds a percentage, fitted to 75 to 200: 10 gives 0.75 and 900 gives 2. The first
    // start() makes an engine to write the value with, the second applies it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        start();
        engine->preferences().set_int(graphics_keys::interface_scale, c.stored);
        start();
        EXPECT_FLOAT_EQ(ui::Canvas::interface_scale, c.scale);
    }
    ui::Slider* slider = engine->scene().find("Interface Scale Slider")->get<ui::Slider>();
    // The last case left the scale at 2. The slider counts in percent as the store does, and
    // moving it alone changes nothing yet.
    ASSERT_TRUE(ui::set_value(*slider, 125.0f));
    EXPECT_FLOAT_EQ(ui::Canvas::interface_scale, 2.0f);  // not before Apply
    press("Settings Apply Button");
    EXPECT_FLOAT_EQ(ui::Canvas::interface_scale, 1.25f);
    EXPECT_EQ(engine->preferences().get_int(graphics_keys::interface_scale), 125);
    // A canvas follows it.
    ui::Canvas canvas;
    // The canvas is empty and the screen has the reference size, so the interface scale is all
    // that is left: 1 * 1.25.
    EXPECT_FLOAT_EQ(canvas.scale({1280.0f, 720.0f}), 1.25f);
}

}  // namespace
}  // namespace fm::test

namespace fm::test {
namespace {

// A place holder is replaced only when it is whole and names a known action. An unknown id, a
// missing id or a missing closing brace leaves the text as written. An action without a button
// shows None or, for walking, the stick.
TEST(BoundText, NamesEachActionsKeyAndButtonAsBound) {
    ControlBindings moved;
    moved.set_key(action("mandibles"), Key::g);
    moved.set_pad(action("fly"), PadButton::guide);
    const struct {
        const char* pattern;
        const ControlBindings& bindings;
        const char* shown;
    } cases[] = {
        {"{key:mandibles} bites, {pad:fly} picks", ControlBindings{}, "F bites, A picks"},
        {"{key:mandibles} bites, {pad:fly} picks", moved, "G bites, Guide picks"},
        {"{key:walk_forward} and {pad:walk_forward}", moved, "W and Left stick"},
        {"{pad:speed_1x} for 1x", ControlBindings{}, "None for 1x"},
        {"{key:nothing} and {pad} stay, {key:fly", ControlBindings{}, "{key:nothing} and {pad} stay, {key:fly"},
        {"no place holder", ControlBindings{}, "no place holder"},
    };
    for (const auto& c : cases) EXPECT_EQ(with_bindings(c.pattern, c.bindings), c.shown) << c.pattern;
}

}  // namespace
}  // namespace fm::test
