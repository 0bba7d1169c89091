/*
 * Shows one of two levels of the player's ant as a bar fill and a percentage, written at the start
 * and again whenever the countdown runs out.
 */
#include "player/health_bar.hpp"

#include <cmath>
#include <string>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "player/player_brain.hpp"

namespace fm {

void Health_Bar::start() {
    health_timer = health_time;
    refresh();
}

void Health_Bar::update(float dt) {
    health_timer -= dt;
    if (health_timer > 0.0f) return;
    health_timer = health_time;
    refresh();
}

void Health_Bar::refresh() {
    const Player_Brain* p = player.get();
    if (!p) return;
    // The clamp keeps the text within 0 to 100, and floor rounds down, so 0.559 reads 55 %.
    const float shown_level = clamp01(level == 0 ? p->enegy_level : p->health_level);
    if (ui::Image* b = bar.get()) b->set_fill_amount(shown_level);
    if (ui::Text* t = value.get()) t->text = std::to_string(static_cast<int>(std::floor(shown_level * 100.0f))) + " %";
}

}  // namespace fm
