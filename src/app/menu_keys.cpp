#include "app/menu_keys.hpp"

#include "app/ui_router.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "frontend/ui_controller.hpp"
#include "frontend/ui_manager.hpp"

namespace fm::app {

void handle_menu_keys(Scene& scene, const InputState& input, UiRouter& router) {
    if (router.editing()) return;
    // Looking for the screens' controllers scans the scene: only when one of their keys went down.
    bool any = false;
    for (Key k : {Key::escape, Key::enter, Key::tab, Key::up, Key::down, Key::left, Key::right, Key::space}) any |= input.key_down(k);
    if (!any) return;
    if (UI_Manager* screens = scene.find_component<UI_Manager>()) {
        // In a game the arrows, Space and Tab belong to the ant.
        if (input.key_down(Key::escape)) screens->go_back();
        if (input.key_down(Key::enter) && !screens->confirm()) router.activate_focus(scene);
        return;
    }
    UI_Controller* menu = scene.find_component<UI_Controller>();
    if (!menu) return;
    if (input.key_down(Key::escape)) menu->go_back();
    const bool shift = input.key(Key::left_shift) || input.key(Key::right_shift);
    if (input.key_down(Key::tab)) router.move_focus(scene, shift ? -1 : 1);
    if (input.key_down(Key::down)) router.move_focus(scene, 1);
    if (input.key_down(Key::up)) router.move_focus(scene, -1);
    if (input.key_down(Key::right) && !router.nudge_focus(1)) router.move_focus(scene, 1);
    if (input.key_down(Key::left) && !router.nudge_focus(-1)) router.move_focus(scene, -1);
    if (input.key_down(Key::enter) && !menu->confirm()) router.activate_focus(scene);
    if (input.key_down(Key::space)) router.activate_focus(scene);
}

}  // namespace fm::app
