#include "player/key_detector.hpp"

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_actions.hpp"

namespace fm {

namespace {

// F, I, C and P reach their buttons even while those are hidden, as the keys always did.
void click(const Ref<ui::Button>& b) {
    if (ui::Button* button = b.get(); button && !button->is_destroying()) button->on_click.invoke();
}

// E and Space press only a button that is shown.
void press_shown(const Ref<ui::Button>& b) {
    if (ui::Button* button = b.get()) ui::press(*button);
}

// Frame times add up with rounding: twelve 1/60 s frames must count as 0.2 seconds.
constexpr double time_tolerance = 5e-4;

}  // namespace

void KeyDetector::update(float /*dt*/) {
    const Input& input = engine().input();
    const double clock = engine().time().time();
    const auto now = static_cast<float>(clock);
    // A key pressed and released between two frames was down this frame all the same.
    const auto held = [&](Key k) { return input.key(k) || input.key_down(k); };
    const auto accepted = [&](Key k) { return held(k) && clock - time + time_tolerance >= repeat_time; };
    if (accepted(Key::f)) {
        click(mandibel_btn);
        time = now;
    }
    if (accepted(Key::e)) {
        press_shown(btn_eat);
        time = now;
    }
    if (accepted(Key::i)) {
        click(interact_btn);
        time = now;
    }
    if (accepted(Key::c)) {
        click(camera_btn);
        time = now;
    }
    if (accepted(Key::p)) {
        click(phero_btn);
        time = now;
    }
    if (accepted(Key::space)) {
        const ui::Button* fly = fly_btn.get();
        if (fly && fly->usable()) {
            press_shown(fly_btn);
            time = now;
        }
    }
}

}  // namespace fm
