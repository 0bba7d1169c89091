#include "app/sdl_input.hpp"

#include <algorithm>
#include <optional>

#include "app/ui_router.hpp"

namespace fm::app {
namespace {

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
        case SDLK_PAUSE: return Key::pause;
        default: return std::nullopt;
    }
}

// SDL buttons 1 left, 2 middle, 3 right; the game's 0 left, 1 right, 2 middle.
int mouse_button_of(Uint8 b) {
    if (b == SDL_BUTTON_LEFT) return 0;
    if (b == SDL_BUTTON_RIGHT) return 1;
    if (b == SDL_BUTTON_MIDDLE) return 2;
    return -1;
}

float stick(Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    constexpr float dead = 0.15f;
    return std::abs(v) < dead ? 0.0f : (v - std::copysign(dead, v)) / (1.0f - dead);
}

}  // namespace

SdlInput::~SdlInput() {
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
}

void SdlInput::set_scale(Vec2 window_points, Vec2 drawable_pixels) {
    window_ = glm::max(window_points, Vec2{1.0f});
    drawable_ = glm::max(drawable_pixels, Vec2{1.0f});
}

Vec2 SdlInput::to_pixels(float x, float y) const {
    const Vec2 k = drawable_ / window_;
    return {x * k.x, drawable_.y - y * k.y};
}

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
            queue_.push_back(e);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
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

void SdlInput::poll(InputState& state, double /*time*/) {
    state.set_screen_size(drawable_);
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
                    if (!e.key.repeat || *k == Key::backspace) router_->key_input(*k);
                    break;
                }
                if (!e.key.repeat || !down) state.set_key(*k, down);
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
                if (!pad) break;
                const Vec2 left{stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)),
                                -stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY))};
                state.set_joystick(left);
                // The right stick turns the view as a mouse moving 15 pixels a frame would.
                state.set_axis(Axis::mouse_x, stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX)) * 1.5f);
                state.set_axis(Axis::mouse_y, -stick(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY)) * 1.5f);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                switch (e.cbutton.button) {
                    // Space is also Jump: A takes off, climbs and presses the fly button.
                    case SDL_CONTROLLER_BUTTON_A: state.set_key(Key::space, down); break;
                    case SDL_CONTROLLER_BUTTON_X: state.set_key(Key::f, down); break;
                    case SDL_CONTROLLER_BUTTON_Y: state.set_key(Key::e, down); break;
                    case SDL_CONTROLLER_BUTTON_B: state.set_key(Key::i, down); break;
                    case SDL_CONTROLLER_BUTTON_BACK: state.set_key(Key::c, down); break;
                    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: state.set_key(Key::p, down); break;
                    case SDL_CONTROLLER_BUTTON_START: state.set_key(Key::escape, down); break;
                    case SDL_CONTROLLER_BUTTON_DPAD_UP: state.set_key(Key::up, down); break;
                    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: state.set_key(Key::down, down); break;
                    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: state.set_key(Key::left, down); break;
                    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: state.set_key(Key::right, down); break;
                    default: break;
                }
                break;
            }
            default:
                break;
        }
    }
    queue_.clear();
}

}  // namespace fm::app
