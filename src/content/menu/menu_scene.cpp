/*
 * Builds the main menu's world and wires the components that run it. The managers are created
 * first, because the stage puts its ants into the selector's lists and both canvases are handed a
 * manager and a controller or selector to work with. Once the widgets exist, plain pointers join
 * scene manager, controller, selector and saved-game reader to each other and to the canvases. A
 * set-up object is woken last, when those links are in place.
 */
#include "content/menu/menu_scene.hpp"

#include <string>

#include "content/ant_templates.hpp"
#include "content/frontend/settings_panel.hpp"
#include "content/menu/keyboard_panel.hpp"
#include "content/menu/menu_panels.hpp"
#include "content/models/ant_model.hpp"
#include "content/models/primitives.hpp"
#include "content/playable_ants.hpp"
#include "content/player/canvas_widgets.hpp"
#include "engine/camera.hpp"
#include "engine/layers.hpp"
#include "engine/light.hpp"
#include "engine/mesh.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/panel.hpp"
#include "frontend/ant_selector.hpp"
#include "frontend/game_manager.hpp"
#include "frontend/on_destroy_manager.hpp"
#include "frontend/scene_manager.hpp"
#include "frontend/ui_controller.hpp"
#include "persistence/data_manager.hpp"

namespace fm::content {

namespace {

// The stage lies right of the menu's panels as the camera sees it.
constexpr Vec3 stage_centre{0.0f, 0.0f, 0.0f};
// A worker of the common build is about 2.5 units long, so it stands about 5.5 units long on a
// stage 10 units across.
constexpr float model_scale = 2.2f;

// Turns its object slowly about the vertical, so the ant on the stage is seen from every side.
class Turntable : public Component {
public:
    float degrees_per_second = 18.0f;
    void update(float dt) override {
        // Scaling by dt keeps the speed the same at any frame rate: at 18 degrees per second a
        // full turn takes 20 seconds. The ant is a child of this object and turns with it.
        transform().set_local_rotation(transform().local_rotation() * euler({0.0f, degrees_per_second * dt, 0.0f}));
    }
};

void build_stage(Scene& scene, Ant_Selector& selector) {
    scene.settings.sky_material = "surface";
    scene.settings.fog = false;
    SceneObject& sun = scene.create("Sun");
    sun.transform().set_rotation(euler(45.0f, -30.0f, 0.0f));
    sun.add<Light>().intensity = 1.1f;

    SceneObject& eye = scene.create("Menu Camera");
    Camera& camera = eye.add<Camera>();
    // The meadow's far edge is about 102 units off (its radius of 90 plus the camera's 12 from the
    // centre), so it stays inside this range.
    camera.far_clip = 200.0f;
    camera.field_of_view = 40.0f;
    eye.transform().set_position(stage_centre + Vec3{-5.0f, 4.2f, -11.0f});
    // Aiming 2.6 units to the side of the stage's centre, not at it, is what moves the ant off the
    // middle of the picture and leaves room for the panels.
    eye.transform().look_at(stage_centre + Vec3{-2.6f, 0.9f, 0.0f});

    SceneObject& ground = scene.create("Stage");
    ground.set_layer(layers::default_layer);
    ground.add<MeshFilter>().mesh = share(cylinder_mesh(5.0f, 5.4f, 0.4f, 40, {0.42f, 0.33f, 0.20f, 1.0f}));
    ground.add<MeshRenderer>();
    ground.transform().set_position(stage_centre - Vec3{0.0f, 0.4f, 0.0f});
    SceneObject& field = scene.create("Meadow");
    field.add<MeshFilter>().mesh = share(cylinder_mesh(90.0f, 90.0f, 0.2f, 48, {0.33f, 0.50f, 0.22f, 1.0f}));
    field.add<MeshRenderer>();
    field.transform().set_position(stage_centre - Vec3{0.0f, 0.6f, 0.0f});

    // Every species gets its own turntable at the same spot, and nothing in this loop hides any of
    // them. Both lists grow together, so one index finds a model and its name.
    for (const Species& species : species_list()) {
        SceneObject& turntable = scene.create(std::string(species.name) + " Model");
        turntable.add<Turntable>();
        // A model's feet rest at the height of its own origin, so this point is the ground they
        // stand on.
        turntable.transform().set_position(stage_centre);
        turntable.transform().set_local_scale(Vec3{model_scale});
        build_ant_model(turntable, look_of(species), AntForm::worker);
        selector.ant_list.push_back(&turntable);
        selector.ant_list_name.emplace_back(species.name);
    }
}

SceneObject& canvas_object(Scene& scene, const char* name, int sort_order) {
    SceneObject& o = scene.create(name);
    o.set_layer(layers::ui);
    o.add<ui::Canvas>().sort_order = sort_order;
    return o;
}

// What the menu shows for the moment between the start button and the game scene's own loading
// screen.
SceneObject& build_load_screen(Scene& scene) {
    // Order 10 against 0 for the menu and 1 for the species picker puts this canvas above both.
    SceneObject& canvas = canvas_object(scene, "Menu Load Screen", 10);
    ui::Panel& cover = widget<ui::Panel>(canvas, "Load Screen Cover", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {4000.0f, 4000.0f}});
    cover.background = Color{0.07f, 0.05f, 0.03f, 1.0f};
    text(canvas, "Load Screen Text", "Loading the world...", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 60.0f}}, 30.0f,
         popup_text);
    return canvas;
}

}  // namespace

void build_menu_scene(Scene& scene) {
    SceneObject& managers = scene.create("Menu Managers");
    managers.add<GameManager>();
    Scene_Manager& manager = managers.add<Scene_Manager>();
    UI_Controller& ui = managers.add<UI_Controller>();
    Ant_Selector& selector = managers.add<Ant_Selector>();
    // The menu reads saved games' headers only; it has no world to save.
    Data_Manager& headers = scene.create("Saver").add<Data_Manager>();
    build_stage(scene, selector);

    SceneObject& menu = canvas_object(scene, "Menu Canvas", 0);
    build_menu_panels(menu, ui, manager);
    SceneObject& species = canvas_object(scene, "Species Canvas", 1);
    build_species_canvas(species, selector, manager);

    manager.Load_Screen = &build_load_screen(scene);
    manager.selector_canvas = &species;
    manager.player_camvs = &menu;
    manager.selector = &selector;
    manager.data = &headers;
    manager.messages = &ui;
    ui.scene_manager = &manager;
    const SettingsPanel settings = build_menu_settings(menu);
    ui.stettings_panel = settings.panel;
    // The listener holds a Ref and checks it on each click, so a click after the controller is
    // gone does nothing.
    settings.back->on_click.add_listener([c = Ref<UI_Controller>(&ui)] {
        if (UI_Controller* controller = c.get()) controller->show_start_panel();
    });
    // Over every panel of the menu.
    build_keyboard_panel(menu);

    // Inactive until its references are set: its set-up runs when it wakes.
    SceneObject& setup = scene.create("Menu Setup");
    setup.set_active(false);
    OnDestroyManager& records = setup.add<OnDestroyManager>();
    records.scene_manager = &manager;
    records.ui_comtroler = &ui;
    // Keep this after the wiring above as well as the two references: the set-up may reach through
    // the manager to the canvases, selector and saved-game reader.
    setup.set_active(true);
}

}  // namespace fm::content
