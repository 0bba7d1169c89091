/*
 * Tests the per-frame input state first with a hand-written source and then with ScriptedInput. In
 * the first half a test stores a closure in FrameSource, each call of frame() makes Input poll it
 * once, and the test reads levels, edges, axes and touches from the state. In the second half
 * events are scheduled by calls or loaded from text, and a whole engine is stepped until their
 * effect shows. A state reference stays the same object from frame to frame, so edges have to be
 * read before the next step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/scripted_input.hpp"
#include "fixture.hpp"

namespace fm {
namespace {

// Reports whatever the test says, frame by frame.
struct FrameSource : InputSource {
    // May be left empty: the source is then still polled but reports nothing.
    std::function<void(InputState&, int)> report;
    // Counts the polls so far. The closure gets it as the frame number, starting at 0, and frame()
    // derives the time from it.
    int frame = 0;
    void poll(InputState& state, double) override {
        if (report) report(state, frame);
        ++frame;
    }
};

struct InputModel : ::testing::Test {
    Input input;
    FrameSource source;
    void SetUp() override { input.set_source(&source); }
    // Runs one input frame at 60 per second and returns the live state. Tests that keep the
    // reference see it change with the next call.
    const InputState& frame() {
        input.begin_frame(source.frame / 60.0);
        return input.state();
    }
};

TEST_F(InputModel, EdgesLastExactlyOneFrame) {
    // Held for frames 0-2 by a source that reports levels, as a window polling the keyboard does.
    source.report = [](InputState& s, int f) {
        // Reports the level in each frame, so repeating "held" in frames 1 and 2 must not count as
        // a new press.
        s.set_key(Key::f, f < 3);
        s.set_mouse_button(1, f < 3);
        s.set_key(Key::space, f < 3);
        s.set_pad_button(PadButton::x, f < 3);
        // Goes only into the list of pressed keys. The list checked below holds g alone, so keys
        // reported with set_key do not appear in it.
        if (f == 0) s.report_pressed(Key::g);
    };
    struct Seen {
        bool held, down, up;
    };
    // Frame 3 is the first one reported as not held and carries the release edge; frame 4 reports
    // the same level and has no edge.
    const std::vector<Seen> expected{{true, true, false}, {true, false, false}, {true, false, false}, {false, false, true}, {false, false, false}};
    for (std::size_t f = 0; f < expected.size(); ++f) {
        const InputState& s = frame();
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(s.key(Key::f), expected[f].held);
        EXPECT_EQ(s.key_down(Key::f), expected[f].down);
        EXPECT_EQ(s.key_up(Key::f), expected[f].up);
        EXPECT_EQ(s.mouse_button(1), expected[f].held);
        EXPECT_EQ(s.mouse_button_down(1), expected[f].down);
        EXPECT_EQ(s.mouse_button_up(1), expected[f].up);
        EXPECT_EQ(s.button("Jump"), expected[f].held);
        EXPECT_EQ(s.button_down("Jump"), expected[f].down);
        EXPECT_EQ(s.button_up("Jump"), expected[f].up);
        EXPECT_EQ(s.pad_button_down(PadButton::x), expected[f].down);
        EXPECT_EQ(s.keys_pressed(), expected[f].down ? std::vector<Key>{Key::g} : std::vector<Key>{});
    }
}

TEST_F(InputModel, PressAndReleaseWithinOneFrameGivesBothEdges) {
    source.report = [](InputState& s, int f) {
        // Later frames report nothing at all, so the edges have to be cleared by the start of a
        // frame and not by the source.
        if (f != 0) return;
        s.set_key(Key::space, true);
        s.set_key(Key::space, false);
        s.set_mouse_button(0, true);
        s.set_mouse_button(0, false);
    };
    const InputState& s = frame();
    // The level is already back to up, so code that reads only key() would miss the tap; the two
    // edges keep it.
    EXPECT_TRUE(s.key_down(Key::space) && s.key_up(Key::space) && !s.key(Key::space));
    EXPECT_TRUE(s.mouse_button_down(0) && s.mouse_button_up(0) && !s.mouse_button(0));
    EXPECT_TRUE(s.button_down("Jump") && s.button_up("Jump") && !s.button("Jump"));
    frame();
    EXPECT_FALSE(s.key_down(Key::space) || s.key_up(Key::space) || s.button_down("Jump") || s.mouse_button_up(0));
}

TEST_F(InputModel, JumpFollowsSpaceAndTheSourcesOwnButton) {
    // Space held from frame 0, a gamepad button from frame 1; both released by frame 3.
    source.report = [](InputState& s, int f) {
        // Frame 0 has space alone, frame 1 both, frame 2 the source's button alone and frame 3
        // neither. The edges come from the combined level, so handing over from one to the other
        // is neither a release nor a press.
        s.set_key(Key::space, f < 2);
        s.set_button(InputButton::jump, f >= 1 && f < 3);
    };
    EXPECT_TRUE(frame().button_down("Jump"));
    EXPECT_FALSE(frame().button_down("Jump")) << "a second source of the same button is not a new press";
    const InputState& s = frame();
    EXPECT_TRUE(s.button("Jump") && !s.button_up("Jump")) << "still held by the other";
    EXPECT_TRUE(frame().button_up("Jump"));
}

TEST_F(InputModel, KeyboardAxes) {
    struct Case {
        std::vector<Key> keys;
        // The first value is what the source sets on the axis itself, as a stick would; the other
        // two are the expected results once the keys are added.
        float direct_vertical, vertical, horizontal;
    };
    const std::vector<Case> cases{
        {{}, 0, 0, 0},
        {{Key::w}, 0, 1, 0},
        {{Key::s}, 0, -1, 0},
        {{Key::up}, 0, 1, 0},
        {{Key::down, Key::s}, 0, -1, 0},
        {{Key::w, Key::up}, 0, 1, 0},  // two keys for one direction are still a full axis
        {{Key::w, Key::s}, 0, 0, 0},
        {{Key::a}, 0, 0, -1},
        {{Key::right}, 0, 0, 1},
        {{Key::a, Key::d, Key::w}, 0, 1, 0},
        {{}, -0.3f, -0.3f, 0},  // a gamepad stick alone
        {{Key::w}, 0.5f, 1, 0},  // stick and key together stay within -1..1
    };
    for (const Case& c : cases) {
        source.report = [&](InputState& s, int) {
            // The state lives on through the whole table and a key stays held until it is reported
            // up, so the keys of the previous case are released first.
            for (std::size_t k = 0; k < key_count; ++k) s.set_key(static_cast<Key>(k), false);
            for (Key k : c.keys) s.set_key(k, true);
            s.set_axis(Axis::vertical, c.direct_vertical);
        };
        const InputState& s = frame();
        SCOPED_TRACE(c.keys.empty() ? std::string("no keys") : std::string(key_name(c.keys[0])));
        // Keys and stick are added and then limited: w gives 1, the stick 0.5, and the sum of 1.5
        // reads as 1. Opposite keys cancel to 0.
        EXPECT_FLOAT_EQ(s.axis("Vertical"), c.vertical);
        EXPECT_FLOAT_EQ(s.axis("Horizontal"), c.horizontal);
        // The lookup by enum through Input must agree with the lookup by name on the state.
        EXPECT_FLOAT_EQ(input.axis(Axis::vertical), c.vertical);
    }
}

TEST_F(InputModel, MouseMovementAndWheel) {
    source.report = [](InputState& s, int f) {
        if (f == 0) s.set_mouse_position({500, 300});  // the first position places the pointer
        if (f == 1) s.set_mouse_position({520, 290});
        if (f == 1) s.add_mouse_wheel(1.0f);
        if (f == 1) s.set_axis(Axis::mouse_x, 0.5f);  // a stick turning the camera adds up
    };
    const InputState& s = frame();
    EXPECT_EQ(s.mouse_position(), Vec2(500, 300));
    EXPECT_FLOAT_EQ(s.axis("Mouse X"), 0.0f);
    frame();
    // From (500, 300) to (520, 290). The step from no position to the first one was not counted as
    // movement.
    EXPECT_EQ(s.mouse_delta(), Vec2(20, -10));
    EXPECT_FLOAT_EQ(s.axis("Mouse X"), 20 * InputState::mouse_axis_per_pixel + 0.5f);
    EXPECT_FLOAT_EQ(s.axis("Mouse Y"), -10 * InputState::mouse_axis_per_pixel);
    EXPECT_FLOAT_EQ(s.axis("Mouse ScrollWheel"), 1.0f);
    frame();
    EXPECT_FLOAT_EQ(s.axis("Mouse ScrollWheel"), 0.0f) << "the wheel turned in one frame only";
    // Frame 2 reported nothing. The movement part is gone, but a value given to set_axis is a
    // level and stays until the source changes it.
    EXPECT_FLOAT_EQ(s.axis("Mouse X"), 0.5f);
    EXPECT_EQ(s.mouse_position(), Vec2(520, 290));
}

TEST_F(InputModel, UnknownNamesAndButtonsReadAsNothing) {
    source.report = [](InputState& s, int) {
        // Buttons run from 0 to 2. Reports for others must be dropped, and reads of them answer
        // false.
        s.set_mouse_button(3, true);
        s.set_mouse_button(-1, true);
        // Space is held so that Jump is down; otherwise the misspelt "jump" below would read false
        // for the wrong reason.
        s.set_key(Key::space, true);
    };
    const InputState& s = frame();
    EXPECT_FLOAT_EQ(s.axis("Mouse Z"), 0.0f);
    EXPECT_FLOAT_EQ(s.axis(""), 0.0f);
    EXPECT_FALSE(s.button("Fire1"));
    EXPECT_FALSE(s.button("jump")) << "axis and button names are exact";
    EXPECT_FALSE(s.mouse_button(3) || s.mouse_button_down(-1) || s.mouse_button_up(7));
}

TEST_F(InputModel, TouchPhases) {
    source.report = [](InputState& s, int f) {
        // Frame 1 has no report, which makes the finger stationary rather than gone.
        if (f == 0) s.touch_began(0, {10, 10});
        if (f == 2) s.touch_moved(0, {15, 10});
        if (f == 2) s.touch_moved(0, {20, 12});
        if (f == 3) s.touch_ended(0, {25, 12});
    };
    struct Seen {
        int count;
        TouchPhase phase;
        Vec2 position, delta;
    };
    // Each delta is measured from the previous frame's position: 10 to 20 by way of 15 gives 10 in
    // frame 2, then 20 to 25 gives 5. The ended touch is still listed for one frame, with its last
    // movement.
    const std::vector<Seen> expected{
        {1, TouchPhase::began, {10, 10}, {0, 0}},
        {1, TouchPhase::stationary, {10, 10}, {0, 0}},
        {1, TouchPhase::moved, {20, 12}, {10, 2}},  // two reports in a frame add up
        {1, TouchPhase::ended, {25, 12}, {5, 0}},
        {0, {}, {}, {}},
    };
    for (std::size_t f = 0; f < expected.size(); ++f) {
        const InputState& s = frame();
        SCOPED_TRACE("frame " + std::to_string(f));
        ASSERT_EQ(s.touch_count(), expected[f].count);
        // The last row has no touch to compare, and touches()[0] would read past the end.
        if (!s.touch_count()) continue;
        EXPECT_EQ(s.touches()[0].phase, expected[f].phase);
        EXPECT_EQ(s.touches()[0].position, expected[f].position);
        EXPECT_EQ(s.touches()[0].delta, expected[f].delta);
    }
}

TEST_F(InputModel, AQuickTapBeginsNowAndEndsNextFrame) {
    source.report = [](InputState& s, int f) {
        if (f != 0) return;
        // Both fingers come and go within one poll. A touch has a single phase per frame, unlike a
        // key with its two edges, so the end is held back until the next frame.
        s.touch_began(0, {5, 5});
        s.touch_ended(0, {5, 5});
        s.touch_began(1, {9, 9});
        s.touch_cancelled(1);
    };
    const InputState& s = frame();
    ASSERT_EQ(s.touch_count(), 2);
    EXPECT_EQ(s.touch(0)->phase, TouchPhase::began);
    EXPECT_EQ(s.touch(1)->phase, TouchPhase::began);
    frame();
    ASSERT_EQ(s.touch_count(), 2);
    EXPECT_EQ(s.touch(0)->phase, TouchPhase::ended);
    EXPECT_EQ(s.touch(1)->phase, TouchPhase::cancelled);
    frame();
    EXPECT_EQ(s.touch_count(), 0);
}

TEST_F(InputModel, PerFrameFlagsAndClampedControls) {
    source.report = [](InputState& s, int f) {
        if (f == 0) s.pointer_over_ui = true;
        // Each component is limited to -1..1 on its own: 2.0 becomes 1.0 while -0.5 stays.
        if (f == 0) s.set_joystick({2.0f, -0.5f});
        if (f == 0) s.set_touchpad(0.25f);
        // Held in each frame, so the key is certainly down when the source is replaced below.
        s.set_key(Key::e, true);
    };
    EXPECT_TRUE(frame().pointer_over_ui);
    EXPECT_EQ(input.joystick(), Vec2(1.0f, -0.5f));
    EXPECT_FALSE(frame().pointer_over_ui) << "the UI takes the pointer one frame at a time";
    EXPECT_EQ(input.joystick(), Vec2(1.0f, -0.5f)) << "the on-screen controls keep their value";
    EXPECT_FLOAT_EQ(input.touchpad(), 0.25f);
    // This source has no closure, so whatever is still set after the next frame could only be left
    // over from the old one.
    FrameSource other;
    input.set_source(&other);
    input.begin_frame(1.0);
    EXPECT_FALSE(input.key(Key::e)) << "nothing the old source held carries over";
    EXPECT_EQ(input.joystick(), Vec2(0.0f));
}

TEST_F(InputModel, ValuesThatAreNotNumbersLeaveTheControlsAsTheyWere) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    source.report = [&](InputState& s, int f) {
        if (f == 0) {
            s.set_joystick({0.5f, 0.25f});
            s.set_touchpad(0.5f);
            s.set_axis(Axis::vertical, 0.75f);
        } else {
            // One bad component rejects the whole pair: the y of 0 is not taken either, and the
            // stick stays at (0.5, 0.25).
            s.set_joystick({nan, 0.0f});
            s.set_joystick({0.0f, inf});
            s.set_touchpad(nan);
            // Infinity is ignored rather than limited to -1, so the axis keeps 0.75.
            s.set_axis(Axis::vertical, -inf);
        }
    };
    frame();
    frame();
    EXPECT_EQ(input.joystick(), Vec2(0.5f, 0.25f));
    EXPECT_FLOAT_EQ(input.touchpad(), 0.5f);
    EXPECT_FLOAT_EQ(input.axis(Axis::vertical), 0.75f);
}

TEST(KeyNames, EveryKeyRoundTripsAndLookupIgnoresCase) {
    for (std::size_t i = 0; i < key_count; ++i) {
        const Key k = static_cast<Key>(i);
        ASSERT_FALSE(key_name(k).empty()) << i;
        // This also proves the names distinct: if two keys shared one, the lookup could return
        // only one of them.
        EXPECT_EQ(key_from_name(key_name(k)), k) << key_name(k);
    }
    // Lookup ignores case but takes the whole text: "ff" does not match f, and the trailing blank
    // in "Space " is not trimmed.
    const std::vector<std::pair<std::string, std::optional<Key>>> lookups{
        {"f", Key::f},         {"F", Key::f},   {"SPACE", Key::space},   {"leftShift", Key::left_shift},
        {"f12", Key::f12},     {"7", Key::digit7}, {"escape", Key::escape}, {"PageDown", Key::page_down},
        {"", std::nullopt},    {"F13", std::nullopt}, {"ff", std::nullopt}, {"Space ", std::nullopt},
    };
    for (const auto& [name, key] : lookups) EXPECT_EQ(key_from_name(name), key) << "'" << name << "'";
    for (std::size_t i = 0; i < axis_count; ++i) EXPECT_EQ(axis_from_name(axis_name(static_cast<Axis>(i))), static_cast<Axis>(i));
}

// ---- the scripted source ----

struct Script : test::EngineFixture, ::testing::Test {
    ScriptedInput script;
    void SetUp() override { engine.input().set_source(&script); }
    Input& in() { return engine.input(); }
    double now() { return engine.time().time(); }
    // Steps frames until `done` holds, up to `limit` frames; the game time it held at, or -1.
    double until(const std::function<bool()>& done, int limit = 600) {
        // The condition is asked after each step, once per frame, so callers can count frames or
        // add up values inside it. At least one frame passes even when it already holds.
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (done()) return now();
        }
        // Game time does not go below zero, so -1 fails the time checks the callers make.
        return -1.0;
    }
};

TEST_F(Script, TextEventsHappenInTheFirstFrameThatReachesTheirTime) {
    // Covers what the text format lets through: comment lines, blank lines, a comment after a
    // command and key names in either case.
    const ScriptLoad load = script.load(
        "# opening the food panel\n"
        "at 1.5 key_down f\n"
        "\n"
        "at 2 key_up F   # names ignore case\n"
        "at 2.25 click 0 300 400\n");
    ASSERT_TRUE(load.ok()) << load.error->text();
    // An event waits for the first frame at or after its time, so it may be up to one frame late;
    // the check below rules out early.
    EXPECT_NEAR(until([&] { return in().key_down(Key::f); }), 1.5, 1.0 / 60 + 1e-6);
    EXPECT_GE(now(), 1.5);
    // Starts at 1 because the frame in which the key went down was already used up by the wait
    // above. From 1.5 to 2 seconds there are 30 frames, and the release frame does not count.
    int held_frames = 1;
    EXPECT_GT(until([&] {
        if (in().key(Key::f)) ++held_frames;
        return in().key_up(Key::f);
    }), 1.99);
    EXPECT_EQ(held_frames, 30);
    EXPECT_GE(until([&] { return in().mouse_button_down(0); }), 2.25);
    EXPECT_TRUE(in().mouse_button_up(0)) << "a click presses and releases in one frame";
    EXPECT_EQ(in().mouse_position(), Vec2(300, 400));
    EXPECT_TRUE(script.finished());
}

TEST_F(Script, EventsOfTheSameTimeRunInTheOrderGiven) {
    // This key is not held yet, so the release does nothing. Run in the other order, the pair
    // would leave it up.
    script.key_up(0.1, Key::e);
    script.key_down(0.1, Key::e);  // up then down: the key ends up held
    script.key_down(0.1, Key::q);
    script.key_up(0.1, Key::q);  // down then up: a tap
    script.key_down(0.05, Key::z);  // added later but earlier in time
    // Stops at 0.05, when the events of 0.1 must not have happened although they were added first.
    until([&] { return in().key(Key::z); });
    EXPECT_FALSE(in().key_down(Key::e));
    until([&] { return in().key_down(Key::e); });
    EXPECT_TRUE(in().key(Key::e));
    EXPECT_TRUE(in().key_down(Key::q) && in().key_up(Key::q) && !in().key(Key::q));
}

TEST_F(Script, HeldKeysAndTimedControlsReturnToRest) {
    // The last argument is how long the key is held, so it goes up at 1.0; the stick returns at
    // 1.5 and the axis at 0.75.
    script.key_press(0.5, Key::space, 0.5);
    script.joystick(0.5, {0.0f, 1.0f}, 1.0);
    script.axis(0.5, Axis::mouse_x, 2.0f, 0.25);
    script.touchpad(0.5, -0.5f, 0.0);  // no duration: stays
    // The controls start in the same frame, which makes this the common origin for the durations
    // below. The waits follow in the order of the endings, because until() can only step forward.
    const double start = until([&] { return in().button_down("Jump"); });
    EXPECT_EQ(in().joystick(), Vec2(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(in().axis("Mouse X"), 2.0f);
    EXPECT_NEAR(until([&] { return in().axis("Mouse X") == 0.0f; }) - start, 0.25, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(until([&] { return in().button_up("Jump"); }) - start, 0.5, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(until([&] { return in().joystick() == Vec2(0.0f); }) - start, 1.0, 1.0 / 60 + 1e-6);
    // By now a whole second has passed since it was set.
    EXPECT_FLOAT_EQ(in().touchpad(), -0.5f);
}

TEST_F(Script, DragBeginsMovesAndEnds) {
    script.drag(0.2, {10, 10}, {200, 100}, 0.5);
    ASSERT_GT(until([&] { return in().touch_count() > 0; }), 0.0);
    // Copied, because the state's own touch changes with the next frame.
    const Touch first = in().touches()[0];
    EXPECT_EQ(first.phase, TouchPhase::began);
    EXPECT_EQ(first.position, Vec2(10, 10));
    Vec2 travelled{0.0f};
    float last_x = 10.0f;
    int moved_frames = 0;
    const double end = until([&] {
        // The drag is the only finger, so it is at index 0; at() turns an unexpectedly empty list
        // into an exception.
        const Touch& t = in().touches().at(0);
        travelled += t.delta;
        EXPECT_GE(t.position.x, last_x) << "moves steadily towards the end";
        last_x = t.position.x;
        if (t.phase == TouchPhase::moved) ++moved_frames;
        return t.phase == TouchPhase::ended;
    });
    EXPECT_NEAR(end, 0.7, 1.0 / 60 + 1e-6);
    EXPECT_EQ(in().touches()[0].position, Vec2(200, 100));
    // The deltas add up to the whole way, 200 - 10 and 100 - 10, only if the frame that ends the
    // touch carries its last piece too.
    EXPECT_NEAR(travelled.x, 190.0f, 1e-3f);
    EXPECT_NEAR(travelled.y, 90.0f, 1e-3f);
    // Half a second is about 30 frames; the margin leaves room for the first and last, which have
    // other phases.
    EXPECT_GE(moved_frames, 25);
    frames(1);
    EXPECT_EQ(in().touch_count(), 0);
}

TEST_F(Script, TapsUseTheSmallestFreeFinger) {
    // Fingers are given out in the order of the events: the taps get 0 and 1, the drag 2. At 0.5
    // both 0 and 1 are free again and the new tap takes 0.
    script.tap(0.1, {1, 1});
    script.tap(0.1, {2, 2});
    script.drag(0.1, {3, 3}, {4, 4}, 1.0);
    script.tap(0.5, {5, 5});  // the two taps have lifted by then; the drag still holds finger 2
    until([&] { return in().touch_count() > 0; });
    ASSERT_EQ(in().touch_count(), 3);
    EXPECT_EQ(in().state().touch(0)->position, Vec2(1, 1));
    EXPECT_EQ(in().state().touch(1)->position, Vec2(2, 2));
    EXPECT_EQ(in().state().touch(2)->position, Vec2(3, 3));
    // Once the taps lift, only the drag is left, so a count of 2 means that the new tap has begun.
    until([&] { return in().touch_count() == 2; });
    // touch() returns null for a finger that is not down, so this stops the test before the
    // pointer is used.
    ASSERT_NE(in().state().touch(0), nullptr);
    EXPECT_EQ(in().state().touch(0)->position, Vec2(5, 5));
    EXPECT_EQ(in().state().touch(0)->phase, TouchPhase::began);
}

TEST_F(Script, BadLinesAreReportedWithTheirNumberAndScheduleNothing) {
    struct Case {
        std::string line;
        std::string fragment;
    };
    // Each line breaks one rule. An axis name with a blank needs quotes, or it is split and only
    // 'Mouse' is looked up; 1e999 is too large for a number and is refused instead of becoming
    // infinity.
    const std::vector<Case> cases{
        {"press f", "starts with 'at TIME'"},
        {"at 1", "expected 'at TIME COMMAND"},
        {"at soon key_down f", "the time is seconds from 0 up, got 'soon'"},
        {"at -1 tap 0 0", "from 0 up"},
        {"at 1 key_down blah", "unknown key 'blah'"},
        {"at 1 key_down", "key_down takes KEY, got 0 arguments"},
        {"at 1 drag 1 2 3", "drag takes X1 Y1 X2 Y2 SECONDS, got 3 arguments"},
        {"at 1 drag 1 2 x 4 1", "expected a number for X2, got 'x'"},
        {"at 1 drag 1 2 3 4 -1", "expected seconds from 0 up for SECONDS"},
        {"at 1 click 3 0 0", "the mouse button is 0, 1 or 2, got '3'"},
        {"at 1 axis \"Mouse Z\" 1", "unknown axis 'Mouse Z'"},
        {"at 1 axis Mouse X 1", "unknown axis 'Mouse'"},
        {"at 1 tap 1 \"2", "a quote is not closed"},
        {"at 1 wheel 1e999", "expected a number for NOTCHES"},
    };
    for (const Case& c : cases) {
        ScriptedInput s;
        // The bad line is the fourth, so comments and blank lines count in the numbering. Valid
        // commands stand on both sides of it, and neither may be scheduled, which finished() shows
        // below.
        const ScriptLoad load = s.load("at 0 key_down a\n# comment\n\n" + c.line + "\nat 2 key_down b\n");
        ASSERT_FALSE(load.ok()) << c.line;
        EXPECT_EQ(load.error->line, 4) << c.line;
        // text() adds the line number for display, while message holds only the cause.
        EXPECT_NE(load.error->text().find("line 4: "), std::string::npos);
        EXPECT_NE(load.error->message.find(c.fragment), std::string::npos) << load.error->message;
        EXPECT_TRUE(s.finished()) << "a bad script schedules nothing: " << c.line;
    }
}

TEST_F(Script, UnknownCommandsAreHandedBackInOrder) {
    // The first line ends in CR LF, and the CR must not become part of the key name. Commands the
    // script does not know are no error; they come back with line, time and arguments, a quoted
    // argument as one piece.
    const ScriptLoad load = script.load(
        "at 1 key_down e\r\n"
        "at 1 press \"Food Button\"\n"
        "at 2.5 screenshot shots/one.png\n"
        "at 3 quit\n");
    ASSERT_TRUE(load.ok());
    ASSERT_EQ(load.unhandled.size(), 3u);
    EXPECT_EQ(load.unhandled[0].line, 2);
    EXPECT_DOUBLE_EQ(load.unhandled[0].time, 1.0);
    EXPECT_EQ(load.unhandled[0].name, "press");
    EXPECT_EQ(load.unhandled[0].args, std::vector<std::string>{"Food Button"});
    EXPECT_EQ(load.unhandled[1].args, std::vector<std::string>{"shots/one.png"});
    EXPECT_TRUE(load.unhandled[2].args.empty());

    // The caller's own commands keep their place among the input events of the same time.
    std::vector<std::string> seen;
    // Scheduled after load() had queued the key press for the same time, so it runs second and
    // finds the key already down.
    script.at(load.unhandled[0].time, [&](InputState& s) { seen.push_back(s.key(Key::e) ? "press after e" : "press before e"); });
    until([&] { return !seen.empty(); });
    EXPECT_EQ(seen, std::vector<std::string>{"press after e"});
}

}  // namespace
}  // namespace fm
