#pragma once
// UI_Manager: the screens of a game scene. Exactly one shows at a time: the player's screen
// (its canvas and the touch controls), the nest view or the settings screen. The save dialog
// ends a game: yes saves it and goes back to the menu, no goes back without saving.

#include <cstdint>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui/text.hpp"

namespace fm {

class Camera_Manager;
class Data_Manager;

class UI_Manager : public Component {
public:
    static constexpr const char* saves_key = "play_no";

    Ref<SceneObject> player_ui;
    Ref<SceneObject> nest_ui;
    Ref<SceneObject> settings_ui;
    Ref<SceneObject> touch_controls;
    Ref<Camera_Manager> camera_manager;
    Ref<Data_Manager> data;
    Ref<SceneObject> save_dialog;
    Ref<ui::Text> txt_save_question;  // says so when a save fails

    void start() override;
    void show_save_diag();
    void save_yes();
    void save_no();
    void show_settings_ui();
    void change_ui(std::int32_t is_map);

    // Escape: closes the save dialog, else the topmost pop-up of the screen shown, else leaves
    // the settings or the nest view, or on the player's screen opens the save dialog.
    void go_back();
    // Enter: with the save dialog open, saves and leaves. False when there is nothing to confirm.
    bool confirm();
    // "player", "nest view", "settings", or "save dialog" over one of them: for the report.
    std::string current_screen() const;

private:
    std::string question_;  // the save dialog's own question, shown again after a failure
};

}  // namespace fm
