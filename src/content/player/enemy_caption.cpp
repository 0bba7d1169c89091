/*
 * Captions the focused insect with its name and health on each update, and leaves the old text
 * standing when no insect is in focus.
 */
#include "content/player/enemy_caption.hpp"

#include <algorithm>
#include <cmath>

#include "agents/insect_brain.hpp"
#include "engine/ui/text.hpp"
#include "player/player_brain.hpp"

namespace fm::content {

std::string enemy_caption_text(std::string_view object_name, float health) {
    // Without a '(' find gives npos, so substr keeps the whole name.
    std::string_view kind = object_name.substr(0, object_name.find('('));
    while (!kind.empty() && kind.back() == ' ') kind.remove_suffix(1);
    // Clamp lets NaN through and casting it to int is undefined, so non-finite health shows 0.
    const int percent = std::isfinite(health) ? static_cast<int>(std::clamp(health, 0.0f, 1.0f) * 100.0f) : 0;
    return std::string(kind.empty() ? "Enemy" : kind) + " " + std::to_string(percent) + " %";
}

void Enemy_Caption::update(float /*dt*/) {
    const Player_Brain* p = player.get();
    ui::Text* t = caption.get();
    const SceneObject* focus = p ? p->focused_object.get() : nullptr;
    const Insect_Brain* insect = focus ? focus->get<Insect_Brain>() : nullptr;
    if (!t || !insect) return;
    t->text = enemy_caption_text(focus->name(), insect->health_level);
}

}  // namespace fm::content
