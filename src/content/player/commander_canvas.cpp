#include "content/player/commander_canvas.hpp"

#include <array>
#include <string>

#include "colony/ant_colony.hpp"
#include "command/ant_commander.hpp"
#include "content/models/primitives.hpp"
#include "content/player/canvas_widgets.hpp"
#include "content/player/game_speed_controls.hpp"
#include "engine/layers.hpp"
#include "engine/mesh.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/panel.hpp"
#include "player/player_brain.hpp"

namespace fm::content {

namespace {

constexpr Vec2 caste_button{132.0f, 64.0f};
constexpr Vec2 order_button{168.0f, 56.0f};
constexpr float gap = 8.0f;
// The order menu lies between the commander panel and the right column of buttons, so that both
// stay in reach while it is open.
constexpr float menu_left = 372.0f;
constexpr float menu_right = 1090.0f;

template <class F>
void on_press(ui::Button& b, AntCommander& commander, F f) {
    b.on_click.add_listener([c = Ref<AntCommander>(&commander), f] {
        if (AntCommander* record = c.get()) f(*record);
    });
}

// An amber cone hanging over an ordered ant for a few seconds.
SceneObject& build_order_marker(Scene& scene) {
    SceneObject& marker = scene.create("Order Marker");
    marker.set_layer(layers::ignore_raycast);
    SceneObject& cone = scene.create("Order Marker Cone", &marker);
    cone.set_layer(layers::ignore_raycast);
    cone.transform().set_local_position({0.0f, 3.2f, 0.0f});
    cone.transform().set_local_rotation(euler(180.0f, 0.0f, 0.0f));
    cone.add<MeshFilter>().mesh = share(cylinder_mesh(0.45f, 0.0f, 0.9f, 10, {1.0f, 0.7f, 0.1f, 1.0f}));
    cone.add<MeshRenderer>();
    marker.set_active(false);
    return marker;
}

// Left, above the joystick: fewer, the group (which opens the orders), more.
void build_panel(SceneObject& canvas, AntCommander& commander) {
    ui::Panel& panel = widget<ui::Panel>(canvas, "Commander Panel", {{0.0f, 0.0f}, {0.0f, 0.0f}, {20.0f, 290.0f}, {340.0f, 128.0f}});
    panel.background = popup_colour;
    SceneObject& p = panel.object();
    text(p, "Commander Title", "Your group", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -8.0f}, {300.0f, 32.0f}}, 22.0f, popup_text);
    const auto at = [](float x, float w) { return Place{{0.0f, 0.0f}, {0.0f, 0.0f}, {x, 14.0f}, {w, 64.0f}}; };
    on_press(button(p, "Commander Less Button", "-", at(14.0f, 64.0f), 30.0f), commander,
             [](AntCommander& c) { c.reduce_ant_amount(); });
    ui::Button& group = button(p, "Commander Group Button", "0 Ants ->", at(88.0f, 164.0f));
    commander.btn_text = group.object().get_in_children<ui::Text>(true);
    on_press(group, commander, [](AntCommander& c) { c.show_commander_meunue(); });
    on_press(button(p, "Commander More Button", "+", at(262.0f, 64.0f), 30.0f), commander,
             [](AntCommander& c) { c.increae_ant_amount(); });
    commander.ant_commander_panel = &p;
}

// The middle of the screen: a row of caste buttons over the orders they allow.
void build_menu(SceneObject& canvas, AntCommander& commander) {
    const Vec2 size{menu_right - menu_left, 420.0f};
    SceneObject& menu = popup(canvas, "Order Menu", "Orders", size);
    // Under the top rows and clear of the touchpad below; at a larger interface scale the
    // screen takes a smaller one while it is open rather than let it cover those buttons.
    ui::Panel& frame = *menu.get<ui::Panel>();
    frame.keeps_clear = true;
    frame.anchor = frame.pivot = {0.5f, 1.0f};
    frame.offset = {(menu_left + menu_right) * 0.5f - 640.0f, -(top_rows_bottom + 8.0f)};

    const char* caste_names[] = {"Caste Scouts", "Caste Nest Ants", "Caste Soldiers", "Caste Males", "Caste Group"};
    std::array<ui::Button*, 5> castes{};
    for (int i = 0; i < 5; ++i) {
        const float x = -2.0f * (caste_button.x + gap) + static_cast<float>(i) * (caste_button.x + gap);
        ui::Button& b = button(menu, caste_names[i], "", {{0.5f, 1.0f}, {0.5f, 1.0f}, {x, -56.0f}, caste_button}, 18.0f);
        on_press(b, commander, [i](AntCommander& c) { c.current_ant_caste(i); });
        castes[static_cast<std::size_t>(i)] = &b;
    }
    commander.p1 = castes[0];
    commander.p2 = castes[1];
    commander.p3 = castes[2];
    commander.p4 = castes[3];
    commander.p5 = castes[4];
    const auto label = [](ui::Button* b) { return b->object().get_in_children<ui::Text>(true); };
    commander.txt_scout = label(castes[0]);
    commander.txt_nest = label(castes[1]);
    commander.txt_soldier = label(castes[2]);
    commander.txt_male = label(castes[3]);
    commander.txt_sum = label(castes[4]);

    // Four orders a row; the layout closes the gaps of the hidden ones.
    const float grid_width = 4.0f * order_button.x + 3.0f * gap;
    ui::Panel& grid = widget<ui::Panel>(menu, "Order Buttons", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -132.0f}, {grid_width, 3.0f * order_button.y + 2.0f * gap}});
    ui::GridLayout& layout = grid.object().add<ui::GridLayout>();
    layout.cell = order_button;
    layout.spacing = {gap, gap};
    layout.columns = 4;
    using Order = void (AntCommander::*)();
    struct Entry {
        const char* name;
        const char* label;
        Order order;
    };
    // In the places that AntCommander::shown_orders refers to.
    const std::array<Entry, AntCommander::order_button_count> orders{{
        {"Order Follow", "Follow", &AntCommander::clicked_to_follow},
        {"Order Patrol", "Patrol here", &AntCommander::partol_here},
        {"Order Guard Entrance", "Guard entrance", &AntCommander::protect_nest_entrance},
        {"Order Feed Larvae", "Feed larvae", &AntCommander::feed_larave},
        {"Order Feed Queen", "Feed the queen", &AntCommander::feed_queen},
        {"Order Guard Queen", "Guard the queen", &AntCommander::protect_queen},
        {"Order Sort Food", "Store the food", &AntCommander::sort_chamber_stuff},
        {"Order Move Larvae", "Move larvae", &AntCommander::transport_larave},
        {"Order Move Pupae", "Move pupae", &AntCommander::transport_puppae},
        {"Order Carry Dirt", "Carry dirt out", &AntCommander::carry_dirt},
        {"Order Dig", "Dig the wall", &AntCommander::excravate_dirt},
    }};
    for (const Entry& e : orders) {
        ui::Button& b = button(grid.object(), e.name, e.label, {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, order_button}, 19.0f);
        on_press(b, commander, [order = e.order](AntCommander& c) { (c.*order)(); });
        if (e.order == &AntCommander::clicked_to_follow) commander.btn_follow_text = b.object().get_in_children<ui::Text>(true);
    }
    layout.arrange();
    commander.btn_panel = &grid.object();
    closes(popup_button(menu, "Order Menu Close Button", "Close"), menu);
    commander.ant_commander_menue = &menu;
}

}  // namespace

AntCommander& build_commander_canvas(SceneObject& canvas, Player_Brain& brain) {
    Scene& scene = canvas.scene();
    AntCommander& commander = scene.create("Ant Commander").add<AntCommander>();
    commander.player = &brain.object();
    commander.colony = brain.colony;
    commander.marker = &build_order_marker(scene);
    // At the top of the right column, over the pheromone button and its waypoints button.
    ui::Button& open = button(canvas, "Commander Button", "Command", bottom_right(30, 440, 150, 64));
    on_press(open, commander, [](AntCommander& c) { c.show_commander_panel(); });
    build_panel(canvas, commander);
    build_menu(canvas, commander);
    return commander;
}

}  // namespace fm::content
