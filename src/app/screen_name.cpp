/*
 * Names what the player is looking at, by the first source that answers: loading, then the screen
 * manager, then the menu, then the scene itself.
 */
#include "app/screen_name.hpp"

#include "engine/scene.hpp"
#include "frontend/ui_controller.hpp"
#include "frontend/ui_manager.hpp"

namespace fm::app {

std::string screen_name(const Scene& scene, bool loading) {
    if (loading) return "loading";
    if (const UI_Manager* screens = scene.find_component<UI_Manager>()) return screens->current_screen();
    if (const UI_Controller* menu = scene.find_component<UI_Controller>()) return menu->current_screen();
    return scene.index() == 0 ? "starter" : scene.name();
}

}  // namespace fm::app
