/*
 * Switches between the listed speeds and pauses when focus is lost.
 */
#include "engine/game_speed.hpp"

#include <algorithm>

#include "engine/preferences.hpp"

namespace fm {

void GameSpeed::set_speed(int speed) {
    if (std::find(speeds.begin(), speeds.end(), speed) == speeds.end()) return;
    speed_ = speed;
    resume();
}

void GameSpeed::focus_lost() {
    // An existing pause is left unmarked, so one not caused by losing focus outlasts its return.
    if (paused_) return;
    paused_ = true;
    paused_by_focus_ = true;
}

void GameSpeed::focus_gained() {
    if (paused_by_focus_) resume();
}

bool pauses_without_focus(const Preferences& preferences) { return preferences.get_int(pause_without_focus_key, 1) != 0; }

}  // namespace fm
