#include "content/player/colony_window.hpp"

#include <array>
#include <string>
#include <utility>

#include "colony/ant_colony.hpp"
#include "colony/colony_history.hpp"
#include "command/ant_control_panel.hpp"
#include "command/ant_statistic_panel.hpp"
#include "command/colony_manager.hpp"
#include "command/history_charts.hpp"
#include "command/nest_control_panel.hpp"
#include "content/player/canvas_widgets.hpp"
#include "content/player/game_speed_controls.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "engine/ui/line_chart.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/slider.hpp"
#include "frontend/panel_activator.hpp"
#include "frontend/slider_change.hpp"
#include "player/player_brain.hpp"
#include "player/player_movement.hpp"

namespace fm::content {

namespace {

constexpr Vec2 window_size{780.0f, 540.0f};
constexpr Vec2 page_size{740.0f, 310.0f};
constexpr Color heading_colour{0.98f, 0.80f, 0.45f, 1.0f};
constexpr Color page_colour{1.0f, 1.0f, 1.0f, 0.05f};
// The window's own brown, opaque: the numbers do not show through the charts.
constexpr Color chart_page_colour{0.15f, 0.11f, 0.08f, 1.0f};
// Scouts range at least this far, beyond the apron in front of the entrance.
constexpr float shortest_range = 50.0f;

template <class T, class F>
void on_press(ui::Button& b, T& record, F f) {
    b.on_click.add_listener([r = Ref<T>(&record), f] {
        if (T* target = r.get()) f(*target);
    });
}

Place from_top(float x, float y, Vec2 size) {
    return {{0.5f, 1.0f}, {0.5f, 1.0f}, {x, y}, size};
}

// A tab's page: the area under the tabs.
template <class T>
T& page(SceneObject& window, const std::string& name) {
    ui::Panel& p = widget<ui::Panel>(window, name, from_top(0.0f, -130.0f, page_size));
    p.background = page_colour;
    return p.object().add<T>();
}

// One column of the statistics page: headings and lines from the top.
struct Column {
    SceneObject& page;
    float x;
    float width = 170.0f;
    float font = 19.0f;
    float step = 30.0f;
    float y = -14.0f;
    bool empty = true;

    void heading(const std::string& name, const std::string& s) {
        if (!empty) y -= step * 0.5f;  // a gap before a later heading
        empty = false;
        text(page, name, s, from_top(x, y, {width, step}), font + 2.0f, heading_colour, ui::TextAlign::left);
        y -= step + 6.0f;
    }
    Ref<ui::Text> line(const std::string& name, ui::TextAlign align = ui::TextAlign::left) {
        ui::Text& t = text(page, name, "", from_top(x, y, {width, step}), font, popup_text, align);
        y -= step;
        empty = false;
        return &t;
    }
    // A caption on the left and its bare number on the right of the same line.
    Ref<ui::Text> row(const std::string& name, const std::string& caption) {
        text(page, name + " Caption", caption, from_top(x, y, {width, step}), font, popup_text, ui::TextAlign::left);
        return line(name, ui::TextAlign::right);
    }
};

void build_statistics(AntStatisticPanel& stats) {
    SceneObject& p = stats.object();
    Column ants{p, -270.0f};
    ants.heading("Ants Heading", "Ants");
    stats.txt_numberofqueens = ants.line("Stat Queens");
    stats.txt_numberofants = ants.line("Stat Ants");
    stats.txt_numberofsoldier = ants.line("Stat Scouts");
    stats.txt_numberofworkers = ants.line("Stat Nest Ants");
    stats.txt_soldier_ants = ants.line("Stat Soldiers");
    stats.txt_numberofmales = ants.line("Stat Males");
    stats.txt_numberofpsincess = ants.line("Stat Princesses");

    Column brood{p, -85.0f};
    brood.heading("Brood Heading", "Brood");
    stats.txt_numberofeggs = brood.line("Stat Eggs");
    stats.txt_numberoflarvaes = brood.line("Stat Larvae");
    stats.txt_puppae = brood.line("Stat Pupae");
    brood.heading("Nest Heading", "Nest");
    stats.txt_numberofchambers = brood.line("Stat Nest Pieces");

    Column food{p, 80.0f, 160.0f};
    food.heading("Food Heading", "Food");
    stats.txt_numbersoffood = food.row("Stat Food", "Stored pieces");
    stats.txt_numberofapple = food.line("Stat Carbs");
    stats.txt_numberofberry = food.line("Stat Berries");
    stats.txt_numberofprotein = food.line("Stat Protein");

    Column kills{p, 270.0f, 160.0f};
    kills.heading("Kills Heading", "Insects killed");
    const std::array<std::pair<const char*, Ref<ui::Text>*>, 7> kinds{{{"Mantis", &stats.txt_mantis},
                                                                       {"Spider", &stats.txt_spider},
                                                                       {"Scorpion", &stats.txt_scorp},
                                                                       {"Wasp", &stats.txt_wasp},
                                                                       {"Ladybug", &stats.txt_ladybug},
                                                                       {"Enemy ant", &stats.txt_enemyant},
                                                                       {"All kinds", &stats.txt_killed_insect}}};
    for (const auto& [caption, field] : kinds) *field = kills.row(std::string("Kills ") + caption, caption);
}

// The history's charts over the numbers, two by two, and the button under the page that
// switches between them.
void build_history_charts(AntStatisticPanel& stats, const Ref<ColonyHistory>& history) {
    SceneObject& p = stats.object();
    HistoryCharts& charts = p.add<HistoryCharts>();
    charts.history = history;
    ui::Panel& panel = widget<ui::Panel>(p, "Statistic Charts", from_top(0.0f, 0.0f, page_size));
    panel.background = chart_page_colour;
    const char* titles[] = {"Ants", "Brood", "Stored food", "Deaths and kills"};
    const Vec2 size{page_size.x * 0.5f - 10.0f, page_size.y * 0.5f - 6.0f};
    for (std::size_t i = 0; i < HistoryCharts::chart_count; ++i) {
        const float x = (i % 2 == 0 ? -0.25f : 0.25f) * page_size.x;
        const float y = i < 2 ? -4.0f : -page_size.y * 0.5f - 2.0f;
        ui::LineChart& chart = widget<ui::LineChart>(panel.object(), std::string("Chart ") + titles[i], from_top(x, y, size));
        chart.title = titles[i];
        chart.text_color = popup_text;
        charts.chart[i] = &chart;
    }
    charts.charts = &panel.object();
    panel.object().set_active(false);
    ui::Button& toggle = button(p, "Charts Button", "Charts", {{1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, -20.0f}, {220.0f, 56.0f}}, 20.0f);
    charts.toggle_label = toggle.object().get_in_children<ui::Text>(true);
    on_press(toggle, charts, [](HistoryCharts& c) { c.toggle(); });
}

void build_nest_page(NestControlPanel& nest) {
    SceneObject& p = nest.object();
    // Few lines: bigger and further apart than the statistics.
    Column pieces{p, -150.0f, 260.0f, 23.0f, 44.0f, -30.0f};
    pieces.heading("Pieces Heading", "Nest pieces");
    nest.txt_nest_parts = pieces.line("Nest Parts");
    nest.txt_nest_parts_finsihed = pieces.line("Nest Finished");
    nest.txt_nest_part_unfinsihed = pieces.line("Nest Unfinished");
    Column kinds{p, 150.0f, 260.0f, 23.0f, 44.0f, -30.0f};
    kinds.heading("Kinds Heading", "By kind");
    nest.txt_chambers = kinds.line("Nest Chambers");
    nest.txt_tunnel = kinds.line("Nest Tunnels");
}

// A slider of the control page on one row, beside its label on the left.
ui::Slider& control_slider(SceneObject& p, const std::string& name, float y, float min, float max, bool whole) {
    ui::Slider& s = widget<ui::Slider>(p, name, {{1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, y}, {400.0f, 40.0f}});
    s.set_range(min, max);
    s.set_whole_numbers(whole);
    return s;
}

Ref<ui::Text> control_label(SceneObject& p, const std::string& name, float y, float x = 24.0f, float width = 300.0f,
                            ui::TextAlign align = ui::TextAlign::left) {
    return &text(p, name, "", {{0.0f, 1.0f}, {0.0f, 1.0f}, {x, y}, {width, 40.0f}}, 20.0f, popup_text, align);
}

void build_control_page(AntControlPanel& control, Player_Brain& brain) {
    SceneObject& p = control.object();
    control.colony = brain.colony;
    control.player = &brain;
    control.terrain = Terrain::find(p.scene());
    // Scouts go out of the entrance along z, as the game scene lays out their area.
    control.is_x = false;

    control.txt_numberofants =
        &text(p, "Control Ants", "", from_top(0.0f, -8.0f, {700.0f, 30.0f}), 21.0f, heading_colour);
    // The share: foragers on the left end of the slider, nest ants on the right.
    control.txt_numberofsoldier = control_label(p, "Control Foragers", -44.0f, 24.0f, 190.0f);
    control.txt_numberofworkers = control_label(p, "Control Nest Ants", -44.0f, 534.0f, 182.0f, ui::TextAlign::right);
    control.ant_ratio = &widget<ui::Slider>(p, "Nest Ant Share", from_top(0.0f, -44.0f, {300.0f, 40.0f}));
    control.ant_ratio->set_whole_numbers(true);

    control.txt_exploration_area = control_label(p, "Control Range", -96.0f);
    control.range_area = &control_slider(p, "Forage Range", -96.0f, shortest_range, brain.farest_z, true);
    control.txt_guarding_ants = control_label(p, "Control Guards", -148.0f);
    control.gurad_ratio = &control_slider(p, "Guard Count", -148.0f, 0.0f, 0.0f, true);
    ui::Text& radius = *control_label(p, "Control Guard Range", -200.0f);
    ui::Slider& guard_range = control_slider(p, "Guard Range", -200.0f, 0.0f, 150.0f, false);
    guard_range.set_value_without_notify(control.current_range);
    control.guard_range = &guard_range;
    Slider_Change& radius_text = guard_range.object().add<Slider_Change>();
    radius_text.slider = &guard_range;
    radius_text.change_text(radius);
    guard_range.on_value_changed.add_listener(
        [c = Ref<Slider_Change>(&radius_text), t = Ref<ui::Text>(&radius)](float) {
            if (c && t) c->change_text(*t);
        });
    for (const Ref<ui::Slider>& s : {control.ant_ratio, control.range_area, control.gurad_ratio})
        s->on_value_changed.add_listener([c = Ref<AntControlPanel>(&control)](float) {
            if (c) c->update_slider_texts();
        });

    ui::Button& erase = button(p, "Delete Waypoints Button", "Delete all waypoints",
                               {{0.0f, 0.0f}, {0.0f, 0.0f}, {24.0f, 10.0f}, {300.0f, 50.0f}}, 20.0f);
    on_press(erase, control, [](AntControlPanel& c) { c.delte_all_pheros(); });
    control.btn_delete_pheros = &erase;
}

// Leaving the game loses what was played since the last save: ask first. The question lies over
// the window's pages and goes when the window closes.
void build_return_dialog(SceneObject& window, Colony_Manager& manager, ui::Button& ask, ui::Button& close) {
    SceneObject& dialog = popup(window, "Return Dialog", "Return to the start?", {540.0f, 230.0f});
    popup_line(dialog, "Return Text", "What was played since the last save is lost.", -66.0f, 500.0f);
    on_press(popup_button(dialog, "Return Confirm Button", "Return", -115.0f), manager,
             [](Colony_Manager& m) { m.got_to_start_scene(); });
    closes(popup_button(dialog, "Return Cancel Button", "Stay", 115.0f), dialog);
    closes(close, dialog);
    dialog.set_active(false);
    ask.on_click.add_listener([d = Ref<SceneObject>(&dialog)] {
        if (SceneObject* o = d.get()) o->set_active(true);
    });
}

}  // namespace

void build_colony_window(SceneObject& canvas, Player_Brain& brain) {
    SceneObject& window = popup(canvas, "Colony Window", "Colony", window_size);
    // Under the top rows (the level bars, the speed buttons and the view buttons, which the game
    // goes on needing) and left of the right column at every scale: where the screen is too low
    // for it there, the canvas fits itself smaller while the window is open.
    ui::Panel& frame = *window.get<ui::Panel>();
    frame.anchor = frame.pivot = Vec2{0.5f, 1.0f};
    frame.offset = Vec2{0.0f, -(top_rows_bottom + 8.0f)};
    Colony_Manager& manager = window.add<Colony_Manager>();
    // The world goes on behind it, but the keys are the window's.
    if (auto* movement = brain.object().get<Player_Movement>()) movement->covering.emplace_back(&window);

    const char* tab_names[] = {"Statistics Tab", "Nest Tab", "Control Tab"};
    const char* tab_labels[] = {"Statistics", "Nest", "Control"};
    std::array<ui::Button*, 3> tabs{};
    for (int i = 0; i < 3; ++i) {
        ui::Button& tab = button(window, tab_names[i], tab_labels[i],
                                 from_top(-220.0f + 220.0f * static_cast<float>(i), -62.0f, {200.0f, 54.0f}));
        on_press(tab, manager, [i](Colony_Manager& m) { m.show_panel(i); });
        tabs[static_cast<std::size_t>(i)] = &tab;
    }
    manager.stat_panelbtn = tabs[0];
    manager.nest_panlbtn = tabs[1];
    manager.control_panelbtn = tabs[2];

    AntStatisticPanel& stats = page<AntStatisticPanel>(window, "Statistic Panel");
    stats.colony = brain.colony;
    if (brain.colony) stats.nest_info = brain.colony->nest_info;
    build_statistics(stats);
    build_history_charts(stats, brain.colony ? brain.colony->object().get<ColonyHistory>() : nullptr);
    NestControlPanel& nest = page<NestControlPanel>(window, "Nest Panel");
    nest.nest_info = stats.nest_info;
    build_nest_page(nest);
    AntControlPanel& control = page<AntControlPanel>(window, "Control Panel");
    build_control_page(control, brain);
    manager.Statistic_Panel = &stats.object();
    manager.Nest_Panel = &nest.object();
    manager.Control_Panel = &control.object();

    // At the top of the right column, above the Command button. The window closes the way it
    // opens, through the button's activator, so that closing it applies the control panel.
    ui::Button& open = button(canvas, "Colony Button", "Colony", bottom_right(30, 520, 150, 64));
    Panel_activator& activator = open.object().add<Panel_activator>();
    activator.panel = &window;
    activator.chrachterPanel = brain.chracter_change_panel;
    on_press(open, activator, [](Panel_activator& a) { a.clicked(); });
    ui::Button& close = popup_button(window, "Colony Close Button", "Close");
    manager.btn_x = &close;
    on_press(close, activator, [](Panel_activator& a) { a.clicked(); });
    escape_presses(close, window);
    ui::Button& leave = button(window, "Return Button", "Return to start",
                               {{0.0f, 0.0f}, {0.0f, 0.0f}, {20.0f, 24.0f}, {220.0f, 56.0f}}, 20.0f);
    build_return_dialog(window, manager, leave, close);
}

}  // namespace fm::content
