/*
 * Runs the menu by switching panels on and off, so what is visible is itself the state that
 * go_back, confirm and current_screen read. The player's choice goes into Game_Info as a path and
 * a new_game flag, and for a new game the scene manager is then told to load. check_saves rebuilds
 * the saves vector and the list entries together. An entry's index joins the two: its click
 * reaches set_save_path, which looks up the file and colours the matching child.
 */
#include "frontend/ui_controller.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/engine.hpp"
#include "frontend/shown.hpp"
#include "engine/ui/ui_actions.hpp"
#include "frontend/game_info.hpp"
#include "frontend/scene_manager.hpp"
#include "persistence/data_manager.hpp"

namespace fm {

namespace {

void set_usable(const Ref<ui::Button>& b, bool usable) {
    if (ui::Button* button = b.get()) button->interactable = usable;
}

}  // namespace

std::string UI_Controller::shown_name(std::string_view file_name) {
    std::string name(file_name);
    constexpr std::string_view suffix = Data_Manager::save_suffix;
    // Each search resumes where the last piece was cut out, so repeated suffixes go too:
    // "a_savegame.dat_savegame.dat" is cut twice at position 1 and leaves "a".
    for (std::size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix, at)) name.erase(at, suffix.size());
    return name;
}

void UI_Controller::start() {
    // The normal colour is read from the template entry before any selection paints a copy green;
    // set_save_path gives it back to the entries not chosen.
    if (SceneObject* entry = saves_btn.get())
        if (const ui::Button* b = entry->get<ui::Button>()) btn_color = b->color;
    clear_selection();
    check_saves();
    set_shown(stettings_panel, false);
    set_shown(info_box, false);
    set_shown(about_panel, false);
    set_shown(rate_dialog, false);
    set_shown(overwrite_dialog, false);
    set_shown(delete_dialog, false);
    // A game that could not start comes back here with the reason.
    if (Game_Info* choice = info.get(); choice && !choice->message.empty()) {
        // This has to come after info_box is hidden above, or the message would vanish at once.
        // Clearing the text keeps the same reason from showing again at the next start.
        show_message(choice->message);
        choice->message.clear();
    }
}

// Only the start panel is taken away: the save list or the form, whichever is active beneath it,
// then comes into view.
void UI_Controller::show_game_save_panel() { set_shown(start_panel, false); }

void UI_Controller::show_start_panel() {
    set_shown(start_panel, true);
    set_shown(stettings_panel, false);
    // Back from the settings, Play finds what it finds at the start: the saves, or the form.
    if (!is_shown(new_game_panel) && !is_shown(save_games_panel)) set_shown(saves.empty() ? new_game_panel : save_games_panel, true);
}

void UI_Controller::show_settings_panel() {
    // The settings take the place of the saves or the form that lie under the start panel as
    // well: through the settings panel, which lets the world show, they would read as one screen.
    for (const Ref<SceneObject>* shown : {&start_panel, &new_game_panel, &save_games_panel}) set_shown(*shown, false);
    set_shown(stettings_panel, true);
}

// Two toggles make a swap only while exactly one of the panels is on. That is what lets go_back
// call this same method to leave the about panel.
void UI_Controller::show_about_panel() {
    toggle_shown(start_panel);
    toggle_shown(about_panel);
}

void UI_Controller::show_new_game() {
    set_shown(new_game_panel, true);
    set_shown(save_games_panel, false);
}

// The value waits here until begin_new_game copies it into Game_Info.
void UI_Controller::changeMode(const ui::Dropdown& dropdown) { current_mode = dropdown.value(); }

void UI_Controller::changeMode2(const ui::Dropdown& dropdown) { cuurent_size = dropdown.value(); }

// A missing field and a blank entry both give an empty string, so callers need one test. For "
// Red ants " the first kept index is 2 and the last is 9, and substr takes 9 - 2 + 1 = 8
// characters.
std::string UI_Controller::typed_name() const {
    const ui::InputField* field = new_game_input.get();
    if (!field) return {};
    const std::string& text = field->text();
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Game_Info holds the full path, while the data store is asked by bare file name; the delete
// methods get from one to the other with filename().
std::string UI_Controller::data_path(std::string_view file) const {
    return engine().data().root().string() + "/" + std::string(file);
}

void UI_Controller::new_game_path() {
    Game_Info* choice = info.get();
    if (!choice) return;
    std::string why;
    if (const std::optional<std::string> file = Data_Manager::file_name_of_game(typed_name(), why))
        choice->save_path = data_path(*file);
    choice->new_game = true;
}

void UI_Controller::check_string(std::string_view) const {}

// The typed name passes three tests: not blank, accepted by Data_Manager, not yet in use. Failing
// either of the first two ends in a message, and the third hands the decision to
// confirm_overwrite. Game_Info is not touched until begin_new_game.
void UI_Controller::start_saved_game() {
    const std::string name = typed_name();
    if (name.empty()) {
        show_message(empty_name_message);
        return;
    }
    std::string why;
    const std::optional<std::string> file = Data_Manager::file_name_of_game(name, why);
    if (!file) {
        show_message("That name cannot be used: " + why + ".");
        return;
    }
    if (engine().data().exists(*file)) {
        set_text(txt_overwrite_question, "A colony named \"" + name + "\" is saved already. Start over and replace it?");
        set_shown(overwrite_dialog, true);
        return;
    }
    begin_new_game(*file);
}

void UI_Controller::confirm_overwrite() {
    set_shown(overwrite_dialog, false);
    std::string why;
    // The question kept no copy of the file name, so it is worked out again from the input field.
    // A name that is no longer accepted closes the dialog and starts nothing.
    if (const std::optional<std::string> file = Data_Manager::file_name_of_game(typed_name(), why)) begin_new_game(*file);
}

void UI_Controller::begin_new_game(const std::string& file) {
    Game_Info* choice = info.get();
    if (!choice) return;
    choice->save_path = data_path(file);
    choice->new_game = true;
    choice->mode = current_mode;
    choice->size = cuurent_size;
    // Loading comes last, so the path, flag, mode and size are all in place in Game_Info before
    // the scene manager acts.
    if (Scene_Manager* manager = scene_manager.get()) manager->load_new_scene();
}

void UI_Controller::rate_cklicked() {
    // Without an open_url function or a store address no page opens, but the dialog is still
    // toggled and the preference still written.
    if (const auto& open = engine().platform().open_url; open && !store_url.empty()) open(store_url);
    toggle_shown(rate_dialog);
    engine().preferences().set_int("rated", 1);
    engine().preferences().save();
}

void UI_Controller::rate_diag_disabled() { toggle_shown(rate_dialog); }

void UI_Controller::Quit() { engine().quit(); }

void UI_Controller::check_saves() {
    SceneObject* entry = saves_btn.get();
    SceneObject* content = saves_content.get();
    // The template entry is on only while copies are made from it; it is put away again below so
    // that it does not show among them.
    if (entry) entry->set_active(true);
    saves.clear();
    if (content) {
        // The list is copied because detaching children while walking the live one would shift it.
        // Child 0 stays; the entries begin at child 1.
        const std::vector<Transform*> children = content->transform().children();
        // Taken out of the list at once: the new entries' places count from child 1 this frame.
        for (std::size_t k = 1; k < children.size(); ++k) {
            children[k]->detach();
            scene().destroy(children[k]->object());
        }
    }
    saves = engine().data().list("savegame.dat");
    if (saves.empty()) {
        show_new_game();
    } else {
        for (std::size_t i = 0; i < saves.size() && entry && content; ++i) {
            SceneObject& copy = scene().instantiate(*entry, &content->transform());
            const std::string name = shown_name(saves[i]);
            copy.set_name("Save Slot " + name);
            if (Select_Save* slot = copy.get<Select_Save>()) {
                // The index given here is what a click passes to set_save_path, where it picks
                // saves[i] and child i + 1. The two agree only while copies are added in the order
                // of saves, after the old entries have been detached.
                slot->ui = this;
                slot->i = static_cast<std::int32_t>(i);
            }
            copy.transform().set_local_scale(Vec3{1.0f});
            if (!copy.transform().children().empty())
                if (ui::Text* label = copy.transform().children().front()->object().get<ui::Text>()) label->text = name;
        }
        set_shown(save_games_panel, true);
        set_shown(new_game_panel, false);
    }
    if (entry) entry->set_active(false);
    // Asking for the current page again pulls it back into range after a deletion. With 8 to a
    // page, going from 9 saves to 8 leaves one page, so page 1 becomes page 0.
    show_save_page(save_page);
}

void UI_Controller::show_save_page(std::int32_t page) {
    // At least one per page, since the count is used as a divisor.
    const std::int32_t per_page = std::max<std::int32_t>(saves_per_page, 1);
    // Rounds up, and keeps one page even without saves so that the clamp has a valid range. With 8
    // to a page, 17 saves give (17 + 7) / 8 = 3 pages, and a request for page 5 ends on page 2.
    const std::int32_t pages = std::max<std::int32_t>((static_cast<std::int32_t>(saves.size()) + per_page - 1) / per_page, 1);
    save_page = std::clamp(page, 0, pages - 1);
    if (SceneObject* content = saves_content.get()) {
        const std::vector<Transform*>& children = content->transform().children();
        // Child k stands for save k - 1: with 8 to a page, children 1 to 8 make page 0 and
        // children 9 to 16 page 1.
        for (std::size_t k = 1; k < children.size(); ++k)
            children[k]->object().set_active(static_cast<std::int32_t>(k - 1) / per_page == save_page);
    }
    // With a single page both buttons are hidden. With more they stay visible, and each becomes
    // unusable at its own end of the list.
    for (const Ref<ui::Button>* b : {&prev_page, &next_page})
        if (ui::Button* button = b->get()) button->object().set_active(pages > 1);
    set_usable(prev_page, save_page > 0);
    set_usable(next_page, save_page + 1 < pages);
}

void UI_Controller::set_save_path(std::int32_t i) {
    // An index outside the list leaves the earlier choice untouched.
    if (i < 0 || static_cast<std::size_t>(i) >= saves.size()) return;
    const std::string& file = saves[static_cast<std::size_t>(i)];
    if (Game_Info* choice = info.get()) {
        choice->save_path = data_path(file);
        // Marks the path as that of an existing save; ask_delete refuses to act while this flag is
        // true.
        choice->new_game = false;
    }
    set_usable(start_game, true);
    set_usable(delete_game, true);
    set_text(txt_save_name, shown_name(file));
    set_text(txt_selected_game, "Play " + shown_name(file));
    SceneObject* content = saves_content.get();
    if (!content) return;
    const std::vector<Transform*>& children = content->transform().children();
    // All entries are repainted, not just the chosen one, so that the one picked before loses its
    // green.
    for (std::size_t k = 1; k < children.size(); ++k) {
        ui::Button* b = children[k]->object().get<ui::Button>();
        if (!b) continue;
        if (k == static_cast<std::size_t>(i) + 1) {
            engine().log().info(std::to_string(children.size()) + " " + std::to_string(i));
            b->color = Color::green();
        } else {
            b->color = btn_color;
        }
    }
}

void UI_Controller::ask_delete() {
    const Game_Info* choice = info.get();
    // A path written for a new game is not a chosen save, so there is nothing to ask about.
    if (!choice || choice->new_game || choice->save_path.empty()) return;
    const std::string file = std::filesystem::path(choice->save_path).filename().string();
    set_text(txt_delete_question, "Delete the saved colony \"" + shown_name(file) + "\"? This cannot be undone.");
    set_shown(delete_dialog, true);
}

void UI_Controller::delete_selected_save_game() {
    set_shown(delete_dialog, false);
    Game_Info* choice = info.get();
    if (choice && !choice->save_path.empty()) {
        const std::string file = std::filesystem::path(choice->save_path).filename().string();
        if (engine().data().exists(file)) engine().data().remove(file);
        // With the path empty, ask_delete does nothing until another save is picked.
        choice->save_path.clear();
    }
    // The deleted game cannot be played: nothing stays chosen.
    clear_selection();
    // The list is read again only after the file is removed, which also renumbers the remaining
    // entries.
    check_saves();
}

// Resets the widgets only; the path in Game_Info is left to the caller.
void UI_Controller::clear_selection() {
    set_usable(start_game, false);
    set_usable(delete_game, false);
    set_text(txt_save_name, "");
    set_text(txt_selected_game, "Choose a saved colony");
}

void UI_Controller::show_message(std::string_view message) {
    set_text(txt_info_box, std::string(message));
    set_shown(info_box, true);
}

// Tests the layers from the top down and closes one per call. The order matches current_screen, so
// what closes is the screen being reported; keep the two in step.
bool UI_Controller::go_back() {
    for (const Ref<SceneObject>* dialog : {&overwrite_dialog, &delete_dialog, &info_box}) {
        if (is_shown(*dialog)) {
            set_shown(*dialog, false);
            return true;
        }
    }
    if (is_shown(rate_dialog)) {
        rate_diag_disabled();
        return true;
    }
    Scene_Manager* manager = scene_manager.get();
    if (manager && manager->picking_species()) {
        manager->back();
        return true;
    }
    if (is_shown(about_panel)) {
        show_about_panel();
        return true;
    }
    if (is_shown(stettings_panel)) {
        show_start_panel();
        return true;
    }
    // The form or the save list may be active beneath the start panel, so this test must come
    // before theirs.
    if (is_shown(start_panel)) return false;
    // From the new-game form back to the saves it was opened from, then to the start panel.
    if (is_shown(new_game_panel) && !saves.empty()) {
        set_shown(new_game_panel, false);
        set_shown(save_games_panel, true);
        return true;
    }
    // Reached from the save list, or from the form when there are no saves to return to.
    show_start_panel();
    return true;
}

// Follows the same order as go_back, so the dialog on top gets the answer. The info box merely
// closes but still counts as handled; the rating dialog is not answered here.
bool UI_Controller::confirm() {
    if (is_shown(overwrite_dialog)) {
        confirm_overwrite();
        return true;
    }
    if (is_shown(delete_dialog)) {
        delete_selected_save_game();
        return true;
    }
    if (is_shown(info_box)) {
        set_shown(info_box, false);
        return true;
    }
    return false;
}

std::string UI_Controller::current_screen() const {
    if (is_shown(overwrite_dialog)) return "overwrite question";
    if (is_shown(delete_dialog)) return "delete question";
    if (is_shown(info_box)) return "message";
    if (is_shown(rate_dialog)) return "rating";
    const Scene_Manager* manager = scene_manager.get();
    if (manager && manager->picking_species()) return "species";
    if (is_shown(about_panel)) return "about";
    if (is_shown(stettings_panel)) return "settings";
    if (is_shown(start_panel)) return "start";
    // "saves" is also the answer when none of the tested panels is shown.
    return is_shown(new_game_panel) ? "new game" : "saves";
}

void Select_Save::start() {
    ui::Button* b = btn.get();
    if (!b) return;
    // Earlier listeners go first, so one click makes one call. The new one keeps a Ref and tests
    // it at the click, since a bare pointer would dangle once check_saves destroys the entry.
    b->on_click.remove_all_listeners();
    b->on_click.add_listener([self = Ref<Select_Save>(this)] {
        if (Select_Save* s = self.get()) s->select_save();
    });
}

void Select_Save::select_save() {
    if (UI_Controller* controller = ui.get()) controller->set_save_path(i);
}

}  // namespace fm
