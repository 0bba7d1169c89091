/*
 * Lays out one row of pause, speed buttons and a paused sign, and hands each widget to the
 * GameSpeedBar on their shared holder. Presses go to that bar, which is added first because the
 * button callbacks need it.
 */
#include "content/player/game_speed_controls.hpp"

#include <string>

#include "content/player/canvas_widgets.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "player/game_speed_bar.hpp"

namespace fm::content {

namespace {

constexpr Vec2 button_size{58.0f, 40.0f};
constexpr float speed_button_gap = 6.0f;
// Under the energy and health bars, at their left edge.
constexpr Vec2 first_at{20.0f, -98.0f};

// Offsets run downward as negative y, so the row ends at 98 + 40 = 138, exactly the limit; a
// taller button stops the build.
static_assert(-first_at.y + button_size.y <= top_rows_bottom);

// Slots step by 58 + 6 = 64, so slot 2 starts at x = 148.
Place slot(int i) {
    return {{0.0f, 1.0f}, {0.0f, 1.0f}, {first_at.x + (button_size.x + speed_button_gap) * static_cast<float>(i), first_at.y}, button_size};
}

}  // namespace

void build_game_speed_controls(SceneObject& canvas) {
    SceneObject& holder = canvas.scene().create("Game Speed", &canvas);
    GameSpeedBar& bar = holder.add<GameSpeedBar>();
    bar.normal_colour = button_colour;
    ui::Button& pause = button(holder, "Pause Button", "II", slot(0), 20.0f);
    calls(pause, bar, [](GameSpeedBar& b) { b.press_pause(); });
    bar.pause_button = &pause;
    for (std::size_t i = 0; i < GameSpeed::speeds.size(); ++i) {
        const int speed = GameSpeed::speeds[i];
        const std::string label = std::to_string(speed) + "x";
        // Slot 0 holds the pause button, hence the + 1.
        ui::Button& b = button(holder, "Speed " + label + " Button", label, slot(static_cast<int>(i) + 1), 20.0f);
        // Captured by value, since the loop's local is gone when a press comes.
        calls(b, bar, [speed](GameSpeedBar& target) { target.press_speed(speed); });
        bar.speed_buttons[i] = &b;
    }
    // On a dark band, so that it reads over sky, sand and the nest alike.
    Place beside = slot(static_cast<int>(GameSpeed::speeds.size()) + 1);
    beside.size.x = 110.0f;
    ui::Panel& sign = widget<ui::Panel>(holder, "Paused Sign", beside);
    sign.background = bar_back;
    text(sign.object(), "Paused Text", "Paused", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, beside.size}, 20.0f, popup_text);
    sign.object().set_active(false);
    bar.paused_sign = &sign.object();
}

}  // namespace fm::content
