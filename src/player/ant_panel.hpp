#pragma once
// Ant_Panel: the order buttons of the interaction panel, acting on the nest mate the player's ant
// has in focus: follow me (or stop following), feed me (trophallaxis), feed the queen, and patrol
// around where you stand within the range the panel's slider gives.

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Player_Brain;
namespace ui {
class Slider;
class Text;
}  // namespace ui

class Ant_Panel : public Component {
public:
    Ref<SceneObject> intertact_panel;
    Ref<Player_Brain> player;
    Ref<ui::Text> txt_follow;  // the follow button's label
    Ref<ui::Text> txt_patrol;  // the patrol button's label: what a press will do

    void follow_me_button_clicked();
    void tophyllaxis_button_clicked();
    void feedqueen_button_clicked();
    void partol_button_clicked(const ui::Slider& slider);
    // While the panel is open: the patrol button says whether it starts or stops a patrol.
    void update(float dt) override;

private:
    void toggle_panel();
};

}  // namespace fm
