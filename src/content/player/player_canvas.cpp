#include "content/player/player_canvas.hpp"

#include <string>

#include "camera/camera_manager.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_controls.hpp"
#include "player/health_bar.hpp"
#include "player/player_brain.hpp"

namespace fm::content {

namespace {

// Looks of the canvas.
constexpr Color button_colour{0.93f, 0.86f, 0.70f, 0.92f};
constexpr Color label_colour{0.16f, 0.10f, 0.05f, 1.0f};
constexpr Color popup_colour{0.13f, 0.09f, 0.06f, 0.93f};
constexpr Color popup_text{0.96f, 0.92f, 0.84f, 1.0f};
constexpr Color bar_back{0.0f, 0.0f, 0.0f, 0.45f};
constexpr float button_font = 22.0f;

struct Place {
    Vec2 anchor, pivot, offset, size;
};

// Bottom-right corner placement of an action button, in reference pixels from the corner.
Place bottom_right(float x, float y, float w, float h) { return {{1.0f, 0.0f}, {1.0f, 0.0f}, {-x, y}, {w, h}}; }

template <class T>
T& widget(SceneObject& parent, const std::string& name, const Place& at) {
    SceneObject& o = parent.scene().create(name, &parent);
    T& w = o.add<T>();
    w.anchor = at.anchor;
    w.pivot = at.pivot;
    w.offset = at.offset;
    w.size = at.size;
    return w;
}

ui::Text& text(SceneObject& parent, const std::string& name, const std::string& s, const Place& at, float font,
               const Color& colour, ui::TextAlign align = ui::TextAlign::center) {
    ui::Text& t = widget<ui::Text>(parent, name, at);
    t.text = s;
    t.font_size = font;
    t.color = colour;
    t.alignment = align;
    return t;
}

// A button with its label filling it.
ui::Button& button(SceneObject& parent, const std::string& name, const std::string& label, const Place& at,
                   float font = button_font) {
    ui::Button& b = widget<ui::Button>(parent, name, at);
    b.color = button_colour;
    text(b.object(), name + " Label", label, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, at.size}, font, label_colour);
    return b;
}

// A pop-up in the middle of the screen with a title; hidden by the record's set-up.
SceneObject& popup(SceneObject& canvas, const std::string& name, const std::string& title, Vec2 size) {
    ui::Panel& p = widget<ui::Panel>(canvas, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f}, size});
    p.background = popup_colour;
    text(p.object(), name + " Title", title, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -16.0f}, {size.x - 40.0f, 36.0f}}, 26.0f,
         popup_text);
    return p.object();
}

// A button at the bottom of a pop-up.
ui::Button& popup_button(SceneObject& panel, const std::string& name, const std::string& label, float x = 0.0f) {
    return button(panel, name, label, {{0.5f, 0.0f}, {0.5f, 0.0f}, {x, 20.0f}, {200.0f, 64.0f}});
}

ui::Text& popup_line(SceneObject& panel, const std::string& name, const std::string& s, float y, float width) {
    return text(panel, name, s, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {width, 34.0f}}, 22.0f, popup_text);
}

void closes(ui::Button& b, SceneObject& panel) {
    b.on_click.add_listener([p = Ref<SceneObject>(&panel)] {
        if (SceneObject* o = p.get()) o->set_active(false);
    });
}

template <class F>
void on_press(ui::Button& b, Player_Brain& brain, F f) {
    b.on_click.add_listener([p = Ref<Player_Brain>(&brain), f] {
        if (Player_Brain* record = p.get()) f(*record);
    });
}

void build_bars(SceneObject& canvas, Player_Brain& brain) {
    const char* names[] = {"Energy", "Health"};
    const Color fills[] = {{0.95f, 0.75f, 0.15f, 1.0f}, {0.85f, 0.2f, 0.15f, 1.0f}};
    for (int level = 0; level < 2; ++level) {
        const float y = -16.0f - 40.0f * static_cast<float>(level);
        text(canvas, std::string(names[level]) + " Caption", names[level], {{0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, y}, {90.0f, 30.0f}},
             20.0f, Color::white(), ui::TextAlign::left);
        ui::Image& back = widget<ui::Image>(canvas, std::string(names[level]) + " Bar Back",
                                            {{0.0f, 1.0f}, {0.0f, 1.0f}, {110.0f, y - 4.0f}, {200.0f, 22.0f}});
        back.color = bar_back;
        ui::Image& bar = widget<ui::Image>(back.object(), std::string(names[level]) + " Bar",
                                           {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, 22.0f}});
        bar.color = fills[level];
        ui::Text& value = text(canvas, std::string(names[level]) + " Value", "100 %",
                               {{0.0f, 1.0f}, {0.0f, 1.0f}, {318.0f, y}, {80.0f, 30.0f}}, 20.0f, Color::white(), ui::TextAlign::left);
        Health_Bar& h = canvas.scene().create(std::string(names[level]) + " Level", &canvas).add<Health_Bar>();
        h.player = &brain;
        h.bar = &bar;
        h.value = &value;
        h.level = level;
    }
    ui::Image& preview = widget<ui::Image>(canvas, "Focus Preview", {{0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, -100.0f}, {72.0f, 72.0f}});
    preview.color = Color::clear();
    brain.previewImage = &preview;
}

void build_touch_controls(SceneObject& canvas) {
    widget<ui::Joystick>(canvas, "Joystick", {{0.0f, 0.0f}, {0.0f, 0.0f}, {40.0f, 40.0f}, {220.0f, 220.0f}});
    ui::Touchpad& pad = widget<ui::Touchpad>(canvas, "Touchpad", {{0.0f, 0.0f}, {0.0f, 0.0f}, {300.0f, 40.0f}, {260.0f, 110.0f}});
    text(pad.object(), "Touchpad Caption", "swipe to turn", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {260.0f, 110.0f}}, 18.0f,
         {1.0f, 1.0f, 1.0f, 0.55f});
}

// The mandible, interact, pheromone, consume, feed, digging-help and egg buttons get their
// handlers where their actions are built; the record already shows and hides them.
void build_action_buttons(SceneObject& canvas, Player_Brain& brain) {
    // Right column: the mandibles, the most used, biggest and nearest the thumb.
    brain.mandibel_button = &button(canvas, "Mandible Button", "Mandibles", bottom_right(30, 30, 150, 150), 24.0f);
    brain.interact_button = &button(canvas, "Interact Button", "Interact", bottom_right(30, 195, 150, 70));
    brain.pheromon_button = &button(canvas, "Pheromone Button", "Pheromone", bottom_right(30, 280, 150, 70));
    // Middle column: what to do with what the mandibles hold, and the queen's egg.
    ui::Button& consume = button(canvas, "Consume Button", "Eat", bottom_right(195, 30, 140, 70));
    brain.consume_button = &consume;
    brain.txt_btn_feed = consume.object().get_in_children<ui::Text>(true);
    brain.feed_button = &button(canvas, "Feed Button", "Feed", bottom_right(195, 110, 140, 70));
    brain.grubing_help_button = &button(canvas, "Dig Help Button", "Help digging", bottom_right(195, 190, 140, 70), 20.0f);
    brain.btn_egg = &button(canvas, "Egg Button", "Lay egg", bottom_right(195, 270, 140, 70)).object();
    // Left column: flight, for the male and the winged queen.
    ui::Button& fly = button(canvas, "Fly Button", "Fly up", bottom_right(350, 110, 130, 70));
    on_press(fly, brain, [](Player_Brain& p) { p.fly_button_clicked(); });
    brain.fly_button = &fly.object();
    ui::Button& land = button(canvas, "Fly Down Button", "Fly down", bottom_right(350, 30, 130, 70));
    on_press(land, brain, [](Player_Brain& p) { p.fly_down_clicked(); });
    brain.fly_down_button = &land.object();
}

void build_view_buttons(SceneObject& canvas, Player_Brain& brain) {
    const Place camera_at{{1.0f, 1.0f}, {1.0f, 1.0f}, {-20.0f, -14.0f}, {130.0f, 52.0f}};
    ui::Button& camera = button(canvas, "Camera Button", "Camera", camera_at, 20.0f);
    camera.on_click.add_listener([m = brain.camera_manager] {
        if (Camera_Manager* cams = m.get()) cams->change_camera();
    });
    const Place character_at{{1.0f, 1.0f}, {1.0f, 1.0f}, {-160.0f, -14.0f}, {130.0f, 52.0f}};
    ui::Button& character = button(canvas, "Character Button", "Character", character_at, 20.0f);
    on_press(character, brain, [](Player_Brain& p) { p.show_panel_chracter(); });
    brain.txt_build_progress = &text(canvas, "Build Progress", "", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -48.0f}, {480.0f, 30.0f}},
                                     20.0f, Color::white());
}

void build_enemy_display(SceneObject& canvas, Player_Brain& brain) {
    ui::Panel& display = widget<ui::Panel>(canvas, "Enemy Display", {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {150.0f, 46.0f}});
    display.background = Color{0.0f, 0.0f, 0.0f, 0.5f};
    text(display.object(), "Enemy Caption", "Enemy", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -2.0f}, {140.0f, 24.0f}}, 18.0f,
         Color::white());
    ui::Image& back = widget<ui::Image>(display.object(), "Enemy Bar Back", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 6.0f}, {130.0f, 12.0f}});
    back.color = bar_back;
    ui::Image& bar = widget<ui::Image>(back.object(), "Enemy Bar", {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {130.0f, 12.0f}});
    bar.color = {0.9f, 0.15f, 0.1f, 1.0f};
    brain.Enemey_txt = &display.object();
    brain.enemy_bar = &bar;
}

void build_popups(SceneObject& canvas, Player_Brain& brain) {
    SceneObject& mate = popup(canvas, "Interaction Panel", "Nest mate", {460.0f, 300.0f});
    brain.txt_health = &popup_line(mate, "Mate Health", "", -64.0f, 400.0f);
    brain.txt_enegy = &popup_line(mate, "Mate Energy", "", -100.0f, 400.0f);
    brain.txt_caste = &popup_line(mate, "Mate Caste", "", -136.0f, 400.0f);
    brain.txt_state = &popup_line(mate, "Mate State", "", -172.0f, 400.0f);
    closes(popup_button(mate, "Interaction Close Button", "Close"), mate);
    brain.intertact_panel = &mate;

    SceneObject& held = popup(canvas, "Object Panel", "In the mandibles", {420.0f, 220.0f});
    popup_line(held, "Object Text", "", -64.0f, 380.0f);
    closes(popup_button(held, "Object Close Button", "Close"), held);
    brain.grabable_panel = &held;

    SceneObject& characters = popup(canvas, "Character Panel", "Play as", {520.0f, 330.0f});
    const char* names[] = {"Worker", "Queen", "Male", "Winged queen"};
    for (int i = 0; i < 4; ++i) {
        const Vec2 cell{i % 2 == 0 ? -115.0f : 115.0f, i < 2 ? 170.0f : 96.0f};
        ui::Button& b = button(characters, std::string("Character ") + names[i], names[i],
                               {{0.5f, 0.0f}, {0.5f, 0.0f}, cell, {210.0f, 64.0f}});
        on_press(b, brain, [i](Player_Brain& p) { p.change_charcter2(i); });
    }
    closes(popup_button(characters, "Character Close Button", "Close"), characters);
    brain.chracter_change_panel = &characters;

    SceneObject& build = popup(canvas, "Build Panel", "Build here", {520.0f, 300.0f});
    closes(popup_button(build, "Build Close Button", "Close"), build);
    brain.build_panel = &build;

    SceneObject& pheromones = popup(canvas, "Pheromone Panel", "Pheromones", {520.0f, 300.0f});
    closes(popup_button(pheromones, "Pheromone Close Button", "Close"), pheromones);
    brain.pheromon_panel = &pheromones;

    SceneObject& death = popup(canvas, "Death Dialog", "Your ant has died", {460.0f, 220.0f});
    popup_line(death, "Death Text", "The colony lives on. Come back at the nest.", -66.0f, 420.0f);
    on_press(popup_button(death, "Respawn Button", "Respawn"), brain, [](Player_Brain& p) { p.die_button_clicked(); });
    brain.die_diag = &death;

    SceneObject& info = popup(canvas, "Information Dialog", "", {560.0f, 200.0f});
    brain.infodiagtxt = &popup_line(info, "Information Text", "", -40.0f, 520.0f);
    on_press(popup_button(info, "Information OK Button", "OK"), brain, [](Player_Brain& p) { p.close_info_diag(); });
    brain.info_dialog = &info;
}

}  // namespace

void build_player_canvas(SceneObject& canvas, Player_Brain& brain) {
    build_bars(canvas, brain);
    build_touch_controls(canvas);
    build_action_buttons(canvas, brain);
    build_view_buttons(canvas, brain);
    build_enemy_display(canvas, brain);
    // Pop-ups last: they lie over everything else.
    build_popups(canvas, brain);
}

}  // namespace fm::content
