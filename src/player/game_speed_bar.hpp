#pragma once
// GameSpeedBar: the small control of the game's speed on the player's screen, a pause button and
// one button per speed; the one in force stands out, whoever chose it (a button, a key, the
// window losing the focus).

#include <array>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/game_speed.hpp"
#include "engine/ref.hpp"

namespace fm {

class SceneObject;
namespace ui {
class Button;
}

class GameSpeedBar : public Component {
public:
    Ref<ui::Button> pause_button;
    std::array<Ref<ui::Button>, GameSpeed::speeds.size()> speed_buttons;
    Ref<SceneObject> paused_sign;  // shown while the game is paused
    Color chosen_colour{0.55f, 0.82f, 0.38f, 0.95f};
    Color normal_colour = Color::white();

    // What the buttons do: the pause button pauses and goes on again, a speed button sets it.
    void press_pause();
    void press_speed(int speed);
    void update(float dt) override;
};

}  // namespace fm
