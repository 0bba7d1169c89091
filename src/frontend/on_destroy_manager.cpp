/*
 * Gives the menu controller and the scene manager the same Game_Info, so a choice made through one
 * is seen by the other. A record is created when the named object or its component is missing.
 */
#include "frontend/on_destroy_manager.hpp"

#include "engine/scene.hpp"
#include "frontend/game_info.hpp"
#include "frontend/scene_manager.hpp"
#include "frontend/ui_controller.hpp"

namespace fm {

void OnDestroyManager::awake() {
    Game_Info* info = nullptr;
    if (SceneObject* o = scene().find("Game_Info", true)) info = o->get<Game_Info>();
    if (!info) {
        SceneObject& holder = scene().create("Game_Info");
        holder.set_survives_scene_change(true);
        info = &holder.add<Game_Info>();
    }
    if (UI_Controller* ui = ui_comtroler.get()) ui->info = info;
    if (Scene_Manager* manager = scene_manager.get()) manager->info = info;
}

}  // namespace fm
