/*
 * Plays scripted mouse, touch, keyboard and controller input into a canvas and checks which widget
 * responds. Timed events are queued on the script first; until then steps the engine to a moment,
 * and the pipeline's router turns the pointer's state into presses, drags and focus. Typing and
 * controller buttons skip the queue and go straight to the router, which acts on the widget in
 * focus. Times within a test must therefore be read in order, since pointer position, held buttons
 * and focus carry over from one step to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../engine/fixture.hpp"
#include "app/input_pipeline.hpp"
#include "content/menu/keyboard_panel.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/line_chart.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/touch_controls.hpp"

namespace fm::app {
namespace {

// A 1280 x 720 canvas with one widget of each kind, each 200 x 50 at a known place.
struct Routing : test::EngineFixture, ::testing::Test {
    InputPipeline input{engine};
    // Refers into input, so it has to be declared after it.
    ScriptedInput& script = input.script;
    SceneObject& canvas = scene.create("Canvas");
    int presses = 0;

    Routing() {
        canvas.add<ui::Canvas>();
        engine.input().set_source(&input);
    }
    // The engine outlives the members, so it must let go of input before input is destroyed.
    ~Routing() override { engine.input().set_source(nullptr); }

    // A zero anchor and pivot make offset the widget's bottom left corner in canvas units. With
    // the default size, {100, 100} covers x 100 to 300 and y 100 to 150, which is where the
    // pointer positions in the tests come from.
    template <class T>
    T& place(const char* name, Vec2 bottom_left, Vec2 size = {200.0f, 50.0f}) {
        T& w = scene.create(name, &canvas).add<T>();
        w.anchor = w.pivot = Vec2{0.0f};
        w.offset = bottom_left;
        w.size = size;
        return w;
    }
    ui::Button& button(Vec2 at) {
        ui::Button& b = place<ui::Button>("Button", at);
        b.on_click.add_listener([this] { ++presses; });
        return b;
    }
    // Runs the frame whose time reaches t.
    void until(double t) { seconds(t - engine.time().time()); }
};

TEST_F(Routing, APressNeedsDownAndUpOnTheSameUsableButton) {
    button({100, 100});
    // Its listener raises the same counter, so a press that got through the switched-off button
    // would show in presses.
    ui::Button& off = button({100, 300});
    off.interactable = false;
    script.click(0.1, 0, {200, 125});  // on the button
    script.mouse_move(0.3, {200, 125});
    script.mouse_down(0.3, 0);
    script.mouse_move(0.4, {600, 600});  // dragged off before letting go
    script.mouse_up(0.4, 0);
    script.click(0.6, 0, {200, 325});    // switched off
    script.click(0.8, 0, {900, 600});    // nothing there
    until(0.1);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(engine.input().pointer_over_ui());
    until(0.5);
    EXPECT_EQ(presses, 1);
    until(0.6);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(engine.input().pointer_over_ui()) << "a switched-off button still stops the click";
    until(0.8);
    EXPECT_FALSE(engine.input().pointer_over_ui());
}

TEST_F(Routing, ARepeatingButtonClicksInEveryFrameItIsHeldAndNotOnRelease) {
    button({100, 100}).repeats_while_held = true;
    script.mouse_move(0.1, {200, 125});
    script.mouse_down(0.1, 0);
    script.mouse_up(0.6, 0);
    until(0.1);
    EXPECT_EQ(presses, 1) << "at once when pressed";
    until(0.5);
    // One press when the button goes down at 0.1, then one for each frame up to 0.5. lround is
    // needed because the division can land just under a whole number, which a plain cast would cut
    // down by one.
    EXPECT_EQ(presses, 1 + static_cast<int>(std::lround(0.4 / Time::headless_frame))) << "once a frame while held";
    until(0.7);
    const int released = presses;
    until(0.9);
    EXPECT_EQ(presses, released) << "letting go is no further click";
    // Slid off the button it stops, and goes on when the pointer comes back.
    script.mouse_down(1.0, 0);
    script.mouse_move(1.1, {600, 600});
    script.mouse_move(1.3, {200, 125});
    script.mouse_up(1.5, 0);
    until(1.15);
    const int off = presses;
    EXPECT_GT(off, released);
    until(1.25);
    EXPECT_EQ(presses, off);
    until(1.4);
    EXPECT_GT(presses, off);
}

TEST_F(Routing, ATapPressesAButton) {
    button({100, 100});
    script.tap(0.1, {150, 120});
    seconds(0.3);
    EXPECT_EQ(presses, 1);
}

TEST_F(Routing, SlidersFollowTheHeldPointer) {
    ui::Slider& s = place<ui::Slider>("Slider", {100, 100});
    s.set_range(0, 10);
    float last_seen = -1;
    s.on_value_changed.add_listener([&](float v) { last_seen = v; });
    script.mouse_move(0.1, {150, 125});
    script.mouse_down(0.1, 0);
    until(0.1);
    // The pointer is 50 into a width of 200, a quarter of the way, and a quarter of 0 to 10 is
    // 2.5.
    EXPECT_FLOAT_EQ(s.value(), 2.5f);
    script.mouse_move(0.2, {400, 125});  // past the end: clamped
    until(0.2);
    EXPECT_FLOAT_EQ(s.value(), 10.0f);
    EXPECT_FLOAT_EQ(last_seen, 10.0f);
    script.mouse_up(0.3, 0);
    script.mouse_move(0.4, {100, 125});
    until(0.4);
    EXPECT_FLOAT_EQ(s.value(), 10.0f) << "a released slider stays";
}

TEST_F(Routing, AChartsReadoutGoesWhereItIsTappedAndTheControllerMovesIt) {
    ui::LineChart& chart = place<ui::LineChart>("Chart", {100, 100}, {400, 200});
    button({100, 400});
    script.tap(0.1, {200, 150});
    seconds(0.3);
    ASSERT_TRUE(chart.picked);
    // The readout is a fraction of the chart's width: (200 - 100) / 400 = 0.25. A drag beyond the
    // right edge is held at 1.
    EXPECT_FLOAT_EQ(*chart.picked, 0.25f);
    script.mouse_move(0.4, {300, 150});
    script.mouse_down(0.4, 0);
    script.mouse_move(0.5, {900, 150});  // dragged past its right edge
    script.mouse_up(0.6, 0);
    until(0.6);
    EXPECT_FLOAT_EQ(*chart.picked, 1.0f);

    // The keys and the controller reach it as they reach the button above it.
    UiRouter& router = input.router;
    ASSERT_TRUE(router.move_focus(scene, 1));
    ASSERT_TRUE(router.move_focus(scene, 1));
    ASSERT_EQ(router.keyboard_focus(), &chart);
    EXPECT_TRUE(router.nudge_focus(-1));
    // The drag left the readout at 1, so one nudge to the left takes off exactly one step.
    EXPECT_FLOAT_EQ(*chart.picked, 1.0f - ui::LineChart::pick_step);
}

TEST_F(Routing, ADropdownOpensBelowItselfAndTakesAChoice) {
    ui::Dropdown& d = place<ui::Dropdown>("Quality", {100, 400});
    d.add_options({"Low", "Medium", "High"});
    script.click(0.1, 0, {150, 420});
    until(0.1);
    ASSERT_EQ(input.router.open_dropdown(), &d);
    // Choices are stacked downwards from the dropdown's bottom edge at 400. The third, index 2,
    // has its lower edge three rows of 50 below that: 400 - 150 = 250.
    const ui::Rect high = UiRouter::dropdown_item_rect(d, 2, {1280, 720});
    EXPECT_FLOAT_EQ(high.position.y, 250.0f);
    script.click(0.2, 0, high.position + Vec2{10, 10});
    until(0.2);
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(input.router.open_dropdown(), nullptr);
    // The click landed on the open list, outside the dropdown's own rectangle. It still counts as
    // on the interface in the frame that closes the list, so the scene behind does not get it.
    EXPECT_TRUE(engine.input().pointer_over_ui());
}

TEST_F(Routing, AnInputFieldTakesTheKeyboardUntilEnter) {
    ui::InputField& f = place<ui::InputField>("Name", {100, 100});
    f.set_text_without_notify("Myrmic");
    std::string submitted;
    f.on_end_edit.add_listener([&](std::string t) { submitted = t; });
    EXPECT_FALSE(input.router.text_input("x")) << "nothing is focused yet";
    script.click(0.1, 0, {150, 120});
    until(0.1);
    ASSERT_TRUE(input.router.editing());
    // The text becomes Myrmicaé. In UTF-8 the é is two bytes, and erasing only one would leave a
    // broken character behind.
    input.router.text_input("aé");
    input.router.key_input(Key::backspace);  // takes the whole two-byte letter
    EXPECT_EQ(f.text(), "Myrmica");
    input.router.key_input(Key::enter);
    EXPECT_EQ(submitted, "Myrmica");
    EXPECT_FALSE(input.router.editing());
}

// A controller alone gives a name: the field taken through the focus keys turns its last letter
// with the pad, adds and erases letters, and A finishes as Enter does.
TEST_F(Routing, AControllerTypesANameALetterAtATime) {
    ui::InputField& f = place<ui::InputField>("Name", {100, 100});
    std::string submitted;
    f.on_submit.add_listener([&](std::string t) { submitted = t; });
    EXPECT_FALSE(input.router.pad_input(PadButton::dpad_up)) << "nothing is focused yet";
    // Focus alone is not editing: move_focus picks the field and activate_focus then opens it for
    // the pad.
    ASSERT_TRUE(input.router.move_focus(scene, 1));
    ASSERT_TRUE(input.router.activate_focus(scene));
    EXPECT_TRUE(input.router.pad_editing());
    // Each row is a button and the whole text after it. Up on the empty field starts at A, and
    // down from A wraps round to the underscore. Right appends a new A, left erases the last
    // letter. X changes nothing, yet pad_input must still return true for it while the field is
    // being edited.
    const struct {
        PadButton press;
        const char* text;
    } steps[] = {
        {PadButton::dpad_up, "A"},    {PadButton::dpad_up, "B"},    {PadButton::dpad_down, "A"},
        {PadButton::dpad_down, "_"},  // turns round
        {PadButton::dpad_up, "A"},    {PadButton::dpad_right, "AA"}, {PadButton::dpad_down, "A_"},
        {PadButton::dpad_down, "A-"}, {PadButton::dpad_left, "A"},   {PadButton::x, "A"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(pad_button_name(s.press));
        EXPECT_TRUE(input.router.pad_input(s.press));
        EXPECT_EQ(f.text(), s.text);
    }
    f.set_text("Myrmé");
    input.router.pad_input(PadButton::dpad_up);
    EXPECT_EQ(f.text(), "MyrmA") << "a letter outside the wheel, two bytes, turns into its first";
    input.router.pad_input(PadButton::a);
    EXPECT_EQ(submitted, "MyrmA");
    EXPECT_FALSE(input.router.editing());

    // Opens the field a second time and adds a letter, so that leaving with B has a changed text
    // it could wrongly submit.
    input.router.activate_focus(scene);
    input.router.pad_input(PadButton::dpad_right);
    input.router.pad_input(PadButton::b);
    EXPECT_FALSE(input.router.editing()) << "B leaves the field";
    EXPECT_EQ(submitted, "MyrmA") << "without submitting";
}

// A touch-only player types a name on the on-screen keyboard that a finger on the field brings up
// (a mouse comes with a keyboard of its own). Its keys leave the field in focus; Done, or a tap
// anywhere else, puts it away.
TEST_F(Routing, AFingerOnATextFieldBringsUpTheOnScreenKeyboard) {
    ui::InputField& f = place<ui::InputField>("Name", {100, 100});
    content::build_keyboard_panel(canvas);
    const SceneObject& board = *scene.find("On-screen Keyboard", true);
    double t = 0.0;
    // t grows before each tap and is shared by all of them, so each tap is queued later than the
    // one before.
    const auto tap = [&](Vec2 at) {
        t += 0.1;
        script.tap(t, at);
        until(t);
        frames(1);  // a finger lifts in the frame after it touched
    };
    const auto key = [&](const char* name) {
        const ui::Rect r = scene.find(name, true)->get<ui::Button>()->screen_rect({1280.0f, 720.0f});
        tap(r.position + r.size * 0.5f);
    };
    const Vec2 field{150, 120}, elsewhere{300, 600};
    t += 0.1;
    script.click(t, 0, field);
    until(t);
    ASSERT_TRUE(input.router.editing());
    EXPECT_FALSE(board.active_self()) << "not for the mouse";

    // Ends the editing the mouse began, so the next tap enters the field afresh, this time by
    // finger.
    tap(elsewhere);
    tap(field);
    ASSERT_TRUE(board.active_self());
    // The text runs A, An, Ant, then An after Backspace. Shift lifts only the next letter, so the
    // two Z keys give Z and z, and the space and 2 follow.
    for (const char* k : {"Key A", "Key N", "Key T", "Key Backspace", "Key Shift", "Key Z", "Key Z", "Key Space", "Key 2"}) key(k);
    EXPECT_EQ(f.text(), "AnZz 2") << "a capital first, then small letters unless Shift is pressed";
    EXPECT_TRUE(input.router.editing()) << "the keys leave the field in focus";
    key("Key Done");
    EXPECT_FALSE(board.active_self());

    tap(field);
    ASSERT_TRUE(board.active_self());
    tap(elsewhere);
    EXPECT_FALSE(board.active_self());
    EXPECT_FALSE(input.router.editing());
}

TEST_F(Routing, TheTouchControlsFeedJoystickAndTouchpad) {
    place<ui::Joystick>("Joystick", {0, 0}, {200, 200});
    place<ui::Touchpad>("Touchpad", {600, 0}, {400, 200});
    // The drag lasts from 0.1 to 0.6, so 0.35 is halfway, with the finger moved to the right only,
    // and 0.75 is after it has lifted.
    script.drag(0.1, {100, 100}, {300, 100}, 0.5);  // from the stick's centre to beyond its rim
    until(0.35);
    EXPECT_GT(engine.input().joystick().x, 0.3f);
    EXPECT_NEAR(engine.input().joystick().y, 0.0f, 1e-4f);
    until(0.75);
    EXPECT_EQ(engine.input().joystick(), Vec2(0.0f)) << "let go: back to rest";

    // Both ends lie inside the touchpad, which spans x 600 to 1000. The stroke lasts until 1.3, so
    // 1.15 reads it while moving and 1.6 after release.
    script.drag(1.0, {700, 100}, {650, 100}, 0.3);  // a stroke to the left
    until(1.15);
    EXPECT_LT(engine.input().touchpad(), 0.0f);
    EXPECT_TRUE(engine.input().pointer_over_ui());
    until(1.6);
    EXPECT_EQ(engine.input().touchpad(), 0.0f);
}

}  // namespace
}  // namespace fm::app
