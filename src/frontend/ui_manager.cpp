/*
 * Moves a game scene between its screens by showing and hiding their objects, and ends the game
 * through the save dialog. The switching methods read whether player_ui is shown to decide which
 * way to go, so go_back can call the same methods to leave a screen. The dialog's question is read
 * once in start, because a failed save overwrites the text on screen.
 */
#include "frontend/ui_manager.hpp"

#include "camera/camera_manager.hpp"
#include "engine/engine.hpp"
#include "frontend/scene_indices.hpp"
#include "frontend/popup_back.hpp"
#include "frontend/shown.hpp"
#include "persistence/data_manager.hpp"

namespace fm {

void UI_Manager::start() {
    set_shown(nest_ui, false);
    set_shown(settings_ui, false);
    set_shown(save_dialog, false);
    if (const ui::Text* t = txt_save_question.get()) question_ = t->text;
}

// Opens and closes the dialog alike. Restoring the question each time keeps an old failure message
// from greeting the player at the next opening.
void UI_Manager::show_save_diag() {
    toggle_shown(save_dialog);
    if (ui::Text* t = txt_save_question.get()) t->text = question_;
}

void UI_Manager::save_yes() {
    Data_Manager* saver = data.get();
    if (!saver || !saver->save_game("test")) {
        // Leaving now would lose the game the player asked to keep.
        if (ui::Text* t = txt_save_question.get()) t->text = "The game could not be saved. Try again, or leave without saving.";
        return;
    }
    // Counted only once the save has succeeded, and stored before the scene is left.
    Preferences& prefs = engine().preferences();
    prefs.set_int(saves_key, prefs.get_int(saves_key, 0) + 1);
    prefs.save();
    engine().load_scene(scenes::menu);
}

void UI_Manager::save_no() { engine().load_scene(scenes::menu); }

void UI_Manager::show_settings_ui() {
    if (!settings_ui) return;
    // Read once before anything is switched: the next line changes player_ui, and the two after it
    // still need the old answer.
    const bool on_player = is_shown(player_ui);
    set_shown(player_ui, !on_player);
    set_shown(settings_ui, on_player);
    set_shown(touch_controls, !on_player);
}

void UI_Manager::change_ui(std::int32_t is_map) {
    if (!nest_ui) return;
    Camera_Manager* cams = camera_manager.get();
    if (is_shown(player_ui)) {
        set_shown(player_ui, false);
        set_shown(nest_ui, true);
        if (cams) cams->set_nest_camera(is_map);
        set_shown(touch_controls, false);
    } else {
        set_shown(player_ui, true);
        set_shown(nest_ui, false);
        if (cams) cams->set_nest_camera(Camera_Manager::closing);
        set_shown(touch_controls, true);
    }
}

void UI_Manager::go_back() {
    if (is_shown(save_dialog)) {
        show_save_diag();
        return;
    }
    // A pop-up open on the screen shown closes before the screen itself is left.
    for (const Ref<SceneObject>& screen : {settings_ui, nest_ui, player_ui})
        if (SceneObject* s = screen.get(); s && s->active_self())
            if (Popup_Back* popup = Popup_Back::topmost(*s); popup && popup->go_back()) return;
    if (is_shown(settings_ui)) {
        show_settings_ui();
    } else if (is_shown(nest_ui)) {
        // player_ui is hidden in the nest view, so change_ui takes its second branch, which does
        // not read the argument.
        change_ui(Camera_Manager::closing);
    } else {
        show_save_diag();
    }
}

bool UI_Manager::confirm() {
    if (!is_shown(save_dialog)) return false;
    save_yes();
    return true;
}

std::string UI_Manager::current_screen() const {
    if (is_shown(save_dialog)) return "save dialog";
    if (is_shown(settings_ui)) return "settings";
    if (is_shown(nest_ui)) return "nest view";
    return "player";
}

}  // namespace fm
