/*
 * Builds the screen that shows the nest from above: a canvas of buttons and labels, and the
 * Nest_Camer_Mover they drive. build_nest_view makes the mover first, links it to the colony, the
 * loader and the nest camera, and then hands it to the helpers that fill the canvas. The wiring
 * runs both ways: a click goes through a stored Ref to a method of the mover or of the
 * CreatorPanel, while widgets the mover has to reach itself are put into its fields. The button
 * back to the ant goes to UI_Manager instead.
 */
#include "content/nest_view/nest_canvas.hpp"

#include <string>

#include "camera/camera_manager.hpp"
#include "camera/nest_camer_mover.hpp"
#include "colony/ant_colony.hpp"
#include "content/models/primitives.hpp"
#include "content/nest/build_panel_layout.hpp"
#include "content/player/canvas_widgets.hpp"
#include "engine/camera.hpp"
#include "engine/layers.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/world_label.hpp"
#include "frontend/bound_text.hpp"
#include "frontend/creator_panel.hpp"
#include "frontend/ui_manager.hpp"
#include "nest/build_panel.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/loader.hpp"

namespace fm::content {

namespace {

// Rows of two buttons split this as (236 - 8) / 2 = 114 each. The panel behind adds a margin on
// both sides, 256 in all.
constexpr float column_width = 236.0f;  // the left fifth of the reference width, less margins
constexpr float margin = 10.0f;
constexpr Color column_back{0.08f, 0.05f, 0.03f, 0.72f};
constexpr Color caption_colour{0.96f, 0.92f, 0.84f, 1.0f};
constexpr Color delete_colour{0.93f, 0.55f, 0.45f, 0.95f};
constexpr Color marker_colour{1.0f, 0.85f, 0.1f, 1.0f};
constexpr Color picked_colour{0.55f, 1.0f, 0.55f, 1.0f};

// A place in the left column, from its top-left corner.
Place column(float x, float y, float w, float h) { return {{0.0f, 1.0f}, {0.0f, 1.0f}, {margin + x, -y}, {w, h}}; }

// A flat disc: from above a bright dot that stands out on the earth's browns.
SceneObject& build_marker_template(Scene& scene) {
    SceneObject& marker = scene.create("Nest Marker");
    marker.set_layer(layers::ignore_raycast);
    SceneObject& disc = scene.create("Disc", &marker);
    disc.set_layer(layers::ignore_raycast);
    // The lift belongs to the child, so the root can be set exactly on a point and the disc still
    // lies 0.15 above it.
    disc.transform().set_local_position({0.0f, 0.15f, 0.0f});
    disc.add<MeshFilter>().mesh = share(cylinder_mesh(1.3f, 1.3f, 0.4f, 20, marker_colour));
    disc.add<MeshRenderer>();
    // Inactive, so that the template itself does not show in the scene.
    marker.set_active(false);
    return marker;
}

// Makes a button that runs f on the mover. The listener keeps a Ref and looks it up at each click,
// so a click does nothing once the Ref yields null. f is copied into the listener and must not
// hold references to the caller's locals.
template <class F>
ui::Button& view_button(SceneObject& parent, Nest_Camer_Mover& view, const std::string& name, const std::string& label,
                        const Place& at, F f, float font = 20.0f) {
    ui::Button& b = button(parent, name, label, at, font);
    b.on_click.add_listener([v = Ref<Nest_Camer_Mover>(&view), f] {
        if (Nest_Camer_Mover* m = v.get()) f(*m);
    });
    // Returned so that callers can go on to set repeats_while_held, the colour or the enabled
    // state.
    return b;
}

void build_moves(SceneObject& canvas, Nest_Camer_Mover& view) {
    // A cross of arrows, held to glide; zoom beside it.
    const float s = 60.0f, cx = column_width * 0.5f - s * 0.5f;
    // With s = 60, cx is 118 - 30 = 88: the left arrow starts at 24 and the right one ends at 152
    // + 60 = 212, inside the column's 236.
    view_button(canvas, view, "Nest Up Button", "^", column(cx, 52, s, 46), [](Nest_Camer_Mover& m) { m.move_up(); }, 24.0f)
        .repeats_while_held = true;
    view_button(canvas, view, "Nest Left Button", "<", column(cx - s - 4, 100, s, 46), [](Nest_Camer_Mover& m) { m.move_left(); }, 24.0f)
        .repeats_while_held = true;
    view_button(canvas, view, "Nest Right Button", ">", column(cx + s + 4, 100, s, 46), [](Nest_Camer_Mover& m) { m.move_right(); },
                24.0f)
        .repeats_while_held = true;
    view_button(canvas, view, "Nest Down Button", "v", column(cx, 148, s, 46), [](Nest_Camer_Mover& m) { m.move_down(); }, 24.0f)
        .repeats_while_held = true;
    // Each half is 114 wide; the second starts at 122 and ends flush with the column at 236.
    const float half = (column_width - 8.0f) * 0.5f;
    view_button(canvas, view, "Nest Zoom In Button", "Zoom +", column(0, 202, half, 44), [](Nest_Camer_Mover& m) { m.zoom_in(); });
    view_button(canvas, view, "Nest Zoom Out Button", "Zoom -", column(half + 8, 202, half, 44), [](Nest_Camer_Mover& m) { m.zoom_out(); });
}

// One handler serves the three switches. It is passed the pressed button, which is what tells the
// calls apart, so each button is also stored in the mover.
void build_toggles(SceneObject& canvas, Nest_Camer_Mover& view) {
    const char* names[] = {"Pheromones", "Terrain", "Insects"};
    // Paired with the names by index: a change of order in one list has to be made in the other,
    // or a button lands in the wrong field.
    Ref<ui::Button>* fields[] = {&view.btn_show_phero, &view.btn_show_terrain, &view.btn_show_insects};
    for (int i = 0; i < 3; ++i) {
        // The rows start at 258, 306 and 354; the last ends at 396, just above the next caption at
        // 406.
        ui::Button& b = button(canvas, std::string("Nest ") + names[i] + " Button", names[i],
                               column(0, 258 + 48 * static_cast<float>(i), column_width, 42), 20.0f);
        b.on_click.add_listener([v = Ref<Nest_Camer_Mover>(&view), me = Ref<ui::Button>(&b)] {
            if (Nest_Camer_Mover* m = v.get(); m && me) m->clickedShow(*me);
        });
        *fields[i] = &b;
    }
}

// What can go to the picked point, two to a row, and the piece's deletion below.
void build_changes(SceneObject& canvas, Nest_Camer_Mover& view) {
    text(canvas, "Nest Move Caption", "Move to the picked point:", column(0, 406, column_width, 26), 18.0f, caption_colour,
         ui::TextAlign::left);
    using Op = void (Nest_Camer_Mover::*)();
    const std::pair<const char*, Op> places[] = {
        {"Queen", &Nest_Camer_Mover::resetqueen},     {"Larvae", &Nest_Camer_Mover::resetlarva},
        {"Food", &Nest_Camer_Mover::resetnestchmaber}, {"Protein", &Nest_Camer_Mover::resetprotein},
        {"Pupae", &Nest_Camer_Mover::resetpuppae},
    };
    const float half = (column_width - 8.0f) * 0.5f;
    for (int i = 0; i < 5; ++i) {
        const auto [name, op] = places[i];
        // i / 2 is a whole-number division and gives the row. The fifth button (i = 4) goes left
        // at y = 436 + 50 * 2 = 536, which leaves the right half of that row to the delete button.
        const Place at = column(i % 2 == 0 ? 0.0f : half + 8.0f, 436 + 50 * static_cast<float>(i / 2), half, 44);
        view_button(canvas, view, std::string("Nest ") + name + " Here Button", name, at, [op](Nest_Camer_Mover& m) { (m.*op)(); });
    }
    ui::Button& remove = view_button(canvas, view, "Nest Delete Button", "Delete piece", column(half + 8, 536, half, 44),
                                     [](Nest_Camer_Mover& m) { m.delete_chamber(); }, 17.0f);
    remove.color = delete_colour;
    // Starts greyed out; the mover gets the button in btn_delte and can enable it from there.
    remove.interactable = false;
    view.btn_delte = &remove;
}

void build_labels(SceneObject& canvas, Nest_Camer_Mover& view) {
    const std::pair<const char*, Ref<ui::WorldLabel>*> labels[] = {
        {"Queen", &view.label_queen},     {"Larvae", &view.label_larva},  {"Food", &view.label_food},
        {"Protein", &view.label_protein}, {"Pupae", &view.label_puppae}, {"Picked", &view.label_pick},
    };
    for (auto [name, field] : labels) {
        ui::WorldLabel& l = canvas.scene().create(std::string("Nest ") + name + " Label", &canvas).add<ui::WorldLabel>();
        l.text = name;
        l.font_size = 20.0f;
        // The picked label is told by its field's address, not its index, so the list can be
        // reordered freely.
        l.color = field == &view.label_pick ? picked_colour : Color::white();
        l.alignment = ui::TextAlign::center;
        l.size = {140.0f, 28.0f};
        // Just above the marker's dot, which stays in sight.
        l.pivot = {0.5f, -0.4f};
        // No lift in the world: the gap comes from the pivot alone, 0.4 * 28 = 11.2 in the label's
        // own units.
        l.world_offset = Vec3{0.0f};
        *field = &l;
    }
    // The controller's pointer: a bright cross, laid over the nest where the stick takes it.
    ui::Text& pointer = text(canvas, "Nest Pad Pointer", "+", {{0.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {48.0f, 48.0f}}, 48.0f,
                             picked_colour);
    pointer.fits_screen = false;
    pointer.object().set_active(false);
    // Handed over hidden. The anchor is the canvas's bottom-left corner and the pivot the middle
    // of the box, so a position given to it is where the cross's centre lies.
    view.pad_pointer = &pointer;
}

// The sandbox creator's buttons, in a strip along the bottom that leaves the nest in sight; the
// panel removes itself in a normal game.
void build_creator(SceneObject& canvas, const NestViewRefs& refs, Nest_Camer_Mover& view) {
    constexpr int kinds_count = 6;
    constexpr Vec2 cell{152.0f, 44.0f};
    constexpr float gap = 8.0f;
    // 6 * 152 + 5 * 8 + 2 * 10 = 972. The height of 92 holds the buttons up to 54 and the caption
    // from 60 to 86.
    const float width = kinds_count * cell.x + (kinds_count - 1) * gap + 2 * margin;
    ui::Panel& frame = widget<ui::Panel>(canvas, "Creator Panel", {{1.0f, 0.0f}, {1.0f, 0.0f}, {-margin, margin}, {width, 92.0f}});
    frame.background = column_back;
    CreatorPanel& creator = frame.object().add<CreatorPanel>();
    creator.data = refs.data;
    creator.loader = refs.loader;
    creator.cam_mover = &view;
    creator.colony = refs.colony;
    text(frame.object(), "Creator Caption", "Add at the picked point:", {{0.0f, 1.0f}, {0.0f, 1.0f}, {margin, -6}, {400, 26}}, 18.0f,
         caption_colour, ui::TextAlign::left);
    using Op = void (CreatorPanel::*)();
    // The list must have exactly kinds_count entries: more do not compile, and fewer leave null
    // names and methods that the loop would still use.
    const std::pair<const char*, Op> kinds[kinds_count] = {
        {"Worker", &CreatorPanel::add_ant},        {"Big-headed ant", &CreatorPanel::add_ant_soldier},
        {"Soldier", &CreatorPanel::add__soldier},  {"Young queen", &CreatorPanel::add_queen},
        {"Male", &CreatorPanel::add_male},         {"Larva", &CreatorPanel::add_larva},
    };
    for (int i = 0; i < kinds_count; ++i) {
        const auto [name, op] = kinds[i];
        // Steps of 160 from the frame's left edge: the last button starts at 810 and ends at 962,
        // one margin short of the frame's 972.
        const Place at{{0.0f, 0.0f}, {0.0f, 0.0f}, {margin + (cell.x + gap) * static_cast<float>(i), margin}, cell};
        ui::Button& b = button(frame.object(), std::string("Add ") + name + " Button", name, at, 18.0f);
        b.on_click.add_listener([c = Ref<CreatorPanel>(&creator), op] {
            if (CreatorPanel* p = c.get()) (p->*op)();
        });
    }
}

// The way back to the ant goes through the screens' manager, as every switch of screens does.
void build_back_button(SceneObject& canvas) {
    const Place at{{1.0f, 1.0f}, {1.0f, 1.0f}, {-20.0f, -14.0f}, {170.0f, 52.0f}};
    // The manager is looked up at each click, so it need not exist yet when this canvas is built.
    button(canvas, "Nest Close Button", "Back to ant", at, 20.0f).on_click.add_listener([&scene = canvas.scene()] {
        if (UI_Manager* screens = scene.find_component<UI_Manager>()) screens->change_ui(Camera_Manager::closing);
    });
}

}  // namespace

// player_canvas and cameras must be set, as they are used unchecked. The nest camera, nest and
// templates may be absent; the parts that depend on them are then left out.
Nest_Camer_Mover& build_nest_view(const NestViewRefs& refs) {
    Scene& scene = refs.player_canvas->scene();
    SceneObject& canvas = scene.create("Nest Canvas");
    canvas.set_layer(layers::ui);
    canvas.add<ui::Canvas>();

    // An object of its own rather than a child of the canvas, so hiding the canvas does not
    // deactivate the mover.
    Nest_Camer_Mover& view = scene.create("Nest View").add<Nest_Camer_Mover>();
    view.marker = &build_marker_template(scene);
    view.colony = refs.colony;
    view.loader = refs.loader;
    refs.cameras->nest_mover = &view;
    if (SceneObject* nest_camera = refs.cameras->camera_nest.get()) {
        Camera* camera = nest_camera->get<Camera>();
        view.camera_my = camera;
        // Seen from above, the ceilings would hide what goes on inside; around the pieces lies
        // the earth they are dug into.
        if (camera) {
            // Clears just the roof bit and keeps the rest of the camera's mask.
            camera->culling_mask &= ~layers::bit(layers::nest_roof);
            camera->sky_material = "underground";
        }
    }

    ui::Panel& back = widget<ui::Panel>(canvas, "Nest Controls", {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {column_width + 2 * margin, 720.0f}});
    back.background = column_back;
    text(canvas, "Nest Title", "Nest view", column(0, 10, column_width, 34), 24.0f, caption_colour);
    build_moves(canvas, view);
    build_toggles(canvas, view);
    // Its last row ends at 580 from the top, and the hint reaches 140 from the bottom: on a canvas
    // 720 high they just meet, so another row would need room made for it.
    build_changes(canvas, view);
    build_labels(canvas, view);
    // The controller picks with the fly button, wherever the player has put it.
    name_bindings(text(canvas, "Nest Hint", "", {{0.0f, 0.0f}, {0.0f, 0.0f}, {margin, margin}, {column_width, 130.0f}}, 16.0f,
                       caption_colour, ui::TextAlign::left),
                  "Click a floor to pick a point (with a controller: left stick, then {pad:fly}). In a sandbox game, click a cyan "
                  "ring to build there. Drag with the right button to pan, wheel to zoom.");
    build_creator(canvas, refs, view);
    // Without both of these, view.build_panel stays unset.
    if (refs.nest && refs.templates) {
        SceneObject& panel = popup(canvas, "Nest Build Panel", "Build here", {520.0f, 300.0f});
        closes(popup_button(panel, "Nest Build Close Button", "Close"), panel);
        view.build_panel = &build_build_panel(panel, *refs.nest, *refs.templates);
    }
    build_back_button(canvas);
    // Done last, once the widgets are in place: the view starts closed.
    canvas.set_active(false);
    return view;
}

}  // namespace fm::content
