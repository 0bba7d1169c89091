/*
 * Switches the menu between its own canvas, the species picker and the loading screen, and loads
 * the chosen scene. load_new_scene branches on the shared Game_Info: a new game opens the picker,
 * whose choice load_secene_final turns into a scene, while a saved game is checked and then loaded
 * directly. A refused save is reported through tell and leaves the canvases as they were.
 */
#include "frontend/scene_manager.hpp"

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "frontend/shown.hpp"
#include "frontend/ant_selector.hpp"
#include "frontend/game_info.hpp"
#include "frontend/scene_indices.hpp"
#include "frontend/ui_controller.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/save_line.hpp"

namespace fm {

// Two pairs of indices share a scene: 1 and 2 both give 2, 7 and 8 both give 7.
int Scene_Manager::scene_of_saved_index(std::int32_t index) {
    if (index == 1) return 2;
    if (index > 7) return index - 1;
    return index;
}

void Scene_Manager::start() {
    set_shown(Load_Screen, false);
    set_shown(selector_canvas, false);
}

bool Scene_Manager::picking_species() const {
    const SceneObject* c = selector_canvas.get();
    return c && c->active_self();
}

void Scene_Manager::load_new_scene() {
    Game_Info* choice = info.get();
    if (!choice) return;
    if (choice->new_game) {
        set_shown(selector_canvas, true);
        set_shown(player_camvs, false);
        return;
    }
    Data_Manager* reader = data.get();
    if (!reader) return;
    // The header must be readable: a game scene given a file it cannot read would stay on its
    // loading screen for ever.
    Log& log = engine().log();
    const std::optional<std::string> text = Data_Manager::read_save_file(engine().data(), log, choice->save_path);
    // The lines are views into `text`, so `text` must outlive them.
    const std::vector<std::string_view> lines = text ? split_save_lines(*text) : std::vector<std::string_view>{};
    if (lines.empty() || !SaveHeader::parse(lines.front())) {
        tell("This saved game cannot be read.");
        return;
    }
    const int scene = scene_of_saved_index(reader->read_ant_species(choice->save_path));
    reader->read_version_species(choice->save_path);
    // An index of 0 or below passes the mapping unchanged, and the lower bound keeps it from
    // loading the starter.
    if (scene < scenes::first_game || !engine().scenes().contains(scene)) {
        tell("This saved game belongs to a species this version does not have.");
        return;
    }
    // Comes after the last check, so a refused save does not leave the loading screen up.
    show_loading();
    engine().load_scene(scene);
}

void Scene_Manager::back() {
    set_shown(selector_canvas, false);
    set_shown(player_camvs, true);
}

void Scene_Manager::load_secene_final() {
    // Without a selector the first species is played, scene 2; a current_index of 3 loads scene 5.
    const int k = selector ? selector->current_index : 0;
    show_loading();
    engine().load_scene(scenes::first_game + k);
}

void Scene_Manager::loadAdconsentScene() {
    engine().preferences().set_int("AdCheck", 1);
    engine().preferences().save();
    engine().load_scene(scenes::starter);
}

void Scene_Manager::show_loading() {
    set_shown(selector_canvas, false);
    set_shown(Load_Screen, true);
    set_shown(player_camvs, false);
}

void Scene_Manager::tell(const std::string& message) {
    engine().log().warning("menu: " + message);
    if (UI_Controller* ui = messages.get()) ui->show_message(message);
}

}  // namespace fm
