#pragma once
// How fast the game runs: paused, or one, two, four or eight frames of game time per frame shown.
// A faster game runs more frames of the same length, never longer ones, so that it passes
// through the very states the game at 1x passes through.

#include <array>
#include <string_view>

namespace fm {

class Preferences;

class GameSpeed {
public:
    static constexpr std::array<int, 4> speeds{1, 2, 4, 8};

    bool paused() const { return paused_; }
    // Frames of game time per frame shown while running.
    int speed() const { return speed_; }
    // What the game clock gains per second shown: 0 while paused.
    float scale() const { return paused_ ? 0.0f : static_cast<float>(speed_); }

    // One of `speeds` (others are ignored); it also ends a pause.
    void set_speed(int speed);
    void pause() { paused_ = true; paused_by_focus_ = false; }
    void toggle_pause() { paused_ ? resume() : pause(); }
    void resume() { paused_ = false; paused_by_focus_ = false; }

    // The window stops the game when it loses the focus and goes on when it is back, unless the
    // player paused or chose a speed meanwhile.
    void focus_lost();
    void focus_gained();

private:
    int speed_ = 1;
    bool paused_ = false;
    bool paused_by_focus_ = false;
};

// The setting that lets the game go on while the window is in the background: 1 (the default)
// pauses it there, 0 does not.
inline constexpr std::string_view pause_without_focus_key = "pause_without_focus";
bool pauses_without_focus(const Preferences& preferences);

}  // namespace fm
