// Every screen of the menu and of the game at every interface scale, on wide, small and portrait
// windows: what the pointer can reach lies inside the window, and no two controls on the same
// backdrop lie over each other. Each canvas is checked as it shows itself and with each of its
// hidden panels (pop-ups, dialogs, windows) opened in turn; and at the default scale on the
// reference window nothing is shrunk, so the layout stays as designed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/touch_controls.hpp"
#include "engine/ui/ui_actions.hpp"
#include "frontend/ui_manager.hpp"
#include "game_fixture.hpp"

namespace fm::test {
namespace {

const Vec2 windows[] = {{1280.0f, 720.0f}, {1920.0f, 1080.0f}, {800.0f, 600.0f}, {720.0f, 1280.0f}};
const float scales[] = {0.75f, 1.0f, 1.5f, 2.0f};

struct Reachable {
    const ui::UiElement* element;
    const ui::UiElement* backdrop;  // the nearest panel with a background above it, or the canvas
};

bool interactive(const ui::UiElement& e) {
    return dynamic_cast<const ui::Control*>(&e) || dynamic_cast<const ui::Joystick*>(&e) || dynamic_cast<const ui::Touchpad*>(&e);
}

// Screen covers (as large as the reference area) spill over the edges on purpose, and elements
// that follow the world leave the screen with what they follow.
void reachable(const SceneObject& o, const ui::UiElement* backdrop, bool follows_world, Vec2 reference, std::vector<Reachable>& out) {
    if (!o.active_in_hierarchy()) return;
    const ui::UiElement* below = backdrop;
    if (const auto* e = o.get<ui::UiElement>(); e && !dynamic_cast<const ui::Canvas*>(e)) {
        follows_world = follows_world || !e->fits_screen;
        const bool cover = e->size.x >= reference.x && e->size.y >= reference.y;
        if (e->catches_pointer() && !follows_world && !cover) out.push_back({e, backdrop});
        if (const auto* panel = dynamic_cast<const ui::Panel*>(e); panel && panel->background) below = e;
    }
    for (const Transform* child : o.transform().children()) reachable(child->object(), below, follows_world, reference, out);
}

bool within(const SceneObject& inner, const SceneObject& outer) {
    for (const Transform* t = inner.transform().parent(); t; t = t->parent())
        if (&t->object() == &outer) return true;
    return false;
}

std::string describe(const ui::Rect& r) {
    return "[" + std::to_string(static_cast<int>(r.position.x)) + "," + std::to_string(static_cast<int>(r.position.y)) + " " +
           std::to_string(static_cast<int>(r.size.x)) + "x" + std::to_string(static_cast<int>(r.size.y)) + "]";
}

// The faults of one canvas as it stands, at every window and scale of the table.
std::vector<std::string> layout_faults(const ui::Canvas& canvas, const std::string& state) {
    std::vector<std::string> faults;
    std::vector<Reachable> all;
    for (const Transform* child : canvas.transform().children()) reachable(child->object(), &canvas, false, canvas.reference_resolution, all);
    for (const float interface : scales) {
        ui::Canvas::interface_scale = interface;
        for (const Vec2 window : windows) {
            const float s = canvas.fitted_scale(window);
            const std::string where = state + " at " + std::to_string(static_cast<int>(interface * 100)) + " % on " +
                                      std::to_string(static_cast<int>(window.x)) + "x" + std::to_string(static_cast<int>(window.y)) + ": ";
            // The default scale on the reference window keeps the layout as it was designed.
            if (interface == 1.0f && window == Vec2{1280.0f, 720.0f} && s != 1.0f)
                faults.push_back(where + "shrunk to " + std::to_string(s) + " to fit");
            std::vector<ui::Rect> rects;
            for (const Reachable& r : all) {
                rects.push_back(r.element->rect_at_scale(window, s));
                const ui::Rect& b = rects.back();
                if (b.position.x < -0.5f || b.position.y < -0.5f || b.position.x + b.size.x > window.x + 0.5f ||
                    b.position.y + b.size.y > window.y + 0.5f)
                    faults.push_back(where + r.element->object().name() + " " + describe(b) + " leaves the window");
            }
            for (std::size_t i = 0; i < all.size(); ++i)
                for (std::size_t j = i + 1; j < all.size(); ++j) {
                    const SceneObject &a = all[i].element->object(), &b = all[j].element->object();
                    if (!interactive(*all[i].element) || !interactive(*all[j].element) || all[i].backdrop != all[j].backdrop) continue;
                    if (within(a, b) || within(b, a)) continue;
                    const ui::Rect &ra = rects[i], &rb = rects[j];
                    const float w = std::min(ra.position.x + ra.size.x, rb.position.x + rb.size.x) - std::max(ra.position.x, rb.position.x);
                    const float h = std::min(ra.position.y + ra.size.y, rb.position.y + rb.size.y) - std::max(ra.position.y, rb.position.y);
                    if (w > 0.5f && h > 0.5f) faults.push_back(where + a.name() + " " + describe(ra) + " overlaps " + b.name() + " " + describe(rb));
                }
        }
    }
    ui::Canvas::interface_scale = 1.0f;
    return faults;
}

// Every root canvas of the scene shown alone, first as it is and then with each hidden panel of
// it opened in turn.
std::vector<std::string> scene_faults(Scene& scene) {
    std::vector<ui::Canvas*> roots;
    for (ui::Canvas* c : scene.find_components<ui::Canvas>(true))
        if (!c->transform().parent()) roots.push_back(c);
    EXPECT_FALSE(roots.empty());
    std::vector<std::string> faults;
    for (ui::Canvas* canvas : roots) {
        SceneObject& o = canvas->object();
        const bool was_active = o.active_self();
        o.set_active(true);
        std::vector<std::string> found = layout_faults(*canvas, o.name());
        faults.insert(faults.end(), found.begin(), found.end());
        for (const Transform* child : o.transform().children()) {
            SceneObject& panel = child->object();
            const auto* p = panel.get<ui::Panel>();
            if (panel.active_self() || !p || !p->background) continue;
            panel.set_active(true);
            found = layout_faults(*canvas, o.name() + " with " + panel.name());
            faults.insert(faults.end(), found.begin(), found.end());
            panel.set_active(false);
        }
        o.set_active(was_active);
    }
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

struct InterfaceScale : GameFixture {
    void TearDown() override { ui::Canvas::interface_scale = 1.0f; }
};

TEST_F(InterfaceScale, EveryMenuScreenFitsEveryWindowAtEveryScale) {
    content::register_scenes(engine.scenes());
    ASSERT_TRUE(engine.load_scene_now(content::menu_scene));
    frames(2);
    const std::vector<std::string> faults = scene_faults(scene);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST_F(InterfaceScale, EveryGameScreenFitsEveryWindowAtEveryScale) {
    start_game(0);
    const std::vector<std::string> faults = scene_faults(scene);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST_F(InterfaceScale, AtALargeScaleTheColumnsRarelyUsedButtonsGoIntoADrawerAndTheScreenGrows) {
    start_game(0);
    ui::Canvas& canvas = *scene.find("Player Canvas", true)->get<ui::Canvas>();
    const Vec2 window{1280.0f, 720.0f};
    const auto shown = [&](const char* name) {
        const SceneObject* o = scene.find(name, true);
        return o && o->active_in_hierarchy();
    };
    EXPECT_FALSE(shown("More Button")) << "at 100 % the column is as laid out";
    EXPECT_TRUE(shown("Colony Button"));

    ui::Canvas::interface_scale = 2.0f;
    frames(1);
    EXPECT_GT(canvas.fitted_scale(window), 1.3f) << "200 % grows the player's screen, not only asks to";
    EXPECT_TRUE(shown("More Button"));
    EXPECT_FALSE(shown("Colony Button")) << "in the closed drawer";
    const std::vector<std::string> faults = scene_faults(scene);
    EXPECT_TRUE(faults.empty()) << joined(faults);

    ASSERT_TRUE(ui::press(scene, "More Button"));
    EXPECT_TRUE(shown("Button Drawer"));
    EXPECT_TRUE(shown("Nest View Button"));
    UI_Manager& screens = *scene.find_component<UI_Manager>();
    screens.go_back();
    EXPECT_FALSE(shown("Button Drawer")) << "Escape closes the drawer first";
    EXPECT_EQ(screens.current_screen(), "player");
    ASSERT_TRUE(ui::press(scene, "More Button"));
    ASSERT_TRUE(ui::press(scene, "Colony Button"));
    EXPECT_TRUE(shown("Colony Window"));
    EXPECT_FALSE(shown("Button Drawer")) << "a press in the drawer closes it";

    ui::Canvas::interface_scale = 1.0f;
    frames(1);
    EXPECT_FALSE(shown("More Button"));
    const SceneObject* colony_button = scene.find("Colony Button", true);
    ASSERT_NE(colony_button, nullptr);
    EXPECT_EQ(&colony_button->transform().parent()->object(), &canvas.object()) << "back in its place";
    EXPECT_EQ(canvas.fitted_scale(window), 1.0f);
}

}  // namespace
}  // namespace fm::test
