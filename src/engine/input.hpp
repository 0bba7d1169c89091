#pragma once
// Input model: a per-frame snapshot that a source fills and the rules read.
//
// A source reports levels (a key is held, a finger is at a point) through the report functions of
// InputState while Input polls it; the snapshot turns them into edges (went down, went up, touch
// began, ended) that last exactly the frame they happened in. Positions are in pixels with the
// origin at the bottom-left corner of the screen.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math.hpp"

namespace fm {

enum class Key : std::uint8_t {
    a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
    digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    space, escape, enter, tab, backspace, delete_key, insert, home, end, page_up, page_down,
    up, down, left, right,
    left_shift, right_shift, left_control, right_control, left_alt, right_alt,
    count
};
inline constexpr std::size_t key_count = static_cast<std::size_t>(Key::count);

// Names: "A".."Z", "0".."9", "F1".."F12", "Space", "Escape", "Enter", "Tab", "Backspace",
// "Delete", "Insert", "Home", "End", "PageUp", "PageDown", "Up", "Down", "Left", "Right",
// "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt".
std::string_view key_name(Key key);
// Case-insensitive: "f", "F" and "space" all work.
std::optional<Key> key_from_name(std::string_view name);

// The named axes the rules read.
enum class Axis : std::uint8_t { mouse_x, mouse_y, mouse_scroll_wheel, vertical, horizontal, count };
inline constexpr std::size_t axis_count = static_cast<std::size_t>(Axis::count);
// "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Vertical", "Horizontal".
std::string_view axis_name(Axis axis);
std::optional<Axis> axis_from_name(std::string_view name);

// The named buttons; "Jump" also follows Space.
enum class InputButton : std::uint8_t { jump, count };
inline constexpr std::size_t button_count = static_cast<std::size_t>(InputButton::count);
std::string_view button_name(InputButton button);
std::optional<InputButton> button_from_name(std::string_view name);

// A game controller's buttons; the triggers count as buttons once pressed past half way.
enum class PadButton : std::uint8_t {
    a, b, x, y, back, guide, start, left_stick, right_stick, left_shoulder, right_shoulder,
    dpad_up, dpad_down, dpad_left, dpad_right, left_trigger, right_trigger,
    count
};
inline constexpr std::size_t pad_button_count = static_cast<std::size_t>(PadButton::count);
// "A", "B", "X", "Y", "Back", "Guide", "Start", "Left stick", "Right stick", "LB", "RB",
// "Pad up", "Pad down", "Pad left", "Pad right", "LT", "RT".
std::string_view pad_button_name(PadButton button);

enum class TouchPhase : std::uint8_t { began, moved, stationary, ended, cancelled };

struct Touch {
    int finger_id = 0;
    TouchPhase phase = TouchPhase::began;
    Vec2 position{0.0f};
    Vec2 delta{0.0f};  // movement since the last frame
};

class InputState {
public:
    static constexpr int mouse_button_count = 3;
    // "Mouse X" and "Mouse Y" per pixel of pointer movement: a 10-pixel move reads as 1.
    static constexpr float mouse_axis_per_pixel = 0.1f;

    // Queries. Out-of-range buttons and unknown names read as nothing pressed and 0.
    float axis(Axis axis) const { return axes_[static_cast<std::size_t>(axis)]; }
    float axis(std::string_view name) const;
    bool button(InputButton b) const { return buttons_[static_cast<std::size_t>(b)].held; }
    bool button_down(InputButton b) const { return buttons_[static_cast<std::size_t>(b)].down; }
    bool button_up(InputButton b) const { return buttons_[static_cast<std::size_t>(b)].up; }
    bool button(std::string_view name) const;
    bool button_down(std::string_view name) const;
    bool button_up(std::string_view name) const;
    bool key(Key k) const { return keys_[static_cast<std::size_t>(k)].held; }
    bool key_down(Key k) const { return keys_[static_cast<std::size_t>(k)].down; }
    bool key_up(Key k) const { return keys_[static_cast<std::size_t>(k)].up; }
    // The keys of the keyboard that went down this frame as the player pressed them, before the
    // control bindings turned them into the game's keys: what a screen that binds keys listens to.
    const std::vector<Key>& keys_pressed() const { return pressed_; }
    // A controller button that went down this frame, whatever it is bound to.
    bool pad_button_down(PadButton b) const { return pads_[static_cast<std::size_t>(b)].down; }
    bool mouse_button(int i) const { return valid_mouse_button(i) && mouse_[i].held; }
    bool mouse_button_down(int i) const { return valid_mouse_button(i) && mouse_[i].down; }
    bool mouse_button_up(int i) const { return valid_mouse_button(i) && mouse_[i].up; }
    Vec2 mouse_position() const { return mouse_position_; }
    Vec2 mouse_delta() const { return mouse_position_ - mouse_frame_start_; }
    float mouse_wheel() const { return wheel_; }
    const std::vector<Touch>& touches() const { return touches_; }
    int touch_count() const { return static_cast<int>(touches_.size()); }
    const Touch* touch(int finger_id) const;
    // The on-screen controls: "Joystick" (x and y in -1..1, 0 at rest) and "Touchpad".
    Vec2 joystick() const { return joystick_; }
    float touchpad() const { return touchpad_; }
    Vec2 screen_size() const { return screen_size_; }

    // Set by whoever routes the pointer to the UI, when the UI took this frame's pointer, so
    // that world rules leave the click alone. Cleared at the start of every frame.
    bool pointer_over_ui = false;

    // Reports, for sources while they are polled. A key or button reported held while already
    // held gives no new edge; pressed and released within one frame gives both edges.
    void set_key(Key k, bool held) { keys_[static_cast<std::size_t>(k)].set(held); }
    void report_pressed(Key k) { pressed_.push_back(k); }
    void set_pad_button(PadButton b, bool held) { pads_[static_cast<std::size_t>(b)].set(held); }
    void set_mouse_button(int i, bool held) {
        if (valid_mouse_button(i)) mouse_[i].set(held);
    }
    void set_mouse_position(Vec2 position);
    void add_mouse_wheel(float notches) { wheel_ += notches; }
    // A finger that begins and ends within one frame reads as began now and ended next frame,
    // so that a quick tap is seen by the rules that wait for a began touch.
    void touch_began(int finger_id, Vec2 position);
    void touch_moved(int finger_id, Vec2 position);
    void touch_ended(int finger_id, Vec2 position);
    void touch_cancelled(int finger_id);
    // A source's own value for an axis (a gamepad stick), kept until changed. Added to what the
    // keys and the mouse give; the keyboard axes stay within -1..1.
    // Values that are not finite are ignored, here and for the on-screen controls.
    void set_axis(Axis axis, float value);
    // A source's own button (a gamepad button), combined with the key it follows.
    void set_button(InputButton b, bool held) { direct_buttons_[static_cast<std::size_t>(b)].set(held); }
    void set_joystick(Vec2 value);
    void set_touchpad(float value);
    void set_screen_size(Vec2 size) { screen_size_ = size; }

private:
    friend class Input;

    struct Switch {
        bool held = false, down = false, up = false;
        void set(bool now) {
            if (now && !held) down = true;
            if (!now && held) up = true;
            held = now;
        }
        void clear_edges() { down = up = false; }
    };

    static bool valid_mouse_button(int i) { return i >= 0 && i < mouse_button_count; }
    Touch* find_touch(int finger_id);
    void end_touch(int finger_id, TouchPhase phase);

    // Before the source reports: drops last frame's edges and finished touches.
    void begin_frame();
    // After it reported: works out the axes and buttons that follow keys and mouse.
    void end_frame();

    std::array<Switch, key_count> keys_{};
    std::array<Switch, mouse_button_count> mouse_{};
    std::array<Switch, pad_button_count> pads_{};
    std::vector<Key> pressed_;
    std::array<Switch, button_count> direct_buttons_{};
    std::array<Switch, button_count> buttons_{};
    std::array<float, axis_count> direct_axes_{};
    std::array<float, axis_count> axes_{};
    Vec2 mouse_position_{0.0f};
    Vec2 mouse_frame_start_{0.0f};
    bool mouse_seen_ = false;  // the first reported position is a placement, not a movement
    float wheel_ = 0.0f;
    std::vector<Touch> touches_;
    // Fingers that began this frame and already lifted: they end next frame.
    std::vector<std::pair<int, TouchPhase>> late_ends_;
    Vec2 joystick_{0.0f};
    float touchpad_ = 0.0f;
    Vec2 screen_size_{1280.0f, 720.0f};
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Reports into the snapshot of the frame that begins at game time `time`.
    virtual void poll(InputState& state, double time) = 0;
};

class Input {
public:
    // A new source starts from a snapshot with nothing held.
    void set_source(InputSource* source);
    InputSource* source() const { return source_; }
    // Called by the engine at the start of every frame.
    void begin_frame(double time);
    const InputState& state() const { return state_; }

    float axis(Axis a) const { return state_.axis(a); }
    float axis(std::string_view name) const { return state_.axis(name); }
    bool button(std::string_view name) const { return state_.button(name); }
    bool button_down(std::string_view name) const { return state_.button_down(name); }
    bool button_up(std::string_view name) const { return state_.button_up(name); }
    bool key(Key k) const { return state_.key(k); }
    bool key_down(Key k) const { return state_.key_down(k); }
    bool key_up(Key k) const { return state_.key_up(k); }
    bool mouse_button(int i) const { return state_.mouse_button(i); }
    bool mouse_button_down(int i) const { return state_.mouse_button_down(i); }
    bool mouse_button_up(int i) const { return state_.mouse_button_up(i); }
    Vec2 mouse_position() const { return state_.mouse_position(); }
    const std::vector<Touch>& touches() const { return state_.touches(); }
    int touch_count() const { return state_.touch_count(); }
    Vec2 joystick() const { return state_.joystick(); }
    float touchpad() const { return state_.touchpad(); }
    bool pointer_over_ui() const { return state_.pointer_over_ui; }
    Vec2 screen_size() const { return state_.screen_size(); }

private:
    InputSource* source_ = nullptr;
    InputState state_;
};

}  // namespace fm
