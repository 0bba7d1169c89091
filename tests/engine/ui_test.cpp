/*
 * Checks interface layout, scaling, hit testing and control behaviour by calling the code
 * directly. Rectangles and scales are asked for at a screen size the test passes in, and input
 * goes through helpers such as press, set_value, choose and type, which return false where a
 * control refuses. The Ui fixture builds canvases and elements in the engine fixture's scene, and
 * several tests walk a table of cases over them. After scene.destroy, a frame has to run before an
 * object can no longer be found. The interface scale is shared by all canvases, so tests that set
 * it end by putting it back to 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_actions.hpp"
#include "fixture.hpp"

namespace fm {
namespace {

using namespace fm::ui;

struct Ui : test::EngineFixture, ::testing::Test {
    // The pivot is set equal to the anchor, so the offset runs from a point of the parent to the
    // same point of the element: with anchor {0, 1}, from top-left corner to top-left corner.
    template <class T>
    T& element(const std::string& name, SceneObject* parent, Vec2 size, Vec2 anchor = Vec2{0.5f}, Vec2 offset = Vec2{0.0f}) {
        T& e = scene.create(name, parent).add<T>();
        e.size = size;
        e.anchor = anchor;
        e.pivot = anchor;
        e.offset = offset;
        return e;
    }
    Canvas& canvas(const std::string& name, int sort_order = 0) {
        Canvas& c = scene.create(name).add<Canvas>();
        c.sort_order = sort_order;
        return c;
    }
};

// The position is the lower left corner, with y growing upwards. A failure is reported at these
// lines, so callers that loop set a SCOPED_TRACE to tell which case it was.
void expect_rect(const Rect& r, Vec2 position, Vec2 size) {
    EXPECT_NEAR(r.position.x, position.x, 1e-3f);
    EXPECT_NEAR(r.position.y, position.y, 1e-3f);
    EXPECT_NEAR(r.size.x, size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}

// The corner lies at anchor * screen + (offset - pivot * size) * scale. In the top-left case the
// scale is 2, so x = 0 + 10 * 2 = 20 and y = 1440 + (-10 - 30) * 2 = 1360. The tall screen has the
// ratios 1 and 2 to the reference: the smaller one leaves 100x30, the height gives 200x60.
TEST_F(Ui, LayoutScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        const char* what;
        Vec2 screen;
        CanvasScale mode;
        Vec2 anchor, offset;
        Vec2 position, size;  // expected, in screen pixels
    };
    const std::vector<Case> cases{
        {"centred, same size", {1280, 720}, CanvasScale::by_smaller_ratio, {0.5f, 0.5f}, {0, 0}, {590, 345}, {100, 30}},
        {"top-left, twice the size", {2560, 1440}, CanvasScale::by_smaller_ratio, {0, 1}, {10, -10}, {20, 1360}, {200, 60}},
        {"bottom-right, wide screen", {1920, 720}, CanvasScale::by_height, {1, 0}, {-10, 10}, {1810, 10}, {100, 30}},
        {"tall screen, fitted", {1280, 1440}, CanvasScale::by_smaller_ratio, {0.5f, 0.5f}, {0, 0}, {590, 705}, {100, 30}},
        {"tall screen, by height", {1280, 1440}, CanvasScale::by_height, {0.5f, 0.5f}, {0, 0}, {540, 690}, {200, 60}},
    };
    Canvas& c = canvas("canvas");
    auto& e = element<Image>("e", &c.object(), {100, 30});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.scale_mode = k.mode;
        e.anchor = e.pivot = k.anchor;
        e.offset = k.offset;
        expect_rect(e.screen_rect(k.screen), k.position, k.size);
    }
}

TEST_F(Ui, ChildrenAreLaidOutInTheirParentsRectangle) {
    Canvas& c = canvas("canvas");
    auto& panel = element<Panel>("panel", &c.object(), {400, 200}, {0, 0}, {100, 50});
    scene.create("plain", &panel.object());  // an object without an element in between
    auto& child = element<Button>("child", scene.find("plain"), {50, 20}, {1, 1}, {-10, -10});
    expect_rect(panel.screen_rect({2560, 1440}), {200, 100}, {800, 400});
    // The panel's top-right corner is {200 + 800, 100 + 400} = {1000, 500}. The offset takes off
    // 20 each way and the size another 100 and 40, which leaves {880, 440}; the plain object in
    // between has no rectangle and adds nothing.
    expect_rect(child.screen_rect({2560, 1440}), {880, 440}, {100, 40});
}

// Where the interface scale asks for more than the window holds, the canvas scales down just so
// far that it fits; what is allowed to spill over (containers, screen covers, elements following
// the world, a control on a pop-up over another) does not shrink it.
TEST_F(Ui, ACanvasScalesDownJustEnoughToFit) {
    struct Case {
        const char* what;
        float interface;
        std::function<void(SceneObject&)> build;
        float scale;  // expected, on a 1280x720 screen
    };
    // On this screen a unit is as many pixels as the scale, so a backdrop 800 units wide fits up
    // to 1280 / 800 = 1.6. A panel counts once it has a background; without one it is a mere
    // container. A panel covering the whole screen and an element with fits_screen off do not
    // count.
    const std::vector<Case> cases{
        {"a layout that fits keeps the request", 1.5f,
         [&](SceneObject& c) { element<Button>("b", &c, {200, 100}, {0, 1}, {10, -10}); }, 1.5f},
        {"corner buttons grown into each other", 2.0f,
         [&](SceneObject& c) {
             // Together the two are 600 units high, so they just touch at 720 / 600 = 1.2.
             element<Button>("top", &c, {100, 300}, {0, 1});
             element<Button>("bottom", &c, {100, 300}, {0, 0});
         },
         1.2f},
        {"a backdrop panel wider than the screen", 2.0f,
         [&](SceneObject& c) { element<Panel>("p", &c, {800, 300}).background = Color::black(); }, 1.6f},
        {"a control hanging past the edge from a container", 2.0f,
         [&](SceneObject& c) {
             // The group has no background and does not count, but its button does: the button's
             // right edge lies at 640 + 400 * scale, which reaches 1280 at 1.6.
             auto& group = element<Panel>("group", &c, {800, 300});
             element<Button>("b", &group.object(), {100, 50}, {1, 0.5f}, {0, 0});
         },
         1.6f},
        {"a container alone", 2.0f, [&](SceneObject& c) { element<Panel>("group", &c, {800, 300}); }, 2.0f},
        {"a cover over the whole screen", 2.0f,
         [&](SceneObject& c) { element<Panel>("cover", &c, {4000, 4000}).background = Color::black(); }, 2.0f},
        {"an element following the world", 2.0f,
         [&](SceneObject& c) { element<Image>("label", &c, {800, 300}, {0, 0}, {900, 900}).fits_screen = false; }, 2.0f},
        {"a button on a pop-up over a button of the canvas", 2.0f,
         [&](SceneObject& c) {
             element<Button>("under", &c, {100, 50});
             auto& popup = element<Panel>("popup", &c, {300, 200});
             popup.background = Color::black();
             element<Button>("over", &popup.object(), {100, 50});
         },
         2.0f},
        {"buttons laid over each other on purpose", 2.0f,
         [&](SceneObject& c) {
             // The two share one place at every scale, so shrinking could not part them and their
             // overlap is no reason to try.
             element<Button>("first", &c, {40, 40}, {0, 0});
             element<Button>("second", &c, {40, 40}, {0, 0});
         },
         2.0f},
        {"a button inside a button", 2.0f,
         [&](SceneObject& c) { element<Button>("inner", &element<Button>("outer", &c, {200, 100}).object(), {50, 20}); }, 2.0f},
        // Grown past 1.8, the window would reach under the top-right button.
        {"a window that keeps clear, grown over a corner button", 2.0f,
         [&](SceneObject& c) {
             // With a scale s, the window's right edge 640 + 300s passes the button's left edge
             // 1280 - 100s above 1.6, and its top 360 + 150s passes the button's bottom 720 - 50s
             // above 1.8. They overlap only where both hold, hence 1.8.
             element<Button>("corner", &c, {100, 50}, {1, 1});
             auto& window = element<Panel>("window", &c, {600, 300});
             window.background = Color::black();
             window.keeps_clear = true;
         },
         1.8f},
        {"a window that does not keep clear, over that button", 2.0f,
         [&](SceneObject& c) {
             element<Button>("corner", &c, {100, 50}, {1, 1});
             element<Panel>("window", &c, {600, 300}).background = Color::black();
         },
         2.0f},
        {"a window that keeps clear over its own buttons", 2.0f,
         [&](SceneObject& c) {
             auto& window = element<Panel>("window", &c, {600, 300});
             window.background = Color::black();
             window.keeps_clear = true;
             element<Button>("own", &window.object(), {100, 50});
         },
         2.0f},
        {"a hidden pop-up", 2.0f,
         [&](SceneObject& c) {
             auto& popup = element<Panel>("popup", &c, {800, 300});
             popup.background = Color::black();
             popup.object().set_active(false);
         },
         2.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Canvas& c = canvas(k.what);
        k.build(c.object());
        // This static is the request for the whole program, while the fit is worked out for one
        // canvas. Were the fit written back here, the next canvas would start from a shrunken
        // request.
        Canvas::interface_scale = k.interface;
        EXPECT_NEAR(c.fitted_scale({1280, 720}), k.scale, 0.005f);  // within a pixel
        EXPECT_FLOAT_EQ(Canvas::interface_scale, k.interface) << "the player's setting stays as chosen";
        c.object().set_active(false);
    }
    // A failed EXPECT does not end the test, so this line is reached after failures too. Left at
    // 2, the static would double the layouts of tests that run later in the same program.
    Canvas::interface_scale = 1.0f;
}

// The fit follows what is shown: a panel opened between frames is fitted from the next frame on,
// and a canvas inside another takes its root's scale.
TEST_F(Ui, TheFitFollowsWhatIsShownFromFrameToFrame) {
    Canvas& c = canvas("canvas");
    auto& popup = element<Panel>("popup", &c.object(), {800, 300});
    popup.background = Color::black();
    popup.object().set_active(false);
    Canvas& nested = scene.create("nested", &c.object()).add<Canvas>();
    Canvas::interface_scale = 2.0f;
    EXPECT_FLOAT_EQ(c.scale({1280, 720}), 2.0f);
    popup.object().set_active(true);
    frames();
    EXPECT_NEAR(c.scale({1280, 720}), 1.6f, 0.005f);
    // The nested canvas holds nothing that needs shrinking, so its 1.6 can only come from its
    // root.
    EXPECT_NEAR(nested.scale({1280, 720}), 1.6f, 0.005f);
    Canvas::interface_scale = 1.0f;
    // No frame runs before this check: a new request must not wait for one, as a changed layout
    // may.
    EXPECT_FLOAT_EQ(c.scale({1280, 720}), 1.0f) << "a new interface scale is taken at once";
}

TEST_F(Ui, APressOnlyReachesAUsableButton) {
    struct Case {
        const char* what;
        std::function<void(Canvas&, Button&)> spoil;
    };
    // In the last two cases b is still used through its reference after scene.destroy, which
    // relies on the object or component staying in memory until a frame runs.
    const std::vector<Case> cases{
        {"usable", [](Canvas&, Button&) {}},
        {"not interactable", [](Canvas&, Button& b) { b.interactable = false; }},
        {"canvas hidden", [](Canvas& c, Button&) { c.object().set_active(false); }},
        {"being destroyed", [this](Canvas&, Button& b) { scene.destroy(b.object()); }},
        {"button removed", [this](Canvas&, Button& b) { scene.destroy(b); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Canvas& c = canvas("canvas");
        auto& b = element<Button>("Go", &c.object(), {100, 30});
        int clicks = 0;
        b.on_click.add_listener([&] { ++clicks; });
        k.spoil(c, b);
        // The expected result hangs on the text of the first row, so renaming that case turns its
        // expectation round.
        const bool usable = std::string(k.what) == "usable";
        EXPECT_EQ(press(b), usable);
        EXPECT_EQ(press(scene, "Go"), usable);
        EXPECT_EQ(clicks, usable ? 2 : 0);
        // Each case uses the names canvas and Go. The frame carries out the destruction, so that
        // the next press by name cannot meet this case's button.
        scene.destroy(c.object());
        frames(1);
    }
}

TEST_F(Ui, PressByNameFindsTheButtonAUserCouldPress) {
    // The hidden canvas is made first, so a search that stopped at the first object of the name
    // would end at a button nobody can press.
    Canvas& hidden = canvas("hidden");
    Canvas& shown = canvas("shown");
    hidden.object().set_active(false);
    std::vector<std::string> pressed;
    element<Button>("Save", &hidden.object(), {10, 10}).on_click.add_listener([&] { pressed.push_back("hidden"); });
    element<Button>("Save", &shown.object(), {10, 10}).on_click.add_listener([&] { pressed.push_back("shown"); });
    element<Text>("Title", &shown.object(), {10, 10});
    EXPECT_TRUE(press(scene, "Save"));
    EXPECT_EQ(pressed, std::vector<std::string>{"shown"});
    EXPECT_FALSE(press(scene, "Title")) << "no button there";
    EXPECT_FALSE(press(scene, "Load"));
}

TEST_F(Ui, HandlersMayChangeListenersOrDestroyTheirButton) {
    Canvas& c = canvas("canvas");
    auto& b = element<Button>("Close", &c.object(), {100, 30});
    std::vector<std::string> calls;
    // The handler pulls away what the running press stands on, first the listeners and then the
    // button. The press must still reach the second listener, while the one added here comes too
    // late for it.
    b.on_click.add_listener([&] {
        calls.push_back("first");
        b.on_click.remove_all_listeners();
        b.on_click.add_listener([&] { calls.push_back("added"); });
        scene.destroy(b.object());
    });
    b.on_click.add_listener([&] { calls.push_back("second"); });
    EXPECT_TRUE(press(b));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "a press calls the listeners it began with";
    frames(1);
    EXPECT_EQ(scene.find("Close"), nullptr);
    EXPECT_FALSE(press(scene, "Close"));
}

TEST_F(Ui, AHandlerMayLoadASceneAtOnce) {
    const int menu = engine.scenes().add("menu", [](Scene& s) { s.create("menu root"); });
    Canvas& c = canvas("canvas");
    auto& b = element<Button>("Quit", &c.object(), {100, 30});
    int after = 0;
    b.on_click.add_listener([&, menu] { engine.load_scene_now(menu); });  // destroys the button now
    // Runs when the button is already gone, so the press cannot be reading its listeners from the
    // button any more. The counter belongs to the test and outlasts the scene.
    b.on_click.add_listener([&] { ++after; });
    EXPECT_TRUE(press(b));
    EXPECT_EQ(after, 1);
    EXPECT_NE(scene.find("menu root"), nullptr);
    EXPECT_EQ(scene.find("Quit"), nullptr);
}

TEST_F(Ui, SliderFitsItsValue) {
    struct Case {
        float min, max;
        bool whole;
        float input, value;
        bool fires;
    };
    // A new slider stands at 0, and listeners are called for a change of value only: 0.4 rounds to
    // 0, which it already has. For 2..1 both ends count as 2, so setting the range moves the value
    // to 2 and the input 7 is clamped back to it.
    const std::vector<Case> cases{
        {0, 1, false, 0.5f, 0.5f, true},
        {0, 1, false, 2.0f, 1.0f, true},
        {0, 1, false, -1.0f, 0.0f, false},  // clamped onto the value it already has
        {0, 10, true, 2.5f, 2.0f, true},  // halves round to the even neighbour
        {0, 10, true, 3.5f, 4.0f, true},
        {0, 10, true, 0.4f, 0.0f, false},
        {5, 10, false, 0.0f, 5.0f, false},  // the new range moved the value up without a call
        {2, 1, false, 7.0f, 2.0f, false},  // a maximum below the minimum is the minimum
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.min << ".." << k.max << (k.whole ? " whole " : " ") << k.input);
        auto& s = scene.create("slider").add<Slider>();
        std::vector<float> seen;
        // Added before the range is set, so that a call made by set_range would show up in the
        // list too.
        s.on_value_changed.add_listener([&](float v) { seen.push_back(v); });
        s.set_range(k.min, k.max);
        s.set_whole_numbers(k.whole);
        // True means that the slider took the input, even where clamping leaves the value as it
        // was. The locked slider below is the one that refuses.
        EXPECT_TRUE(set_value(s, k.input));
        EXPECT_FLOAT_EQ(s.value(), k.value);
        EXPECT_EQ(seen, k.fires ? std::vector<float>{k.value} : std::vector<float>{});
    }
    auto& locked = scene.create("locked").add<Slider>();
    locked.interactable = false;
    EXPECT_FALSE(set_value(locked, 0.5f));
    EXPECT_FLOAT_EQ(locked.value(), 0.0f);
}

TEST_F(Ui, DropdownChoosesAmongItsOptions) {
    auto& d = scene.create("size").add<Dropdown>();
    d.add_options({"small", "medium"});
    d.add_options({"large"});
    std::vector<int> seen;
    d.on_value_changed.add_listener([&](int i) { seen.push_back(i); });
    EXPECT_TRUE(choose(d, 2));
    EXPECT_TRUE(choose(d, 2));
    EXPECT_FALSE(choose(d, 3));
    EXPECT_FALSE(choose(d, -1));
    EXPECT_EQ(seen, std::vector<int>{2}) << "choosing the chosen option changes nothing";
    EXPECT_EQ(d.caption(), "large");
    // Where choose refuses an index without an option, set_value clamps it: -5 becomes 0. That is
    // a change from 2 and accounts for the 0 in the list at the end.
    d.set_value(-5);
    EXPECT_EQ(d.value(), 0);
    d.clear_options();
    EXPECT_EQ(d.value(), 0);
    EXPECT_EQ(d.caption(), "");
    d.set_value(4);
    EXPECT_EQ(d.value(), 0) << "nothing to choose from";
    EXPECT_EQ(seen, (std::vector<int>{2, 0}));
}

TEST_F(Ui, InputFieldTypingKeepsToTheCharacterLimit) {
    auto& f = scene.create("name").add<InputField>();
    f.set_character_limit(5);
    std::vector<std::string> changed, ended;
    f.on_value_changed.add_listener([&](const std::string& t) { changed.push_back(t); });
    f.on_end_edit.add_listener([&](const std::string& t) { ended.push_back(t); });
    // Typing appends: Ants leaves room for one more letter, so Nest adds its N alone. The last
    // call is accepted but changes nothing, and so brings no third entry.
    EXPECT_TRUE(type(f, "Ants"));
    EXPECT_TRUE(type(f, "Nest"));
    EXPECT_TRUE(type(f, "!"));
    EXPECT_EQ(changed, (std::vector<std::string>{"Ants", "AntsN"}));
    EXPECT_TRUE(submit(f));
    EXPECT_EQ(ended, std::vector<std::string>{"AntsN"});

    f.set_text("");
    f.set_character_limit(3);
    // The limit counts letters, not bytes: the three kept take 2 + 1 + 3 = 6 bytes, and a cut by
    // bytes would split one. The hex escapes end before l and x because these are no hex digits; a
    // letter from a to f in their place would be read as part of the escape.
    type(f, "\xC3\x96l\xE2\x82\xACx");  // four letters, two of them several bytes long
    EXPECT_EQ(f.text(), "\xC3\x96l\xE2\x82\xAC");
    f.set_character_limit(1);
    EXPECT_EQ(f.text(), "\xC3\x96");

    f.interactable = false;
    EXPECT_FALSE(type(f, "a"));
    EXPECT_FALSE(submit(f));
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(Ui, PointerFindsTheTopmostElement) {
    const Vec2 screen{1280, 720};
    const Vec2 centre{640, 360};
    Canvas& game = canvas("game", 0);
    Canvas& dialogs = canvas("dialogs", 1);
    Canvas& overlay = canvas("overlay", 1);  // same order as dialogs, made later: on top of it
    element<Button>("Under", &game.object(), {200, 100});
    element<Button>("First", &game.object(), {40, 40}, {0, 0});
    element<Button>("Second", &game.object(), {40, 40}, {0, 0});
    auto& dialog = element<Panel>("Dialog", &dialogs.object(), {100, 50});
    dialog.background = Color::black();
    SceneObject& ok = scene.create("Ok", &dialog.object());
    ok.add<Image>().size = {40, 20};  // its picture, on the same object as the button
    ok.add<Button>().size = {40, 20};
    element<Text>("Caption", &dialog.object(), {100, 50});  // over the button, but text lets the pointer through
    // Clear, but still a background, so it takes the pointer over the whole screen once its canvas
    // is shown.
    element<Panel>("Veil", &overlay.object(), {1280, 720}).background = Color::clear();
    overlay.object().set_active(false);

    auto name_at = [&](Vec2 p) {
        UiElement* e = element_at(scene, p, screen);
        return e ? e->object().name() : std::string("-");
    };
    auto control_name_at = [&](Vec2 p) {
        Control* c = control_at(scene, p, screen);
        return c ? c->object().name() : std::string("-");
    };
    struct Case {
        Vec2 point;
        const char* element;
        const char* control;
    };
    // The dialog ends 50 to the right of the centre, so the point at 45 is on it. The point at 80
    // is past it but still on the wide button below, which ends at 100. Of two siblings in one
    // place, the later one is on top.
    const std::vector<Case> cases{
        {centre, "Ok", "Ok"},
        {centre + Vec2{45, 0}, "Dialog", "-"},  // the dialog's background shields the button under it
        {centre + Vec2{80, 0}, "Under", "Under"},
        {{20, 20}, "Second", "Second"},
        {{600, 10}, "-", "-"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.point.x << "," << k.point.y);
        EXPECT_EQ(name_at(k.point), k.element);
        EXPECT_EQ(control_name_at(k.point), k.control);
    }
    // The picture and the button share one object and so one name; the type shows that the button
    // was returned.
    EXPECT_NE(dynamic_cast<Button*>(control_at(scene, centre, screen)), nullptr);

    ok.get<Button>()->interactable = false;
    EXPECT_EQ(name_at(centre), "Ok");
    EXPECT_EQ(control_name_at(centre), "-") << "a switched-off button still takes the click";
    // Below the game canvas's order of 0, the whole dialog goes under the game's button, though
    // its canvas was made later.
    dialogs.sort_order = -1;
    EXPECT_EQ(name_at(centre), "Under");
    overlay.object().set_active(true);
    EXPECT_EQ(name_at(centre), "Veil");
}

TEST_F(Ui, CopiesKeepSettingsAndHandlers) {
    SceneObject& original = scene.create("Shop");
    original.set_active(false);
    int clicks = 0;
    auto& b = original.add<Button>();
    b.color = Color::green();
    // The counter is captured by reference, so the copied listener counts in the same variable.
    b.on_click.add_listener([&] { ++clicks; });
    auto& s = scene.create("Amount", &original).add<Slider>();
    s.set_range(1, 5);
    s.set_whole_numbers(true);
    s.set_value(3.4f);

    SceneObject& copy = scene.instantiate(original);
    copy.set_active(true);
    EXPECT_EQ(copy.get<Button>()->color, Color::green());
    EXPECT_TRUE(press(*copy.get<Button>()));
    EXPECT_EQ(clicks, 1);
    copy.get<Button>()->on_click.remove_all_listeners();
    EXPECT_EQ(b.on_click.listener_count(), 1u) << "the copy has its own list";
    auto* copied_slider = copy.get_in_children<Slider>();
    ASSERT_NE(copied_slider, nullptr);
    EXPECT_NE(copied_slider, &s);
    EXPECT_FLOAT_EQ(copied_slider->value(), 3.0f);
    // The clamp to 5 shows that the range came along with the copy, and the original's 3 that the
    // two do not share a value.
    EXPECT_TRUE(set_value(*copied_slider, 9.0f));
    EXPECT_FLOAT_EQ(copied_slider->value(), 5.0f);
    EXPECT_FLOAT_EQ(s.value(), 3.0f);
}

}  // namespace
}  // namespace fm
