/*
 * Starts, opens and saves games by leaving a Game_Info record for the next scene and then loading
 * that scene. The record has to be filled before load_scene_now, since the load happens inside
 * that call. Both game starters check their input before they touch the record, so a refused
 * species or file leaves the current scene and its record as they were. Saving goes through the
 * Data_Manager of the running scene.
 */
#include "app/game_start.hpp"

#include <optional>
#include <string_view>
#include <vector>

#include "content/scenes.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "frontend/game_info.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/save_line.hpp"

namespace fm::app {

namespace {

// The newest choice wins: an older record left by an earlier game goes.
Game_Info& fresh_game_info(Engine& engine) {
    while (SceneObject* old = engine.scene().find("Game_Info", true)) {
        // The new name keeps the next find from returning the same object, so the loop ends even
        // if the object lingers after destroy.
        old->set_name("Game_Info (old)");
        engine.scene().destroy(*old);
    }
    SceneObject& holder = engine.scene().create("Game_Info");
    // Without this the record would go with the old scene, before the game scene could read it.
    holder.set_survives_scene_change(true);
    return holder.add<Game_Info>();
}

// A file of the data folder by its name or its game's name; any other text is a path.
std::string saved_game_path(const DataFolder& folder, const std::string& given) {
    if (given.find('/') != std::string::npos) return given;
    // The order decides which game wins. For "colony", a file of exactly that name comes first,
    // then the file belonging to a game called "colony", and last the path "./colony".
    if (DataFolder::is_valid_name(given) && folder.exists(given)) return given;
    std::string why;
    if (std::optional<std::string> file = Data_Manager::file_name_of_game(given, why); file && folder.exists(*file))
        return *file;
    return "./" + given;
}

// Why the data folder's last operation failed: its newest log line, without the level.
std::string last_reason(const Log& log) {
    if (log.lines().empty()) return "unknown reason";
    std::string_view line = log.lines().back();
    for (std::string_view level : {"error: ", "warning: "})
        if (line.starts_with(level)) line.remove_prefix(level.size());
    return std::string(line);
}

}  // namespace

bool start_new_game(Engine& engine, const GameChoice& choice, std::string& error) {
    const int species_count = static_cast<int>(content::species_list().size());
    // Species are indices into the list, so with four of them 3 is the last valid one and the
    // message says 0 to 3.
    if (choice.species < 0 || choice.species >= species_count) {
        error = "unknown species " + std::to_string(choice.species) + " (the game has 0 to " +
                std::to_string(species_count - 1) + ")";
        return false;
    }
    Game_Info& info = fresh_game_info(engine);
    info.new_game = true;
    info.mode = choice.sandbox ? 1 : 0;
    info.size = choice.size;
    if (!engine.load_scene_now(content::game_scene_of_species(choice.species))) {
        error = "the game scene of species " + std::to_string(choice.species) + " could not be built";
        return false;
    }
    return true;
}

bool start_saved_game(Engine& engine, const std::string& path, std::string& error) {
    const std::string file = saved_game_path(engine.data(), path);
    const std::optional<std::string> text = Data_Manager::read_save_file(engine.data(), engine.log(), file);
    if (!text) {
        // The reason is the newest log line, so it must be fetched before anything else is logged.
        error = "cannot load '" + path + "': " + last_reason(engine.log());
        return false;
    }
    // The lines are views into text, which has to stay alive while they are used.
    const std::vector<std::string_view> lines = split_save_lines(*text);
    // An empty file may yield no lines, and front() on an empty vector is undefined, so that case
    // becomes a missing header.
    const std::optional<SaveHeader> header = lines.empty() ? std::nullopt : SaveHeader::parse(lines.front());
    if (!header) {
        error = "cannot load '" + path + "': it is no saved game (its first line is no header)";
        return false;
    }
    // A scene numbered below the first game scene, such as a menu, gives a negative species and is
    // refused.
    const int species = header->scene - content::first_game_scene;
    if (species < 0 || species >= static_cast<int>(content::species_list().size())) {
        error = "cannot load '" + path + "': it names scene " + std::to_string(header->scene) + ", which is no game scene";
        return false;
    }
    Game_Info& info = fresh_game_info(engine);
    info.new_game = false;
    // The resolved name is stored, not the text given, so the lookup is not repeated.
    info.save_path = file;
    info.mode = header->sandbox;
    if (!engine.load_scene_now(header->scene)) {
        error = "the game scene " + std::to_string(header->scene) + " could not be built";
        return false;
    }
    return true;
}

bool open_menu_with_message(Engine& engine, const std::string& message) {
    Game_Info& info = fresh_game_info(engine);
    info.message = message;
    return engine.load_scene_now(content::menu_scene);
}

bool save_game_as(Engine& engine, const std::string& game_name, std::string& error) {
    std::string why;
    const std::optional<std::string> file = Data_Manager::file_name_of_game(game_name, why);
    Data_Manager* saver = engine.scene().find_component<Data_Manager>();
    // The tests run from cheapest to last: a bad name or a missing game ends here before any file
    // is written.
    if (!file) {
        error = "cannot save as '" + game_name + "': " + why;
    } else if (!saver) {
        error = "cannot save as '" + game_name + "': no game is running";
    } else if (!saver->save_game_to(*file)) {
        error = "cannot save as '" + game_name + "': " + last_reason(engine.log());
    } else {
        return true;
    }
    return false;
}

}  // namespace fm::app
