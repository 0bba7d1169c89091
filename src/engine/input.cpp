/*
 * Turns what an input source reports into one snapshot per frame. Input first clears the old
 * edges, then lets the source report into the same InputState, then works out the axes and named
 * buttons; the order matters, as each step reads what the one before left. Held levels, positions
 * and the source's own axes carry over between frames, so a source need only report changes. Edges
 * and wheel movement last a single frame.
 */
#include "engine/input.hpp"

#include <algorithm>
#include <cmath>

namespace fm {
namespace {

// Indexed by the value of Key, so the order must match the enum. A list that is too short still
// compiles: std::array fills the rest with empty names.
constexpr std::array<std::string_view, key_count> key_names{
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Escape", "Enter", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "Up", "Down", "Left", "Right",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
};

constexpr std::array<std::string_view, pad_button_count> pad_button_names{
    "A", "B", "X", "Y", "Back", "Guide", "Start", "Left stick", "Right stick", "LB", "RB",
    "Pad up", "Pad down", "Pad left", "Pad right", "LT", "RT",
};

constexpr std::array<std::string_view, axis_count> axis_names{
    "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Vertical", "Horizontal",
};

constexpr std::array<std::string_view, button_count> button_names{"Jump"};
// Runs parallel to button_names: entry i is the key that also works button i in end_frame.
constexpr std::array<Key, button_count> button_keys{Key::space};

// Folds only A to Z, whatever the locale. The sizes are compared first because std::equal reads as
// many characters of b as a has.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Matches exactly, unlike key_from_name: "Jump" is found, "jump" is not.
template <class Enum, std::size_t N>
std::optional<Enum> find_name(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<Enum>(i);
    return std::nullopt;
}

}  // namespace

std::string_view key_name(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < key_count ? key_names[i] : std::string_view{};
}

std::optional<Key> key_from_name(std::string_view name) {
    for (std::size_t i = 0; i < key_count; ++i)
        if (same_ignoring_case(key_names[i], name)) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view pad_button_name(PadButton button) {
    auto i = static_cast<std::size_t>(button);
    return i < pad_button_count ? pad_button_names[i] : std::string_view{};
}

std::string_view axis_name(Axis axis) {
    auto i = static_cast<std::size_t>(axis);
    return i < axis_count ? axis_names[i] : std::string_view{};
}

std::optional<Axis> axis_from_name(std::string_view name) { return find_name<Axis>(axis_names, name); }

std::string_view button_name(InputButton button) {
    auto i = static_cast<std::size_t>(button);
    return i < button_count ? button_names[i] : std::string_view{};
}

std::optional<InputButton> button_from_name(std::string_view name) { return find_name<InputButton>(button_names, name); }

float InputState::axis(std::string_view name) const {
    auto a = axis_from_name(name);
    return a ? axis(*a) : 0.0f;
}

bool InputState::button(std::string_view name) const {
    auto b = button_from_name(name);
    return b && button(*b);
}

bool InputState::button_down(std::string_view name) const {
    auto b = button_from_name(name);
    return b && button_down(*b);
}

bool InputState::button_up(std::string_view name) const {
    auto b = button_from_name(name);
    return b && button_up(*b);
}

// The pointer leads into touches_, so it holds only until touches are next added or removed.
const Touch* InputState::touch(int finger_id) const {
    for (const Touch& t : touches_)
        if (t.finger_id == finger_id) return &t;
    return nullptr;
}

Touch* InputState::find_touch(int finger_id) {
    for (Touch& t : touches_)
        if (t.finger_id == finger_id) return &t;
    return nullptr;
}

void InputState::set_mouse_position(Vec2 position) {
    if (!mouse_seen_) mouse_frame_start_ = position;
    mouse_seen_ = true;
    mouse_position_ = position;
}

void InputState::touch_began(int finger_id, Vec2 position) {
    // A finger that taps and lands again within one frame drops its pending end; otherwise the
    // next begin_frame would end the new touch.
    std::erase_if(late_ends_, [&](const auto& e) { return e.first == finger_id; });
    Touch fresh{finger_id, TouchPhase::began, position, Vec2{0.0f}};
    // A finger id that comes back takes over its old entry, which keeps at most one touch per id.
    if (Touch* t = find_touch(finger_id))
        *t = fresh;
    else
        touches_.push_back(fresh);
}

void InputState::touch_moved(int finger_id, Vec2 position) {
    Touch* t = find_touch(finger_id);
    if (!t || t->phase == TouchPhase::ended || t->phase == TouchPhase::cancelled) return;
    // Adds up over several reports in a frame: moves from x = 0 to 3 and then to 5 give a delta of
    // 5.
    t->delta += position - t->position;
    t->position = position;
    // A touch that began this frame stays `began` even if it also moved, so that rules waiting for
    // the start do not miss it.
    if (t->phase != TouchPhase::began) t->phase = TouchPhase::moved;
}

void InputState::touch_ended(int finger_id, Vec2 position) {
    // The last movement has to go in first, since touch_moved ignores a touch that has already
    // ended.
    touch_moved(finger_id, position);
    end_touch(finger_id, TouchPhase::ended);
}

void InputState::touch_cancelled(int finger_id) { end_touch(finger_id, TouchPhase::cancelled); }

void InputState::end_touch(int finger_id, TouchPhase phase) {
    Touch* t = find_touch(finger_id);
    if (!t || t->phase == TouchPhase::ended || t->phase == TouchPhase::cancelled) return;
    if (t->phase == TouchPhase::began)
        late_ends_.emplace_back(finger_id, phase);
    else
        t->phase = phase;
}

// A value that is not a number says nothing about the stick: the last one stays.
void InputState::set_joystick(Vec2 value) {
    if (std::isfinite(value.x) && std::isfinite(value.y)) joystick_ = glm::clamp(value, Vec2{-1.0f}, Vec2{1.0f});
}

void InputState::set_touchpad(float value) {
    if (std::isfinite(value)) touchpad_ = value;
}

void InputState::set_axis(Axis axis, float value) {
    if (std::isfinite(value)) direct_axes_[static_cast<std::size_t>(axis)] = value;
}

void InputState::begin_frame() {
    for (Switch& s : keys_) s.clear_edges();
    for (Switch& s : mouse_) s.clear_edges();
    for (Switch& s : pads_) s.clear_edges();
    pressed_.clear();
    for (Switch& s : direct_buttons_) s.clear_edges();
    // mouse_delta measures from here, so several position reports in one frame count as one
    // movement.
    mouse_frame_start_ = mouse_position_;
    wheel_ = 0.0f;
    pointer_over_ui = false;

    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::stationary;
        t.delta = Vec2{0.0f};
    }
    // Applied after the loop above, which would otherwise reset the phase to stationary. A tap
    // within frame 5 thus reads as began in 5 and ended in 6, and is erased at the start of 7.
    for (const auto& [finger, phase] : late_ends_)
        if (Touch* t = find_touch(finger)) t->phase = phase;
    late_ends_.clear();
}

void InputState::end_frame() {
    auto held = [this](Key k) { return key(k) ? 1.0f : 0.0f; };
    // A stick at 0.6 with W held adds up to 1.6 and is cut to 1. W and Up together count once,
    // through std::max below, and W with S cancel out to 0.
    auto keyboard = [](float direct, float keys) { return std::clamp(direct + keys, -1.0f, 1.0f); };
    // Not clamped, unlike the keyboard axes: 25 pixels in a frame read as 2.5.
    const Vec2 mouse = mouse_delta() * mouse_axis_per_pixel;
    auto direct = [this](Axis a) { return direct_axes_[static_cast<std::size_t>(a)]; };
    auto set = [this](Axis a, float v) { axes_[static_cast<std::size_t>(a)] = v; };

    set(Axis::mouse_x, direct(Axis::mouse_x) + mouse.x);
    set(Axis::mouse_y, direct(Axis::mouse_y) + mouse.y);
    set(Axis::mouse_scroll_wheel, direct(Axis::mouse_scroll_wheel) + wheel_);
    set(Axis::vertical, keyboard(direct(Axis::vertical), std::max(held(Key::w), held(Key::up)) - std::max(held(Key::s), held(Key::down))));
    set(Axis::horizontal, keyboard(direct(Axis::horizontal), std::max(held(Key::d), held(Key::right)) - std::max(held(Key::a), held(Key::left))));

    for (std::size_t i = 0; i < button_count; ++i) {
        const Switch& k = keys_[static_cast<std::size_t>(button_keys[i])];
        const Switch& d = direct_buttons_[i];
        Switch& b = buttons_[i];
        // The edges compare with b.held from the last frame, so it is overwritten last. For a tap
        // within the frame `now` is false but k.down is true, which gives both down and up.
        // Pressing the second input while the first is held gives no new down, and up waits until
        // both are released.
        const bool now = k.held || d.held;
        // A press and release within the frame still counts as a press and a release.
        b.down = !b.held && (now || k.down || d.down);
        b.up = (b.held || b.down) && !now;
        b.held = now;
    }
}

void Input::set_source(InputSource* source) {
    // Not owned: the source must outlive its use here or be replaced first. The reset below also
    // restores the default screen size until the new source reports one.
    source_ = source;
    state_ = InputState{};
}

void Input::begin_frame(double time) {
    state_.begin_frame();
    // Without a source the frame still runs, so old edges are cleared all the same.
    if (source_) source_->poll(state_, time);
    state_.end_frame();
}

}  // namespace fm
