#include "app/game_start.hpp"

#include "content/scenes.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "frontend/game_info.hpp"

namespace fm::app {

bool start_new_game(Engine& engine, const GameChoice& choice, std::string& error) {
    const int species_count = static_cast<int>(content::species_list().size());
    if (choice.species < 0 || choice.species >= species_count) {
        error = "unknown species " + std::to_string(choice.species) + " (the game has 0 to " +
                std::to_string(species_count - 1) + ")";
        return false;
    }
    // The newest choice wins: an older record left by an earlier game goes.
    while (SceneObject* old = engine.scene().find("Game_Info", true)) {
        old->set_name("Game_Info (old)");
        engine.scene().destroy(*old);
    }
    SceneObject& holder = engine.scene().create("Game_Info");
    Game_Info& info = holder.add<Game_Info>();
    info.new_game = true;
    info.mode = choice.sandbox ? 1 : 0;
    info.size = choice.size;
    holder.set_survives_scene_change(true);
    if (!engine.load_scene_now(content::game_scene_of_species(choice.species))) {
        error = "the game scene of species " + std::to_string(choice.species) + " could not be built";
        return false;
    }
    return true;
}

}  // namespace fm::app
