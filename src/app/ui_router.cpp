/*
 * Turns a frame's pointer events into actions on UI elements, and lets keys or a controller do the
 * same. A press binds its pointer to the element under it in captures_; later frames feed that
 * element until the release, which carries out the click and drops the binding. There are two
 * separate focuses: focused_ is the field being typed into, key_focus_ the control that focus
 * steps have reached. The focus methods measure with the screen size that route stored last, so
 * route should run first.
 */
#include "app/ui_router.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/line_chart.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/touch_controls.hpp"
#include "engine/ui/ui_actions.hpp"
#include "frontend/on_screen_keyboard.hpp"

namespace fm::app {
namespace {

// Shares captures_ with the finger ids, so it must not equal one of them.
constexpr int mouse_pointer = -1;

// Maps the horizontal position to the slider's range: x 150 on a slider from x 100 with width 200
// is the fraction 0.25, or 2.5 in a range of 0 to 10. Positions beyond the ends are held to them,
// and a slider without width gives its minimum.
float slider_value_at(const ui::Slider& slider, Vec2 at, Vec2 screen) {
    const ui::Rect r = slider.screen_rect(screen);
    const float f = r.size.x > 0.0f ? std::clamp((at.x - r.position.x) / r.size.x, 0.0f, 1.0f) : 0.0f;
    return lerp(slider.min_value(), slider.max_value(), f);
}

// A tap, click or drag on a chart puts its readout there.
void pick_at(ui::LineChart& chart, Vec2 at, Vec2 screen) {
    const ui::Rect r = chart.screen_rect(screen);
    chart.picked = r.size.x > 0.0f ? std::clamp((at.x - r.position.x) / r.size.x, 0.0f, 1.0f) : 1.0f;
}

// Measures from the centre in units of half the shorter side, at least one pixel so that an empty
// rectangle does not divide by zero. A vector longer than 1 is shortened but keeps its direction:
// 150 pixels to the right on a 200 by 200 stick is 1.5, and so (1, 0).
Vec2 joystick_value_at(const ui::Joystick& stick, Vec2 at, Vec2 screen) {
    const ui::Rect r = stick.screen_rect(screen);
    const float radius = std::max(std::min(r.size.x, r.size.y) * 0.5f, 1.0f);
    Vec2 v = (at - (r.position + r.size * 0.5f)) / radius;
    const float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}

// The letters a controller turns through, in order.
constexpr std::string_view pad_letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -_";

// Turns the last letter `step` places through pad_letters; a letter outside them becomes the
// first of them, and an empty text gets its first letter.
void turn_last_letter(std::string& s, int step) {
    const auto n = static_cast<int>(pad_letters.size());
    int next = step > 0 ? 0 : n - 1;
    if (!s.empty()) {
        const auto at = pad_letters.find(s.back());
        // The remainder of a negative number is negative in C++, hence the added n: one step down
        // from 'A' is -1, then 64 of the 65 places, which is '_'.
        next = at == std::string_view::npos ? 0 : ((static_cast<int>(at) + step) % n + n) % n;
        ui::erase_last_letter(s);
    }
    s += pad_letters[static_cast<std::size_t>(next)];
}

}  // namespace

const ui::UiElement* UiRouter::held_element() const {
    for (const Capture& c : captures_)
        if (const ui::UiElement* e = c.element.get()) return e;
    return nullptr;
}

// y grows upwards, so lower rows have a smaller y: below a drop-down at y 300 with height 40,
// option 0 lies at 260 and option 1 at 220.
ui::Rect UiRouter::dropdown_item_rect(const ui::Dropdown& dropdown, int index, Vec2 screen_size) {
    const ui::Rect r = dropdown.screen_rect(screen_size);
    return {r.position - Vec2{0.0f, r.size.y * static_cast<float>(index + 1)}, r.size};
}

// The result points into captures_ and must not be used once an entry is added or erased.
UiRouter::Capture* UiRouter::find(int pointer) {
    for (Capture& c : captures_)
        if (c.pointer == pointer) return &c;
    return nullptr;
}

void UiRouter::route(Scene& scene, InputState& state, float dt) {
    screen_ = state.screen_size();
    std::erase_if(captures_, [](const Capture& c) { return !c.element; });
    if (ui::Dropdown* d = open_.get(); d && !d->usable()) open_.reset();
    if (ui::InputField* f = focused_.get(); f && !f->usable()) focused_.reset();

    bool took = false;
    const Vec2 mouse = state.mouse_position();
    // Down, move, up in this order lets a click that begins and ends within one frame still take
    // hold, act and let go. The |= keeps calling the handlers after one has taken the pointer.
    if (state.mouse_button_down(0)) took |= down(scene, state, mouse_pointer, mouse);
    if (state.mouse_button(0) || state.mouse_button_up(0)) took |= move(state, mouse_pointer, mouse, dt);
    if (state.mouse_button_up(0)) took |= up(scene, state, mouse_pointer, mouse, false);

    for (const Touch& t : state.touches()) {
        if (t.phase == TouchPhase::began) took |= down(scene, state, t.finger_id, t.position);
        took |= move(state, t.finger_id, t.position, dt);
        if (t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled)
            took |= up(scene, state, t.finger_id, t.position, t.phase == TouchPhase::cancelled);
    }

    // Looking up what lies under a resting mouse every frame would scan the scene for nothing.
    const bool pointer_changed = state.mouse_delta() != Vec2{0.0f} || state.mouse_button_down(0) || state.mouse_button_up(0) ||
                                 state.mouse_button_down(1) || !hovered_known_;
    if (!hover_enabled) {
        hovered_.reset();
    } else if (pointer_changed) {
        hovered_ = ui::element_at(scene, mouse, screen_);
        hovered_known_ = true;
    }
    if (hover_enabled && hovered_) took = true;
    // A drag that began on the UI keeps the pointer from the world even after it has left its
    // element.
    if (took || !captures_.empty()) state.pointer_over_ui = true;
}

bool UiRouter::down(Scene& scene, InputState& state, int pointer, Vec2 at) {
    if (ui::Dropdown* d = open_.get()) {
        // Wherever the press lands, the list closes, and it does so before the choice is made, so
        // code run by the choice finds no open list.
        open_.reset();
        for (int i = 0; i < static_cast<int>(d->options().size()); ++i)
            if (dropdown_item_rect(*d, i, screen_).contains(at)) {
                ui::choose(*d, i);
                return true;
            }
        // No capture is made here, so the release finds nothing to act on and does not open the
        // list again.
        if (d->screen_rect(screen_).contains(at)) return true;  // a second click on it closes it
    }
    ui::UiElement* e = ui::element_at(scene, at, screen_);
    // The on-screen keyboard's keys type into the field being edited: they leave it in focus.
    if (focused_ && e != focused_.get() && !on_keyboard(e)) end_edit();
    if (!e) return false;
    auto* control = dynamic_cast<ui::Control*>(e);
    const bool touch_control = dynamic_cast<ui::Joystick*>(e) || dynamic_cast<ui::Touchpad*>(e);
    if ((control && control->usable()) || touch_control) {
        // A pointer holds one element at most: a second press without a release replaces the old
        // capture.
        if (Capture* old = find(pointer)) *old = {pointer, e, at};
        else captures_.push_back({pointer, e, at});
        if (auto* slider = dynamic_cast<ui::Slider*>(e)) ui::set_value(*slider, slider_value_at(*slider, at, screen_));
        if (auto* stick = dynamic_cast<ui::Joystick*>(e)) state.set_joystick(joystick_value_at(*stick, at, screen_));
        if (auto* chart = dynamic_cast<ui::LineChart*>(e)) pick_at(*chart, at, screen_);
    }
    // An element that cannot be captured still uses up the press, so it does not go through to the
    // world.
    return true;
}

bool UiRouter::move(InputState& state, int pointer, Vec2 at, float dt) {
    Capture* c = find(pointer);
    if (!c) return false;
    ui::UiElement* e = c->element.get();
    if (auto* slider = dynamic_cast<ui::Slider*>(e)) ui::set_value(*slider, slider_value_at(*slider, at, screen_));
    if (auto* stick = dynamic_cast<ui::Joystick*>(e)) state.set_joystick(joystick_value_at(*stick, at, screen_));
    if (auto* chart = dynamic_cast<ui::LineChart*>(e)) pick_at(*chart, at, screen_);
    if (auto* button = dynamic_cast<ui::Button*>(e); button && button->repeats_while_held && button->screen_rect(screen_).contains(at))
        ui::press(*button);
    if (auto* pad = dynamic_cast<ui::Touchpad*>(e)) {
        const float width = std::max(pad->screen_rect(screen_).size.x, 1.0f);
        // Speed in pad widths per second: 4 pixels in 0.02 s on a pad 400 wide is 0.5, before the
        // sensitivity and the limit to -1..1. Without elapsed time the speed is 0, which also
        // avoids dividing by zero.
        const float per_second = dt > 0.0f ? (at.x - c->last.x) / width / dt : 0.0f;
        state.set_touchpad(std::clamp(per_second * pad->sensitivity, -1.0f, 1.0f));
    }
    c->last = at;
    return true;
}

bool UiRouter::up(Scene& scene, InputState& state, int pointer, Vec2 at, bool cancelled) {
    Capture* c = find(pointer);
    if (!c) return false;
    ui::UiElement* e = c->element.get();
    // The element is read first, because erasing leaves c dangling. From here on the pointer is
    // free, whichever way the method returns.
    std::erase_if(captures_, [pointer](const Capture& k) { return k.pointer == pointer; });
    // Stick and pad go back to rest before the checks below, so a cancelled touch or a release
    // elsewhere cannot leave them deflected.
    if (dynamic_cast<ui::Joystick*>(e)) state.set_joystick(Vec2{0.0f});
    if (dynamic_cast<ui::Touchpad*>(e)) state.set_touchpad(0.0f);
    if (cancelled || !e || ui::element_at(scene, at, screen_) != e) return true;
    if (auto* button = dynamic_cast<ui::Button*>(e); button && !button->repeats_while_held) ui::press(*button);
    if (auto* dropdown = dynamic_cast<ui::Dropdown*>(e); dropdown && dropdown->usable()) open_ = dropdown;
    if (auto* field = dynamic_cast<ui::InputField*>(e); field && field->usable()) {
        focused_ = field;
        pad_editing_ = false;
        // A finger has no keyboard of its own.
        if (pointer != mouse_pointer) show_keyboard(scene, *field);
    }
    return true;
}

bool UiRouter::on_keyboard(const ui::UiElement* e) {
    for (const Transform* t = e ? &e->transform() : nullptr; t; t = t->parent())
        if (t->object().get<On_Screen_Keyboard>()) return true;
    return false;
}

void UiRouter::show_keyboard(Scene& scene, ui::InputField& field) {
    // Looked up when first needed and again once the reference is empty. Without a keyboard in the
    // scene the field is still focused, with nothing shown.
    if (!keyboard_) keyboard_ = scene.find_component<On_Screen_Keyboard>(true);
    if (On_Screen_Keyboard* k = keyboard_.get()) k->show_for(field);
}

namespace {

// What a keyboard can reach: usable controls whose middle no other element covers.
std::vector<ui::Control*> reachable_controls(Scene& scene, Vec2 screen) {
    std::vector<std::pair<ui::Rect, ui::Control*>> found;
    for (ui::Control* c : scene.find_components<ui::Control>()) {
        const bool kind = dynamic_cast<ui::Button*>(c) || dynamic_cast<ui::Dropdown*>(c) || dynamic_cast<ui::InputField*>(c) ||
                          dynamic_cast<ui::Slider*>(c) || dynamic_cast<ui::LineChart*>(c);
        if (!kind || !c->usable() || !c->enabled()) continue;
        const ui::Rect r = c->screen_rect(screen);
        if (ui::element_at(scene, r.position + r.size * 0.5f, screen) != c) continue;
        found.emplace_back(r, c);
    }
    // Rows by the top edge (a few pixels count as one row), then left to right.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // With y growing upwards the top edge is position plus height, and the larger one comes
        // first.
        const float ta = a.first.position.y + a.first.size.y, tb = b.first.position.y + b.first.size.y;
        if (std::abs(ta - tb) > 4.0f) return ta > tb;
        return a.first.position.x < b.first.position.x;
    });
    std::vector<ui::Control*> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace

// The list is built anew for each step, so a focus that has since been disabled or covered counts
// as none. With 3 controls, one step back from the first is -1, which wraps to 2, the last.
bool UiRouter::move_focus(Scene& scene, int step) {
    const std::vector<ui::Control*> controls = reachable_controls(scene, screen_);
    if (controls.empty()) {
        key_focus_.reset();
        return false;
    }
    const auto at = std::find(controls.begin(), controls.end(), key_focus_.get());
    const int n = static_cast<int>(controls.size());
    int next = 0;
    if (at == controls.end())
        next = step >= 0 ? 0 : n - 1;
    else
        next = ((static_cast<int>(at - controls.begin()) + step) % n + n) % n;
    key_focus_ = controls[static_cast<std::size_t>(next)];
    return true;
}

bool UiRouter::activate_focus(Scene& scene) {
    ui::Control* c = key_focus_.get();
    if (!c || !c->usable()) return false;
    // A dialog opened over it since it took the focus.
    const ui::Rect r = c->screen_rect(screen_);
    if (ui::element_at(scene, r.position + r.size * 0.5f, screen_) != c) return false;
    if (auto* button = dynamic_cast<ui::Button*>(c)) return ui::press(*button);
    if (auto* field = dynamic_cast<ui::InputField*>(c)) {
        focused_ = field;
        // The focus keys are a controller's way into a field: it is told how to type there.
        pad_editing_ = true;
        return true;
    }
    // Steps the value without opening the list: with 3 options, value 2 goes on to 0. Checking for
    // options first keeps the remainder from dividing by zero.
    if (auto* dropdown = dynamic_cast<ui::Dropdown*>(c); dropdown && !dropdown->options().empty())
        return ui::choose(*dropdown, (dropdown->value() + 1) % static_cast<int>(dropdown->options().size()));
    return false;
}

bool UiRouter::nudge_focus(int direction) {
    if (auto* chart = dynamic_cast<ui::LineChart*>(key_focus_.get())) {
        chart->step_pick(direction);
        return true;
    }
    auto* slider = dynamic_cast<ui::Slider*>(key_focus_.get());
    if (!slider || !slider->usable()) return false;
    const float step = (slider->max_value() - slider->min_value()) / 20.0f;
    return ui::set_value(*slider, slider->value() + step * static_cast<float>(direction));
}

void UiRouter::end_edit() {
    ui::InputField* f = focused_.get();
    // Cleared before the keyboard is hidden and the field submitted, so code run by either already
    // finds no edit in progress.
    focused_.reset();
    pad_editing_ = false;
    if (On_Screen_Keyboard* k = keyboard_.get(); k && k->shown()) k->hide();
    if (f) ui::submit(*f);
}

bool UiRouter::text_input(std::string_view utf8) {
    ui::InputField* f = focused_.get();
    if (!f) return false;
    ui::type(*f, utf8);
    return true;
}

// While a field is edited this reports every key as taken, even those it does nothing with.
bool UiRouter::key_input(Key key) {
    ui::InputField* f = focused_.get();
    if (!f) return false;
    if (key == Key::backspace) {
        ui::erase_letter(*f);
    } else if (key == Key::enter) {
        end_edit();
        // Enter and Escape both submit through end_edit; only Enter also invokes on_submit. The
        // field is reached through f because end_edit has emptied focused_.
        if (f->usable()) f->on_submit.invoke(f->text());
    } else if (key == Key::escape) {
        end_edit();
    }
    return true;
}

bool UiRouter::pad_input(PadButton button) {
    ui::InputField* f = focused_.get();
    if (!f) return false;
    pad_editing_ = true;
    // Letters are edited in a copy that is written back at the end; the finishing buttons return
    // before that. From "Bo", up gives "Bp" and right gives "BoA".
    std::string text = f->text();
    switch (button) {
        case PadButton::dpad_up: turn_last_letter(text, 1); break;
        case PadButton::dpad_down: turn_last_letter(text, -1); break;
        case PadButton::dpad_right: text += pad_letters[0]; break;
        case PadButton::dpad_left: ui::erase_last_letter(text); break;
        case PadButton::a:
        case PadButton::right_trigger:
        case PadButton::start: return key_input(Key::enter);
        case PadButton::b: return key_input(Key::escape);
        default: return true;
    }
    if (f->usable()) f->set_text(text);
    return true;
}

}  // namespace fm::app
