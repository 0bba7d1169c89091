/*
 * Turns SDL events into the engine's input state in two steps: handle queues device events and
 * opens or closes controllers at once, then poll works through the queue in order of arrival. Keys
 * and controller buttons meet in press, which sets the game keys their bindings give; while a text
 * field is being edited, presses go to the router instead. Sticks and triggers are read from the
 * controller itself when one of its axis events comes up. After the queue, a held zoom stick
 * becomes wheel notches by elapsed time, so poll matters even in frames without events.
 */
#include "app/sdl_input.hpp"

#include <algorithm>
#include <optional>

#include "app/ui_router.hpp"
#include "engine/preferences.hpp"

namespace fm::app {
namespace {

// SDL's codes for letters, digits and F1 to F12 run in sequence, and the ranges rely on Key
// keeping the same order: SDLK_c is SDLK_a + 2 and becomes Key::a + 2. These are keycodes, so they
// follow the keyboard layout and not the place of the key. A key without a counterpart gives
// nullopt, and poll drops it.
std::optional<Key> key_of(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::a) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::digit0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::f1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return Key::space;
        case SDLK_ESCAPE: return Key::escape;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::enter;
        case SDLK_TAB: return Key::tab;
        case SDLK_BACKSPACE: return Key::backspace;
        case SDLK_DELETE: return Key::delete_key;
        case SDLK_INSERT: return Key::insert;
        case SDLK_HOME: return Key::home;
        case SDLK_END: return Key::end;
        case SDLK_PAGEUP: return Key::page_up;
        case SDLK_PAGEDOWN: return Key::page_down;
        case SDLK_UP: return Key::up;
        case SDLK_DOWN: return Key::down;
        case SDLK_LEFT: return Key::left;
        case SDLK_RIGHT: return Key::right;
        case SDLK_LSHIFT: return Key::left_shift;
        case SDLK_RSHIFT: return Key::right_shift;
        case SDLK_LCTRL: return Key::left_control;
        case SDLK_RCTRL: return Key::right_control;
        case SDLK_LALT: return Key::left_alt;
        case SDLK_RALT: return Key::right_alt;
        default: return std::nullopt;
    }
}

// SDL buttons 1 left, 2 middle, 3 right; the game's 0 left, 1 right, 2 middle.
int mouse_button_of(Uint8 b) {
    if (b == SDL_BUTTON_LEFT) return 0;
    if (b == SDL_BUTTON_RIGHT) return 1;
    if (b == SDL_BUTTON_MIDDLE) return 2;
    // Other buttons, such as the side ones, are passed on by poll as -1.
    return -1;
}

// The triggers are missing here because SDL reports them as axes; poll makes buttons of them.
std::optional<PadButton> pad_button_of(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::a;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::b;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::x;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::left_stick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::right_stick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::left_shoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::right_shoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::dpad_up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::dpad_down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::dpad_left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::dpad_right;
        default: return std::nullopt;
    }
}

float stick(Sint16 raw) {
    // The range of a Sint16 is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    constexpr float dead = 0.15f;
    // Past the dead zone the rest is stretched to start from 0, so the stick does not jump to 0.15
    // at the edge and still reaches 1. A tilt of 0.575 gives 0.425 / 0.85 = 0.5.
    return std::abs(v) < dead ? 0.0f : (v - std::copysign(dead, v)) / (1.0f - dead);
}

}  // namespace

// The open controllers are owned here, so this object has to go before SDL is shut down.
SdlInput::~SdlInput() {
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
}

void SdlInput::set_scale(Vec2 window_points, Vec2 drawable_pixels) {
    // A size of zero would make to_pixels divide by zero.
    window_ = glm::max(window_points, Vec2{1.0f});
    drawable_ = glm::max(drawable_pixels, Vec2{1.0f});
}

// SDL counts y downwards from the top. With a window of 1280x720 and a drawable of 2560x1440, the
// point (100, 50) becomes (200, 1340).
Vec2 SdlInput::to_pixels(float x, float y) const {
    const Vec2 k = drawable_ / window_;
    return {x * k.x, drawable_.y - y * k.y};
}

// A press first lets go of what the same button still held, so a second press without a release
// leaves no key stuck. A release with nothing held changes no key, as when the press went to a
// text field.
void SdlInput::press(InputState& state, std::vector<Key>& held_as, const std::vector<Key>& game_keys, bool down) {
    for (Key k : held_as) state.set_key(k, false);
    held_as.clear();
    if (!down) return;
    held_as = game_keys;
    for (Key k : held_as) state.set_key(k, true);
}

void SdlInput::pad_button(InputState& state, PadButton button, bool down) {
    // A field being typed into takes the controller as it takes the keys; releases still pass.
    if (down && router_->editing()) {
        router_->pad_input(button);
        return;
    }
    if (button == PadButton::left_stick) {
        zoom_held_ = down;
        // A stick held still sends no more axis events, so the rate has to be cleared here or the
        // zoom would run on after the click is let go.
        if (!down) zoom_rate_ = 0.0f;
    }
    state.set_pad_button(button, down);
    press(state, pad_held_as_[static_cast<std::size_t>(button)], bindings_.game_keys_of(button), down);
}

// SDL gives finger positions as fractions of the window, so the window size plays no part: (0.25,
// 0.25) on a 1280x720 drawable is (320, 540).
Vec2 SdlInput::finger_pixels(float nx, float ny) const { return {nx * drawable_.x, drawable_.y - ny * drawable_.y}; }

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The copy is complete: the text of an SDL_TEXTINPUT lies inside the event itself.
            queue_.push_back(e);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // Here cdevice.which is a device index, but in the removal event it is an instance id,
            // which is why the lookup there goes through the joystick.
            if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(p);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(pads_, [&](SDL_GameController* p) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) != e.cdevice.which) return false;
                SDL_GameControllerClose(p);
                return true;
            });
            return true;
        default:
            return false;
    }
}

void SdlInput::poll(InputState& state, double time) {
    state.set_screen_size(drawable_);
    // The flag is needed beside the revision: a store whose revision equals the starting value of
    // revision_seen_ would otherwise not be read. Loading before the queue lets this frame's
    // events use the new bindings.
    if (store_ && (!bindings_read_ || store_->revision() != revision_seen_)) {
        // The controls screen logs what it cannot read; the devices quietly take the defaults.
        bindings_.load(*store_, nullptr);
        revision_seen_ = store_->revision();
        bindings_read_ = true;
    }
    for (const SDL_Event& e : queue_) {
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const std::optional<Key> k = key_of(e.key.keysym.sym);
                if (!k) break;
                const bool down = e.type == SDL_KEYDOWN;
                // A field being typed into keeps its keys from the game; releases always pass so
                // nothing stays held.
                if (down && router_->editing()) {
                    // Repeats reach the field only for backspace, so that holding it goes on
                    // deleting. Repeated characters arrive as SDL_TEXTINPUT.
                    if (!e.key.repeat || *k == Key::backspace) router_->key_input(*k);
                    break;
                }
                // A repeat let through would make press release the game keys and set them again.
                if (e.key.repeat && down) break;
                if (down) state.report_pressed(*k);
                press(state, key_held_as_[static_cast<std::size_t>(*k)], bindings_.game_keys_of(*k), down);
                break;
            }
            case SDL_TEXTINPUT:
                router_->text_input(e.text.text);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    state.set_mouse_position(to_pixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // The position goes in first, so that the click lands where it was made even when
                // no motion event came before it.
                state.set_mouse_position(to_pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                state.set_mouse_button(mouse_button_of(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID) state.add_mouse_wheel(e.wheel.preciseY);
                break;
            case SDL_FINGERDOWN:
                state.touch_began(static_cast<int>(e.tfinger.fingerId), finger_pixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                state.touch_moved(static_cast<int>(e.tfinger.fingerId), finger_pixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                state.touch_ended(static_cast<int>(e.tfinger.fingerId), finger_pixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_CONTROLLERAXISMOTION: {
                SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.caxis.which);
                // handle closes a removed controller at once, while its events may still wait in
                // the queue.
                if (!pad) break;
                // SDL's stick y grows downwards, the game's upwards, hence the minus.
                const Vec2 left{stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)),
                                -stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY))};
                state.set_joystick(left);
                // The right stick turns the view as a mouse moving 15 pixels a frame would, or zooms.
                const Vec2 right{stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX)),
                                 -stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY))};
                zoom_rate_ = zoom_held_ ? right.y : 0.0f;
                state.set_axis(Axis::mouse_x, zoom_held_ ? 0.0f : right.x * 1.5f);
                state.set_axis(Axis::mouse_y, zoom_held_ ? 0.0f : right.y * 1.5f);
                // The triggers are buttons: pressed past half way, let go below a third, so a
                // trigger resting near the line does not flicker.
                const std::pair<SDL_GameControllerAxis, PadButton> triggers[] = {{SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadButton::left_trigger},
                                                                                 {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadButton::right_trigger}};
                for (std::size_t i = 0; i < 2; ++i) {
                    const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, triggers[i].first)) / 32767.0f;
                    // Rising to 0.4 does not press, 0.6 does; falling back to 0.4 keeps it pressed
                    // and 0.3 lets go. Only a change is passed on, since each call with down set
                    // presses anew.
                    const bool now = triggers_[i] ? v > 0.33f : v > 0.5f;
                    if (now != triggers_[i]) pad_button(state, triggers[i].second, now);
                    triggers_[i] = now;
                }
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (const std::optional<PadButton> b = pad_button_of(e.cbutton.button))
                    pad_button(state, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            default:
                break;
        }
    }
    queue_.clear();
    // Whole notches, at most eight a second, as a wheel turns: the nest view zooms a step for
    // any turn of the wheel in a frame.
    constexpr float notches_per_second = 8.0f;
    // The first poll has no earlier time and counts as 0, as does a clock that steps back. The
    // bound of 0.1 s keeps a long stall from zooming in a burst, and limits one poll to 0.8 of a
    // notch.
    const double dt = last_poll_ < 0.0 ? 0.0 : std::clamp(time - last_poll_, 0.0, 0.1);
    last_poll_ = time;
    // With the stick at rest the remainder is dropped, so the next zoom starts from nothing. At
    // full tilt and 60 polls a second each adds about 0.13, which makes a notch every seven or
    // eight polls.
    zoom_notches_ = zoom_rate_ == 0.0f ? 0.0f : zoom_notches_ + zoom_rate_ * notches_per_second * static_cast<float>(dt);
    // One notch per poll is enough: less than 1 is left over and at most 0.8 is added, so less
    // than 1 remains after taking one away.
    if (std::abs(zoom_notches_) >= 1.0f) {
        const float notch = std::copysign(1.0f, zoom_notches_);
        state.add_mouse_wheel(notch);
        zoom_notches_ -= notch;
    }
}

}  // namespace fm::app
