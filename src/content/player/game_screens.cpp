#include "content/player/game_screens.hpp"

#include "camera/camera_manager.hpp"
#include "content/player/canvas_widgets.hpp"
#include "engine/ui/panel.hpp"
#include "frontend/button_drawer.hpp"
#include "frontend/ui_manager.hpp"
#include "persistence/data_manager.hpp"
#include "player/player_movement.hpp"
#include "player/player_brain.hpp"

namespace fm::content {

namespace {

// The second row of view buttons, under the camera and character buttons at the top right.
Place view_row(int column) {
    return {{1.0f, 1.0f}, {1.0f, 1.0f}, {-20.0f - 140.0f * static_cast<float>(column), -76.0f}, {130.0f, 52.0f}};
}

SceneObject& build_save_dialog(SceneObject& canvas, UI_Manager& screens) {
    SceneObject& dialog = popup(canvas, "Save Dialog", "Leave the game?", {640.0f, 250.0f});
    screens.txt_save_question = &popup_line(dialog, "Save Question", "Save your colony before you go back to the menu?", -66.0f, 580.0f);
    const auto answer = [&](const char* name, const char* label, float x, void (*f)(UI_Manager&)) {
        calls(button(dialog, name, label, {{0.5f, 0.0f}, {0.5f, 0.0f}, {x, 24.0f}, {190.0f, 64.0f}}, 21.0f), screens, f);
    };
    answer("Save Yes Button", "Save and leave", -200.0f, [](UI_Manager& m) { m.save_yes(); });
    answer("Save No Button", "Leave", 0.0f, [](UI_Manager& m) { m.save_no(); });
    answer("Save Cancel Button", "Keep playing", 200.0f, [](UI_Manager& m) { m.show_save_diag(); });
    return dialog;
}

// Where the right column's rarely used buttons go at a large interface scale, with its opener in
// the camera button's place.
void build_button_drawer(SceneObject& canvas) {
    Scene& scene = canvas.scene();
    ui::Panel& p = widget<ui::Panel>(canvas, "Button Drawer", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-20.0f, -76.0f}, {330.0f, 80.0f}});
    p.background = popup_colour;
    Button_Drawer& drawer = scene.create("Button Drawer Manager").add<Button_Drawer>();
    drawer.drawer = &p.object();
    ui::Button& more = button(canvas, "More Button", "More", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-20.0f, -14.0f}, {130.0f, 52.0f}}, 20.0f);
    calls(more, drawer, [](Button_Drawer& d) { d.toggle(); });
    escape_presses(more, p.object());
    drawer.opener = &more;
    for (const char* name : {"Character Button", "Camera Button", "Game Settings Button", "Nest View Button", "Menu Button", "Colony Button",
                             "Commander Button", "Waypoints Button"})
        if (SceneObject* o = scene.find(name, true))
            if (auto* b = o->get<ui::Button>()) drawer.add(*b);
    // The message line leaves the middle of the top for the room right of the level bars'
    // values, narrower, so that the grown More button and the bars leave it clear.
    if (SceneObject* line = scene.find("Message Line", true)) {
        constexpr float left = 410.0f, width = 380.0f;
        if (auto* band = line->get<ui::UiElement>()) drawer.move_when_compact(*band, {{0.0f, 1.0f}, {0.0f, 1.0f}, {left, -8.0f}, {width, 34.0f}});
        if (SceneObject* words = scene.find("Message Text", true))
            if (auto* t = words->get<ui::UiElement>()) drawer.move_when_compact(*t, {t->anchor, t->pivot, t->offset, {width - 16.0f, t->size.y}});
        // The news it opens hangs under it there too, clear of the level bars' values.
        if (SceneObject* news = scene.find("News Panel", true))
            if (auto* panel = news->get<ui::UiElement>())
                drawer.move_when_compact(*panel, {{0.0f, 1.0f}, {0.0f, 1.0f}, {left + (width - panel->size.x) * 0.5f, panel->offset.y}, panel->size});
    }
    more.object().set_active(false);
    p.object().set_active(false);
}

}  // namespace

void build_game_screens(SceneObject& player_canvas, Player_Brain& player, Data_Manager& data) {
    Scene& scene = player_canvas.scene();
    UI_Manager& screens = scene.create("UI Manager").add<UI_Manager>();
    screens.player_ui = &player_canvas;
    screens.nest_ui = scene.find("Nest Canvas", true);
    screens.settings_ui = scene.find("Settings Canvas", true);
    screens.camera_manager = player.camera_manager;
    screens.data = &data;

    calls(button(player_canvas, "Menu Button", "Menu", view_row(0), 20.0f), screens, [](UI_Manager& m) { m.show_save_diag(); });
    if (screens.nest_ui)
        calls(button(player_canvas, "Nest View Button", "Nest view", view_row(1), 20.0f), screens,
                 [](UI_Manager& m) { m.change_ui(Camera_Manager::nest_home); });
    if (screens.settings_ui)
        calls(button(player_canvas, "Game Settings Button", "Settings", view_row(screens.nest_ui ? 2 : 1), 20.0f), screens,
                 [](UI_Manager& m) { m.show_settings_ui(); });
    build_button_drawer(player_canvas);
    // Over every other pop-up of the canvas.
    screens.save_dialog = &build_save_dialog(player_canvas, screens);
    if (auto* movement = player.object().get<Player_Movement>()) movement->covering.push_back(screens.save_dialog);
}

}  // namespace fm::content
