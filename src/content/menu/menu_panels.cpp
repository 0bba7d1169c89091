/*
 * Builds the main menu's panels, its dialogs and the species canvas out of the shared menu_style
 * widgets. Each build function makes the widgets under the canvas, ties their buttons to methods
 * of the controller, and stores in the controller's fields the objects it has to show, hide or
 * fill in later. The panels share one place on the screen, so the order in which they are built
 * decides which lies on top. The species canvas is built by a separate call and works with the
 * Ant_Selector and the Scene_Manager instead of the UI_Controller.
 */
#include "content/menu/menu_panels.hpp"

#include "content/menu/menu_style.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/panel.hpp"
#include "frontend/ant_selector.hpp"
#include "frontend/bound_text.hpp"
#include "frontend/scene_manager.hpp"
#include "frontend/small_controls.hpp"
#include "frontend/ui_controller.hpp"

namespace fm::content {

namespace {

using namespace menu_style;

// Every panel of the menu covers the same place at the left of the screen, so that the one
// shown hides the others and the stage's ant stays in view on the right.
const Place panel_place{{0.0f, 0.5f}, {0.0f, 0.5f}, {80.0f, -40.0f}, {600.0f, 500.0f}};
// Has to stay equal to the width in panel_place: headings, hints and texts take their own width
// from it, less a margin.
constexpr float panel_width = 600.0f;

// An empty heading creates no text object at all, which the start panel relies on to use that
// space for its buttons.
SceneObject& menu_panel(SceneObject& canvas, const std::string& name, const std::string& heading) {
    ui::Panel& p = widget<ui::Panel>(canvas, name, panel_place);
    p.background = panel_colour;
    if (!heading.empty())
        text(p.object(), name + " Heading", heading, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -gap}, {panel_width - 40.0f, 48.0f}},
             heading_font, title_colour);
    return p.object();
}

// A button of a panel's column, `row` rows down from under the heading.
ui::Button& column_button(SceneObject& panel, const std::string& name, const std::string& label, int row) {
    // The step is one button height plus one gap, the same as the cell and spacing of the start
    // panel's grid, so a button's own place and the one the grid gives it agree.
    const float y = -static_cast<float>(row) * (button_size.y + gap);
    return button(panel, name, label, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, button_size}, menu_button_font);
}

// A button of a panel's bottom rows: `column` -1 left, 1 right, 0 centred; `row` 0 the lowest.
ui::Button& bottom_button(SceneObject& panel, const std::string& name, const std::string& label, float column, int row,
                          float width = 260.0f) {
    // Offsets count from the middle of the bottom edge. At the default width of 260, column -1
    // puts the centre at -(130 + gap / 2), so the button ends half a gap left of the middle and
    // its partner in column 1 starts half a gap right of it. Another width keeps that spacing only
    // if both buttons of the row use it.
    const Place at{{0.5f, 0.0f}, {0.5f, 0.0f}, {column * (width * 0.5f + gap * 0.5f), 24.0f + static_cast<float>(row) * (small_button.y + gap)},
                   {width, small_button.y}};
    return button(panel, name, label, at, menu_button_font);
}

// Starts at 40 and is 180 wide, so it ends at 220, where the fields and dropdowns of the form
// begin. Callers pass a y 2 units below that of the control: the caption is 44 high and the
// control 48, so their middles line up.
ui::Text& caption(SceneObject& panel, const std::string& name, const std::string& s, float y) {
    return text(panel, name, s, {{0.0f, 1.0f}, {0.0f, 1.0f}, {40.0f, y}, {180.0f, 44.0f}}, body_font, text_colour,
                ui::TextAlign::left);
}

void build_title(SceneObject& canvas) {
    text(canvas, "Menu Title", "Formicary", {{0.0f, 1.0f}, {0.0f, 1.0f}, {80.0f, -24.0f}, {600.0f, 90.0f}}, title_font, sky_title_colour);
}

void build_start_panel(SceneObject& canvas, UI_Controller& ui) {
    // No heading: the column of buttons starts where the other panels have theirs, and closes up
    // when one of them is left out.
    SceneObject& start = menu_panel(canvas, "Start Panel", "");
    // The grid and the panel that gives it its area sit on the same object, and the buttons become
    // that object's children.
    ui::GridLayout& column = start.scene().create("Start Buttons", &start).add<ui::GridLayout>();
    ui::Panel& area = column.object().add<ui::Panel>();
    area.anchor = area.pivot = {0.5f, 1.0f};
    area.offset = {0.0f, -48.0f};
    // Room for four rows; a fifth button needs a larger factor here.
    area.size = {button_size.x, 4.0f * (button_size.y + gap)};
    column.columns = 1;
    column.cell = button_size;
    column.spacing = {gap, gap};
    SceneObject& buttons = column.object();
    calls(column_button(buttons, "Play Button", "Play", 0), ui, [](UI_Controller& c) { c.show_game_save_panel(); });
    calls(column_button(buttons, "Settings Button", "Settings", 1), ui, [](UI_Controller& c) { c.show_settings_panel(); });
    calls(column_button(buttons, "About Button", "About", 2), ui, [](UI_Controller& c) { c.show_about_panel(); });
    calls(column_button(buttons, "Quit Button", "Quit", 3), ui, [](UI_Controller& c) { c.Quit(); });
    text(start, "Start Hint", "Lead one ant. The colony lives around you.",
         {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 28.0f}, {panel_width - 40.0f, 34.0f}}, body_font, quiet_text);
    // The controller gets the whole panel, so the hint and the buttons are shown and hidden
    // together.
    ui.start_panel = &start;
}

void build_saves_panel(SceneObject& canvas, UI_Controller& ui, Scene_Manager& manager) {
    SceneObject& saves = menu_panel(canvas, "Saved Games Panel", "Saved colonies");
    ui::GridLayout& grid = canvas.scene().create("Save List", &saves).add<ui::GridLayout>();
    ui::Panel& list = grid.object().add<ui::Panel>();
    list.anchor = list.pivot = {0.5f, 1.0f};
    list.offset = {0.0f, -80.0f};
    // Exactly one page of entries: two columns of 268 with 16 between them make 552, and four rows
    // of 44 with three gaps of 12 make 212.
    list.size = {552.0f, 212.0f};
    grid.columns = 2;
    grid.cell = {268.0f, 44.0f};
    grid.spacing = {16.0f, 12.0f};
    // The only entry built here, with an empty label. The controller receives it as saves_btn,
    // along with the grid it sits in as saves_content.
    ui::Button& entry = button(grid.object(), "Save Entry", "", {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, grid.cell}, body_font);
    Select_Save& slot = entry.object().add<Select_Save>();
    slot.btn = &entry;
    ui.saves_content = &grid.object();
    ui.saves_btn = &entry.object();

    const Vec2 arrow{56.0f, 44.0f};
    ui::Button& earlier = button(saves, "Previous Saves", "<", {{0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -18.0f}, arrow}, menu_button_font);
    // The page number is read from the controller when the button is pressed, not when the menu is
    // built, so repeated presses move on from the current page.
    calls(earlier, ui, [](UI_Controller& c) { c.show_save_page(c.save_page - 1); });
    ui::Button& later = button(saves, "Next Saves", ">", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -18.0f}, arrow}, menu_button_font);
    calls(later, ui, [](UI_Controller& c) { c.show_save_page(c.save_page + 1); });
    ui.prev_page = &earlier;
    ui.next_page = &later;
    // Two columns by four rows of the list above; change this together with the list's size, or a
    // page no longer fills its area.
    ui.saves_per_page = 8;
    ui.txt_save_name = &text(saves, "Selected Game Name", "", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 160.0f}, {panel_width - 40.0f, 34.0f}},
                             body_font, quiet_text);
    ui::Button& play = bottom_button(saves, "Play Saved Game Button", "", -1.0f, 1);
    // The button is made without a label, and its text object goes to the controller, which can
    // then write on the button itself.
    ui.txt_selected_game = play.object().get_in_children<ui::Text>(true);
    // Starting a saved colony goes to the scene manager, while the other buttons of this panel go
    // to the UI controller.
    calls(play, manager, [](Scene_Manager& m) { m.load_new_scene(); });
    ui.start_game = &play;
    ui::Button& remove = bottom_button(saves, "Delete Save Button", "Delete", 1.0f, 1);
    calls(remove, ui, [](UI_Controller& c) { c.ask_delete(); });
    ui.delete_game = &remove;
    calls(bottom_button(saves, "New Game Button", "New colony", -1.0f, 0), ui, [](UI_Controller& c) { c.show_new_game(); });
    calls(bottom_button(saves, "Saves Back Button", "Back", 1.0f, 0), ui, [](UI_Controller& c) { c.go_back(); });
    ui.save_games_panel = &saves;
}

ui::Dropdown& choice(SceneObject& panel, const std::string& name, const std::vector<std::string>& options, float y) {
    ui::Dropdown& d = widget<ui::Dropdown>(panel, name, {{0.0f, 1.0f}, {0.0f, 1.0f}, {220.0f, y}, {340.0f, 48.0f}});
    d.add_options(options);
    return d;
}

void build_new_game_panel(SceneObject& canvas, UI_Controller& ui) {
    SceneObject& form = menu_panel(canvas, "New Game Panel", "New colony");
    caption(form, "Game Name Caption", "Name", -92.0f);
    ui::InputField& name = widget<ui::InputField>(form, "Game Name Field", {{0.0f, 1.0f}, {0.0f, 1.0f}, {220.0f, -90.0f}, {340.0f, 48.0f}});
    name.set_character_limit(40);
    // Listeners on the form's controls hold references and test them on each call, so an event
    // that finds the controller gone does nothing. The dropdown listeners test the dropdown in the
    // same way.
    name.on_value_changed.add_listener([c = Ref<UI_Controller>(&ui)](const std::string& s) {
        if (UI_Controller* u = c.get()) u->check_string(s);
    });
    ui.new_game_input = &name;
    caption(form, "Game Mode Caption", "Mode", -156.0f);
    ui::Dropdown& mode = choice(form, "Game Mode", {"Normal", "Sandbox"}, -154.0f);
    // The index that comes with the event is ignored; the handler gets the dropdown itself and can
    // read the choice from it.
    mode.on_value_changed.add_listener([c = Ref<UI_Controller>(&ui), d = Ref<ui::Dropdown>(&mode)](int) {
        if (UI_Controller* u = c.get(); u && d) u->changeMode(*d);
    });
    caption(form, "World Size Caption", "World size", -220.0f);
    ui::Dropdown& size = choice(form, "World Size", {"Small", "Medium", "Large", "Huge"}, -218.0f);
    size.on_value_changed.add_listener([c = Ref<UI_Controller>(&ui), d = Ref<ui::Dropdown>(&size)](int) {
        if (UI_Controller* u = c.get(); u && d) u->changeMode2(*d);
    });
    text(form, "New Game Hint", "Sandbox: new chambers open at once, and you can add ants.",
         {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -290.0f}, {panel_width - 60.0f, 34.0f}}, body_font * 0.9f, quiet_text);
    // Calls the same method as Enter in the name field, so both ways of submitting the form behave
    // alike.
    calls(bottom_button(form, "Start New Game Button", "Choose species", -1.0f, 0), ui, [](UI_Controller& c) { c.start_saved_game(); });
    calls(bottom_button(form, "New Game Back Button", "Back", 1.0f, 0), ui, [](UI_Controller& c) { c.go_back(); });
    // Enter in the name field is the start button.
    name.on_submit.add_listener([c = Ref<UI_Controller>(&ui)](const std::string&) {
        if (UI_Controller* u = c.get()) u->start_saved_game();
    });
    ui.new_game_panel = &form;
}

void build_about_panel(SceneObject& canvas, UI_Controller& ui) {
    SceneObject& about = menu_panel(canvas, "About Panel", "About");
    ui::Text& words = text(about, "About Text",
                           "You are one ant of a colony that lives by itself: scouts follow trails to fruit, nest "
                           "workers feed the brood and the queen, enemies are fought and carried home.",
                           {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -76.0f}, {panel_width - 60.0f, 110.0f}}, body_font, text_colour);
    words.from_top = true;
    // Created empty because name_bindings supplies the words on the next line, from a pattern that
    // names actions in braces instead of fixed keys.
    ui::Text& keys = text(about, "Controls Text", "", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -230.0f}, {panel_width - 60.0f, 80.0f}},
                          body_font, quiet_text);
    name_bindings(keys, "{key:walk_forward} {key:walk_left} {key:walk_back} {key:walk_right} walk, mouse turns, {key:mandibles} "
                        "mandibles, {key:eat} eat, {key:interact} interact, {key:camera} camera, {key:pheromones} pheromones, "
                        "{key:fly} fly. {key:back} goes back.");
    keys.from_top = true;
    ui::Button& toggle = button(about, "About Controls Button", "Controls", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -180.0f}, {200.0f, 44.0f}},
                                body_font);
    Deactivator& shows = toggle.object().add<Deactivator>();
    // The button acts on the controls text alone; the description above it stays as it is.
    shows.txt_info = &keys.object();
    calls(toggle, shows, [](Deactivator& d) { d.clicked(); });
    // Placed by hand at the height bottom_button gives to row 1, one row above Back, since it is
    // wider than the buttons of that row and belongs to no pair.
    ui::Button& site = button(about, "Website Button", "", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 24.0f + small_button.y + gap},
                                                            {440.0f, small_button.y}}, body_font);
    OnlineLink& link = site.object().add<OnlineLink>();
    link.url = about_url;
    calls(site, link, [](OnlineLink& l) { l.clicked_btn(); });
    // Back calls the same method as the About button of the start panel, not go_back as in the
    // saves and new game panels, so show_about_panel has to serve for both entering and leaving.
    calls(bottom_button(about, "About Back Button", "Back", 0.0f, 0), ui, [](UI_Controller& c) { c.show_about_panel(); });
    ui.about_panel = &about;
}

// A dialog over the menu, dark and in the middle, with its message; the menu behind it is dimmed
// and out of reach until it closes. Returns the dialog's box; the shade is its parent.
SceneObject& dialog(SceneObject& canvas, const std::string& name, const std::string& title, Ref<ui::Text>& message) {
    // A fixed square of 4000 units around the middle, not one stretched to the canvas; a canvas
    // larger than that would show undimmed edges.
    ui::Panel& shade = widget<ui::Panel>(canvas, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {4000.0f, 4000.0f}});
    shade.background = scrim_colour;
    SceneObject& d = popup(shade.object(), name + " Box", title, {600.0f, 260.0f});
    // Replaces the background the popup came with. The pointer is used unchecked, so popup has to
    // put a Panel on the box it returns.
    d.get<ui::Panel>()->background = panel_colour;
    ui::Text& line = text(d, name + " Text", "", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -64.0f}, {540.0f, 90.0f}}, body_font, text_colour);
    // Handed back through the reference so that the caller decides who keeps the message: most
    // dialogs pass a field of the controller, which can then fill in the words.
    message = &line;
    return d;
}

void build_dialogs(SceneObject& canvas, UI_Controller& ui) {
    SceneObject& info = dialog(canvas, "Info Box", "", ui.txt_info_box);
    calls(popup_button(info, "Info OK Button", "OK"), ui, [](UI_Controller& c) { c.confirm(); });
    // The controller keeps the shade, not the box, because switching the shade switches the box
    // under it as well. This depends on the box being a direct child of the shade.
    ui.info_box = &info.transform().parent()->object();

    SceneObject& overwrite = dialog(canvas, "Overwrite Dialog", "Replace the saved colony?", ui.txt_overwrite_question);
    calls(popup_button(overwrite, "Overwrite Yes Button", "Replace", -110.0f), ui, [](UI_Controller& c) { c.confirm_overwrite(); });
    calls(popup_button(overwrite, "Overwrite No Button", "Cancel", 110.0f), ui, [](UI_Controller& c) { c.go_back(); });
    ui.overwrite_dialog = &overwrite.transform().parent()->object();

    SceneObject& remove = dialog(canvas, "Delete Dialog", "Delete?", ui.txt_delete_question);
    calls(popup_button(remove, "Delete Yes Button", "Delete", -110.0f), ui, [](UI_Controller& c) { c.delete_selected_save_game(); });
    calls(popup_button(remove, "Delete No Button", "Keep it", 110.0f), ui, [](UI_Controller& c) { c.go_back(); });
    ui.delete_dialog = &remove.transform().parent()->object();

    // A local reference is enough here: the message is fixed and written at once, so the
    // controller has no need of it.
    Ref<ui::Text> rate_text;
    SceneObject& rate = dialog(canvas, "Rate Dialog", "Enjoying Formicary?", rate_text);
    rate_text->text = "A rating helps others find the game.";
    calls(popup_button(rate, "Rate Button", "Rate it", -110.0f), ui, [](UI_Controller& c) { c.rate_cklicked(); });
    calls(popup_button(rate, "Rate Later Button", "Not now", 110.0f), ui, [](UI_Controller& c) { c.rate_diag_disabled(); });
    ui.rate_dialog = &rate.transform().parent()->object();
    ui.store_url = store_url;
}

}  // namespace

// Later children of the canvas are drawn over earlier ones, so the order of these calls matters.
void build_menu_panels(SceneObject& canvas, UI_Controller& ui, Scene_Manager& manager) {
    build_title(canvas);
    build_saves_panel(canvas, ui, manager);
    build_new_game_panel(canvas, ui);
    build_about_panel(canvas, ui);
    // Last of the panels, so that it lies over the saves and the form until Play is pressed.
    build_start_panel(canvas, ui);
    // After the start panel, so that a dialog's shade covers every panel, that one included.
    build_dialogs(canvas, ui);
}

void build_species_canvas(SceneObject& canvas, Ant_Selector& selector, Scene_Manager& manager) {
    text(canvas, "Species Title", "Choose your species", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {900.0f, 60.0f}}, heading_font,
         sky_title_colour);
    ui::Panel& band = widget<ui::Panel>(canvas, "Species Band", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 30.0f}, {900.0f, 170.0f}});
    band.background = panel_colour;
    // Left empty for the selector to fill in. At 520 wide in a band of 900 it leaves 190 on each
    // side, and an arrow takes up 144 of that with its margin.
    selector.txt_ant_name = &text(band.object(), "Species Name", "", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -14.0f}, {520.0f, 56.0f}},
                                  heading_font, text_colour);
    const Vec2 arrow{120.0f, 56.0f};
    calls(button(band.object(), "Previous Species", "<", {{0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -14.0f}, arrow}, heading_font), selector,
          [](Ant_Selector& s) { s.prev(); });
    calls(button(band.object(), "Next Species", ">", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -14.0f}, arrow}, heading_font), selector,
          [](Ant_Selector& s) { s.next(); });
    // bottom_button measures from the middle of its parent, so the pair sits centred in this wider
    // band just as in a menu panel.
    calls(bottom_button(band.object(), "Species Back Button", "Back", -1.0f, 0), manager, [](Scene_Manager& m) { m.back(); });
    calls(bottom_button(band.object(), "Species Start Button", "Start", 1.0f, 0), manager,
          [](Scene_Manager& m) { m.load_secene_final(); });
}

}  // namespace fm::content
