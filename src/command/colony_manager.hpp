#pragma once
// Colony_Manager: the colony window's three panels — statistics, nest and control — chosen with
// three tab buttons, the chosen tab green. The control panel applies its sliders to the colony
// when it is left for another tab or when the window closes.

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {
namespace ui {
class Button;
}

class Colony_Manager : public Component {
public:
    static constexpr int statistics_tab = 0, nest_tab = 1, control_tab = 2;

    // The panels carry AntStatisticPanel, NestControlPanel and AntControlPanel.
    Ref<SceneObject> Statistic_Panel, Nest_Panel, Control_Panel;
    Ref<ui::Button> stat_panelbtn, nest_panlbtn, control_panelbtn;
    Ref<ui::Button> btn_x;  // the close button; its colour is the tabs' normal colour
    Color oldColor = Color::white();

    // Set-up: the normal tab colour comes from the close button, then become_active.
    void start() override;

    // The window opens on the statistics panel, freshly filled.
    void become_active();
    // Leaves the control panel (applying it) for panel i; any other i leaves all hidden.
    void show_panel(int i);
    void deactivaetAllPanel();
    // The window closes: the control panel, if showing, applies its sliders.
    void adjust_ant_ratio();
    // Back to the first scene, without the game choice of this one.
    void got_to_start_scene();

private:
    bool control_showing() const;
    void apply_control_panel();
    void paint_tabs(const Color& c);
    // Shows and fills panel i and turns its tab green.
    void open(int i);
};

}  // namespace fm
