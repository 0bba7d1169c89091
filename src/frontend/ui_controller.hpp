#pragma once
// UI_Controller: the main menu. Its panels (the start buttons, the list of saved games, the
// new-game form, settings, about), the new-game form's rules, the save list with its selection
// and deletion, the rating dialog and quitting. Select_Save serves one entry of the save list.
//
// A new game needs a name that can be a file name: an empty or blank name, or one the save
// manager refuses, is explained in the info box; a name whose save already exists is only taken
// after the player agrees to overwrite it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"

namespace fm {

class Game_Info;
class Scene_Manager;

class UI_Controller : public Component {
public:
    static constexpr std::string_view empty_name_message = "Please give your colony a name.";

    Ref<Scene_Manager> scene_manager;
    Ref<SceneObject> start_panel;
    Ref<SceneObject> save_games_panel;
    Ref<SceneObject> new_game_panel;
    Ref<SceneObject> stettings_panel;
    Ref<SceneObject> about_panel;
    Ref<SceneObject> saves_content;
    Ref<SceneObject> saves_btn;
    Ref<SceneObject> rate_dialog;
    Ref<SceneObject> info_box;
    Ref<ui::Text> txt_info_box;  // the info box's message
    Ref<Game_Info> info;
    Ref<ui::Button> start_game;
    Ref<ui::Button> delete_game;  // usable while a save is chosen
    Ref<ui::Text> txt_save_name;
    Ref<ui::Text> txt_selected_game;
    Ref<ui::InputField> new_game_input;
    // The questions before a save is lost: overwriting it with a new game, deleting it.
    Ref<SceneObject> overwrite_dialog;
    Ref<ui::Text> txt_overwrite_question;
    Ref<SceneObject> delete_dialog;
    Ref<ui::Text> txt_delete_question;
    // The list shows a page of saves at a time; the page buttons step through them.
    Ref<ui::Button> prev_page;
    Ref<ui::Button> next_page;
    std::int32_t saves_per_page = 8;
    std::int32_t save_page = 0;
    std::string store_url;  // the app's page, opened by the rating dialog
    Color btn_color;
    std::vector<std::string> saves;
    std::int32_t current_mode = 0;
    std::int32_t cuurent_size = 0;

    void start() override;

    void show_game_save_panel();
    void show_start_panel();
    void show_settings_panel();
    void show_about_panel();
    void show_new_game();
    void changeMode(const ui::Dropdown& dropdown);
    void changeMode2(const ui::Dropdown& dropdown);
    void new_game_path();
    void check_string(std::string_view name) const;
    void start_saved_game();
    void confirm_overwrite();
    void rate_cklicked();
    void rate_diag_disabled();
    void Quit();

    void check_saves();
    void set_save_path(std::int32_t i);
    // Asks before deleting the chosen save; delete_selected_save_game is the answer yes.
    void ask_delete();
    void delete_selected_save_game();
    void show_save_page(std::int32_t page);

    // The info box with a message of the menu's own (a game that cannot start).
    void show_message(std::string_view message);
    // Escape: closes the topmost dialog or panel, or leaves the species picker; false on the
    // start panel, where there is nothing to go back to.
    bool go_back();
    // Enter with a question open: answers it yes. False when no question is open.
    bool confirm();
    // Which screen the menu shows, for the report: "start", "saves", "new game", "species",
    // "settings", "about", or the dialog on top of them.
    std::string current_screen() const;

    // The name a save file is shown by: the file name less every "_savegame.dat".
    static std::string shown_name(std::string_view file_name);

private:
    // The typed name without the blanks around it.
    std::string typed_name() const;
    void begin_new_game(const std::string& file);
    void clear_selection();
    std::string data_path(std::string_view file) const;
};

class Select_Save : public Component {
public:
    Ref<ui::Button> btn;
    Ref<UI_Controller> ui;
    std::int32_t i = 0;

    void start() override;
    void select_save();
};

}  // namespace fm
