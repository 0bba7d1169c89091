#include "app/menu_keys.hpp"

#include "app/ui_router.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "frontend/controls_manager.hpp"
#include "frontend/ui_controller.hpp"
#include "frontend/ui_manager.hpp"

namespace fm::app {

void handle_menu_keys(Scene& scene, const InputState& input, UiRouter& router) {
    if (router.editing()) return;
    // Looking for the screens' controllers scans the scene: only when one of their keys went down
    // (or, for the controls screen, any key or button).
    bool any = !input.keys_pressed().empty();
    for (std::size_t b = 0; b < pad_button_count; ++b) any |= input.pad_button_down(static_cast<PadButton>(b));
    for (Key k : {Key::escape, Key::enter, Key::tab, Key::page_up, Key::up, Key::down, Key::left, Key::right, Key::space})
        any |= input.key_down(k);
    if (!any) return;
    // The controls screen waiting for a key takes them all; otherwise Escape leaves it.
    if (Controls_manager* controls = scene.find_component<Controls_manager>(); controls && controls->shown()) {
        if (controls->listening()) return controls->capture(input);
        if (input.key_down(Key::escape)) return controls->close();
    }
    if (UI_Manager* screens = scene.find_component<UI_Manager>()) {
        // In a game the arrows and Space belong to the ant; Tab and PageUp (a controller's
        // shoulder and trigger) step through the buttons on screen, so that a controller alone
        // reaches every one of them.
        if (input.key_down(Key::escape)) screens->go_back();
        if (input.key_down(Key::tab)) router.move_focus(scene, 1);
        if (input.key_down(Key::page_up)) router.move_focus(scene, -1);
        // A focused slider (the patrol range) takes the pad's left and right as well.
        if (input.key_down(Key::right)) router.nudge_focus(1);
        if (input.key_down(Key::left)) router.nudge_focus(-1);
        if (input.key_down(Key::enter) && !screens->confirm()) router.activate_focus(scene);
        return;
    }
    UI_Controller* menu = scene.find_component<UI_Controller>();
    if (!menu) return;
    if (input.key_down(Key::escape)) menu->go_back();
    const bool shift = input.key(Key::left_shift) || input.key(Key::right_shift);
    if (input.key_down(Key::tab)) router.move_focus(scene, shift ? -1 : 1);
    if (input.key_down(Key::page_up)) router.move_focus(scene, -1);
    if (input.key_down(Key::down)) router.move_focus(scene, 1);
    if (input.key_down(Key::up)) router.move_focus(scene, -1);
    if (input.key_down(Key::right) && !router.nudge_focus(1)) router.move_focus(scene, 1);
    if (input.key_down(Key::left) && !router.nudge_focus(-1)) router.move_focus(scene, -1);
    if (input.key_down(Key::enter) && !menu->confirm()) router.activate_focus(scene);
    if (input.key_down(Key::space)) router.activate_focus(scene);
}

}  // namespace fm::app
