/*
 * Switches the colony window between its panels by hiding all of them and then opening one.
 * show_panel first applies the control sliders if that panel is up, deactivaetAllPanel hides the
 * panels and resets the tab colours, and open shows, fills and marks the chosen one. No member
 * stores the current tab; control_showing reads the control panel's active flag instead.
 */
#include "command/colony_manager.hpp"

#include "command/ant_control_panel.hpp"
#include "command/ant_statistic_panel.hpp"
#include "command/nest_control_panel.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"

namespace fm {
namespace {

void show(const Ref<SceneObject>& panel, bool shown) {
    if (SceneObject* p = panel.get()) p->set_active(shown);
}

void paint(const Ref<ui::Button>& tab, const Color& c) {
    if (ui::Button* b = tab.get()) b->color = c;
}

template <class T>
T* panel_component(const Ref<SceneObject>& panel) {
    SceneObject* p = panel.get();
    return p ? p->get<T>() : nullptr;
}

}  // namespace

// oldColor has to be read before become_active, which paints the tabs with it; without a close
// button it keeps its white default.
void Colony_Manager::start() {
    if (const ui::Button* b = btn_x.get()) oldColor = b->color;
    become_active();
}

// Unlike show_panel, this hides the control panel without applying its sliders.
void Colony_Manager::become_active() {
    deactivaetAllPanel();
    open(statistics_tab);
}

bool Colony_Manager::control_showing() const {
    const SceneObject* p = Control_Panel.get();
    return p && p->active_self();
}

void Colony_Manager::apply_control_panel() {
    if (control_showing())
        if (auto* control = panel_component<AntControlPanel>(Control_Panel)) control->adjust_ant_ratio();
}

void Colony_Manager::paint_tabs(const Color& c) {
    paint(stat_panelbtn, c);
    paint(nest_panlbtn, c);
    paint(control_panelbtn, c);
}

// Applying comes first: once deactivaetAllPanel has cleared the active flag, apply_control_panel
// would find nothing showing and the slider changes would be lost.
void Colony_Manager::show_panel(int i) {
    apply_control_panel();
    deactivaetAllPanel();
    open(i);
}

void Colony_Manager::open(int i) {
    switch (i) {
        case statistics_tab:
            show(Statistic_Panel, true);
            if (auto* stats = panel_component<AntStatisticPanel>(Statistic_Panel)) stats->become_active();
            paint(stat_panelbtn, Color::green());
            break;
        case nest_tab:
            show(Nest_Panel, true);
            if (auto* nest = panel_component<NestControlPanel>(Nest_Panel)) nest->become_active();
            paint(nest_panlbtn, Color::green());
            break;
        case control_tab:
            show(Control_Panel, true);
            if (auto* control = panel_component<AntControlPanel>(Control_Panel)) control->become_active();
            paint(control_panelbtn, Color::green());
            break;
        default:
            break;
    }
}

void Colony_Manager::deactivaetAllPanel() {
    show(Statistic_Panel, false);
    show(Nest_Panel, false);
    show(Control_Panel, false);
    paint_tabs(oldColor);
}

// The panels themselves are not hidden here; only the tab colours are reset.
void Colony_Manager::adjust_ant_ratio() {
    apply_control_panel();
    paint_tabs(oldColor);
}

// Without a Game_Info object there is nothing to destroy, and the load goes ahead all the same.
void Colony_Manager::got_to_start_scene() {
    if (SceneObject* info = scene().find("Game_Info", true)) scene().destroy(*info);
    engine().load_scene(0);
}

}  // namespace fm
