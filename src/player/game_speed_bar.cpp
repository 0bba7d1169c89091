/*
 * Passes presses on to the engine's GameSpeed and, on each update, colours the buttons from its
 * state, so changes made elsewhere show too. While paused, only the pause button is marked.
 */
#include "player/game_speed_bar.hpp"

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/scene_object.hpp"

namespace fm {

void GameSpeedBar::press_pause() { engine().speed().toggle_pause(); }

void GameSpeedBar::press_speed(int speed) { engine().speed().set_speed(speed); }

void GameSpeedBar::update(float /*dt*/) {
    const GameSpeed& speed = engine().speed();
    const auto mark = [this](const Ref<ui::Button>& b, bool chosen) {
        if (ui::Button* button = b.get()) button->color = chosen ? chosen_colour : normal_colour;
    };
    mark(pause_button, speed.paused());
    for (std::size_t i = 0; i < speed_buttons.size(); ++i)
        mark(speed_buttons[i], !speed.paused() && speed.speed() == GameSpeed::speeds[i]);
    // Calls set_active only when the sign's state differs from the pause.
    if (SceneObject* sign = paused_sign.get(); sign && sign->active_self() != speed.paused()) sign->set_active(speed.paused());
}

}  // namespace fm
