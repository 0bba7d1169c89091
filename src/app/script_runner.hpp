#pragma once
// `--script FILE`: the input commands of ScriptedInput plus the program's own, run at their times
// (at one time, the input events first, then these in the order written):
//
//   at 2 press "New Game"        presses the first usable button on an object of that name
//   at 2.5 show "Settings Canvas" switches on an object of that name (hide: off), for screens
//                                no button opens
//   at 2.5 type "Game Name Field" Colony   types the text into the text field of that name
//   at 3 screenshot shot.png     writes a PNG of the window (a logged no-op without one)
//   at 3.5 move_player 500 10 300 puts the object named "player" there
//   at 3.8 place Apple 500 0 90  brings a copy of a template into play there (insects, food,
//                                ants, brood: as the game's own builders do)
//   at 5 time_scale 8            runs the game at that speed (1, 2, 4 or 8; 0 pauses it)
//   at 6 window_focus off        the window loses the focus (on: gets it back), as when the
//                                player leaves it
//   at 4 quit                    ends the program after this frame
//
// A bad line rejects the whole script with the line number, before anything runs.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace fm {
class Engine;
class ScriptedInput;
}  // namespace fm

namespace fm::app {

struct ScriptHooks {
    // Takes a screenshot of the frame being made; empty where nothing is drawn.
    std::function<void(const std::string& path)> screenshot;
    // Makes the window lose (false) or get back (true) the focus; empty without a window.
    std::function<void(bool focused)> window_focus;
};

// Schedules the script's events on `input`; returns an error text, or "" when all went in.
std::string schedule_script(Engine& engine, ScriptedInput& input, std::string_view text, const ScriptHooks& hooks);
// A script longer than this is refused: no hand-written or generated timeline comes near it.
inline constexpr std::size_t max_script_bytes = std::size_t{16} << 20;
// Reads and schedules a script file; the error names the file.
std::string schedule_script_file(Engine& engine, ScriptedInput& input, const std::string& path, const ScriptHooks& hooks);

}  // namespace fm::app
