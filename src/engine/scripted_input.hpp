#pragma once
// A timeline of input, for tests and for `--script` files.
//
// Each event runs in the first frame whose clock reaches its time (the engine's frames keep it: at
// any speed it is game time, and it goes on while the game is paused); events due in the same
// frame run in time order, and events of the same time in the order they were added. The text
// form has one command per line, `#` starts a comment, and a quoted word may hold spaces:
//
//   at 1.5 key_down f            at 2 tap 100 200
//   at 1.6 key_up f              at 3 drag 10 10 200 200 0.5
//   at 1.7 key space 0.5         at 4 click 0 300 400
//   at 5 axis "Mouse X" 1 0.25   at 6 joystick 0 1 2
//
// Commands: key_down KEY, key_up KEY, key KEY [SECONDS], mouse_move X Y, mouse_down BUTTON,
// mouse_up BUTTON, click BUTTON X Y, wheel NOTCHES, tap X Y, drag X1 Y1 X2 Y2 SECONDS,
// joystick X Y [SECONDS], touchpad VALUE [SECONDS], axis NAME VALUE [SECONDS]. Without SECONDS a
// key is pressed and released within one frame and a control keeps its value until changed.
// Lines with other commands are handed back to the caller, which runs its own (press a UI
// button, take a screenshot...) and can schedule them with at() to keep their order.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.hpp"

namespace fm {

// A line of a script whose command the input parser does not know.
struct ScriptCommand {
    int line = 0;
    double time = 0.0;
    std::string name;
    std::vector<std::string> args;
};

struct ScriptError {
    int line = 0;
    std::string message;
    // "line 3: unknown key 'foo'"
    std::string text() const;
};

struct ScriptLoad {
    std::optional<ScriptError> error;  // the first bad line; nothing was scheduled then
    std::vector<ScriptCommand> unhandled;
    bool ok() const { return !error; }
};

class ScriptedInput : public InputSource {
public:
    using Action = std::function<void(InputState&)>;

    ScriptedInput() = default;
    // Its events refer to it.
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // The general form the others are built on.
    void at(double time, Action action);

    void key_down(double time, Key key);
    void key_up(double time, Key key);
    // Presses and releases within one frame, or holds for `seconds`.
    void key_press(double time, Key key, double seconds = 0.0);
    void mouse_move(double time, Vec2 position);
    void mouse_down(double time, int button);
    void mouse_up(double time, int button);
    // Moves there, presses and releases within one frame.
    void click(double time, int button, Vec2 position);
    void wheel(double time, float notches);
    // Each finger gets the smallest id not in use.
    void tap(double time, Vec2 position);
    // Began at `from`, moved along the straight line in the frames between, ended at `to`.
    void drag(double time, Vec2 from, Vec2 to, double seconds);
    // Zero seconds: the value stays until changed; otherwise it returns to rest (0) afterwards.
    void joystick(double time, Vec2 value, double seconds = 0.0);
    void touchpad(double time, float value, double seconds = 0.0);
    void axis(double time, Axis axis, float value, double seconds = 0.0);

    // Schedules the commands of a script, or nothing when a line is bad.
    ScriptLoad load(std::string_view text);

    // Nothing left to run.
    bool finished() const { return events_.empty() && drags_.empty(); }

    void poll(InputState& state, double time) override;

    // Reported to the snapshot every frame.
    Vec2 screen_size{1280.0f, 720.0f};

private:
    struct Drag {
        int finger = 0;
        Vec2 from{0.0f}, to{0.0f};
        double start = 0.0, seconds = 0.0;
        bool fresh = true;  // began this frame: stays at `from` until the next
    };

    int free_finger(const InputState& state) const;
    void advance_drags(InputState& state, double time);

    // A multimap keeps equal times in insertion order.
    std::multimap<double, Action> events_;
    std::vector<Drag> drags_;
};

}  // namespace fm
