/*
 * Registers three scenes by name and builds the last of them object by object. build_dev makes the
 * ground first, because the camera, the posing ants and the crates take their heights from it,
 * then the ants, and last the UI, whose world label needs an ant to follow. From then on the
 * components do the work: CircleWalker moves its ant on every update, WorldClickWatch looks for
 * clicks the UI did not take, and button listeners change colours, the sky and the cameras' masks.
 * The layout on the ground is measured from ring_centre.
 */
#include "dev_scene.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "content/models/ant_model.hpp"
#include "content/models/primitives.hpp"
#include "content/models/sound_clips.hpp"
#include "engine/animator.hpp"
#include "engine/audio_source.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/light.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/terrain.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_controls.hpp"
#include "engine/ui/world_label.hpp"

namespace fm::test {
namespace {

// The y of 0 is a placeholder: code that puts something here replaces it with, or adds to it, the
// terrain's height at the same x and z.
constexpr Vec3 ring_centre{500.0f, 0.0f, 300.0f};

// Walks its object round a circle on the ground, telling the animator it walks.
class CircleWalker : public Component {
public:
    float radius = 8.0f;
    float speed = 2.5f;  // units per second
    float angle = 0.0f;  // degrees

    void update(float dt) override {
        // Speed over radius is the turn in radians per second: 2.5 / 8 = 0.3125, about 17.9
        // degrees, so a round takes some 20 s. The radius must not be 0. Walkers on wider circles
        // keep the same ground speed and so fall behind in angle.
        angle += radians_to_degrees(speed / radius) * dt;
        const float a = degrees_to_radians(angle);
        Vec3 p = ring_centre + Vec3{std::cos(a), 0.0f, std::sin(a)} * radius;
        // Without a terrain in the scene the object walks at height 0, the y of ring_centre.
        if (const Terrain* t = Terrain::find(scene())) p.y = t->sample_height(p);
        transform().set_position(p);
        // Counter-clockwise seen from above: the tangent is (-sin, 0, cos) turned to face along it.
        transform().set_forward(Vec3{-std::sin(a), 0.0f, std::cos(a)});
        if (Animator* anim = object().get<Animator>()) {
            anim->set_bool("walk", true);
            // The default speed of 2.5 gives 1, so a change of speed scales this parameter in
            // proportion.
            anim->set_float("Speed", speed / 2.5f);
        }
    }
};

// Turns a marker red when a click reaches the world, that is, no UI took it.
class WorldClickWatch : public Component {
public:
    Ref<ui::Panel> marker;
    void update(float) override {
        const Input& in = engine().input();
        // Both conditions are read from the same frame's input, so a press over a widget leaves
        // the marker as it was. Once red, it stays red, as nothing here resets it.
        if (in.mouse_button_down(0) && !in.pointer_over_ui())
            if (ui::Panel* p = marker.get()) p->background = Color::red();
    }
};

std::shared_ptr<const TerrainData> rolling_terrain() {
    constexpr int n = 513;  // as the game's terrain: 1.95 units between samples
    // Stored row by row: the sample at (x, z) has index z * n + x, and z is the outer loop.
    std::vector<float> h(static_cast<std::size_t>(n) * n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // Dividing by n - 1 puts the first sample at 0 and the last at exactly 1000; sample
            // 256 lies at 500.
            const float fx = static_cast<float>(x) / (n - 1) * 1000.0f, fz = static_cast<float>(z) / (n - 1) * 1000.0f;
            // The waves take at most 11.2 off the base of 12, so no height falls below 0.8. The
            // last term is a hill 14 high at (560, 420); at ring_centre, where the squared
            // distance is 18000, it still adds 14 * exp(-2), about 1.9.
            h[static_cast<std::size_t>(z) * n + static_cast<std::size_t>(x)] =
                12.0f + 7.0f * std::sin(fx * 0.011f) * std::cos(fz * 0.009f) + 3.0f * std::sin(fx * 0.031f + fz * 0.027f) +
                1.2f * std::sin(fx * 0.09f) * std::sin(fz * 0.07f) + 14.0f * std::exp(-((fx - 560) * (fx - 560) + (fz - 420) * (fz - 420)) / 9000.0f);
        }
    return std::make_shared<const TerrainData>(n, 1000.0f, std::move(h));
}

// Using the anchor as the pivot too makes the offset run from a corner of the parent to the same
// corner of the widget, with y upwards. On a 1280 x 720 canvas the button at anchor (1, 0), offset
// (-220, 40) and size 180 x 56 covers x 880 to 1060 and y 40 to 96. The window tests click and
// sample at such points, so moving a widget means changing them as well.
template <class T>
T& widget(Scene& scene, const char* name, SceneObject* parent, Vec2 anchor, Vec2 offset, Vec2 size) {
    T& w = scene.create(name, parent).add<T>();
    w.anchor = anchor;
    w.pivot = anchor;
    w.offset = offset;
    w.size = size;
    return w;
}

// Takes the parent's size at the moment of the call, so the parent must already be a UI element
// with its final size; widget() has set it by then.
void label(Scene& scene, SceneObject& parent, const char* text, float size, Color color = Color::black()) {
    ui::Text& t = widget<ui::Text>(scene, "Label", &parent, Vec2{0.5f}, Vec2{0.0f}, parent.get<ui::UiElement>()->size);
    t.text = text;
    t.font_size = size;
    t.color = color;
    t.alignment = ui::TextAlign::center;
}

void build_ui(Scene& scene, SceneObject& first_ant) {
    SceneObject& root = scene.create("Canvas");
    root.set_layer(layers::ui);
    root.add<ui::Canvas>();

    ui::Panel& top = widget<ui::Panel>(scene, "TopPanel", &root, {0.0f, 1.0f}, {12.0f, -12.0f}, {300.0f, 92.0f});
    top.background = Color{0.1f, 0.08f, 0.05f, 0.6f};
    ui::Text& title = widget<ui::Text>(scene, "Title", &top.object(), {0.0f, 1.0f}, {12.0f, -8.0f}, {280.0f, 30.0f});
    title.text = "Dev colony";
    title.font_size = 24.0f;
    title.color = Color::white();
    ui::Image& health = widget<ui::Image>(scene, "HealthBar", &top.object(), {0.0f, 0.0f}, {12.0f, 12.0f}, {276.0f, 16.0f});
    health.color = Color{0.85f, 0.2f, 0.15f, 1.0f};
    health.set_fill_amount(0.7f);
    ui::Image& energy = widget<ui::Image>(scene, "EnergyBar", &top.object(), {0.0f, 0.0f}, {12.0f, 34.0f}, {276.0f, 12.0f});
    energy.color = Color{0.95f, 0.8f, 0.2f, 1.0f};
    energy.set_fill_amount(0.4f);

    ui::Panel& marker = widget<ui::Panel>(scene, world_click_marker, &root, {1.0f, 1.0f}, {-12.0f, -12.0f}, {40.0f, 40.0f});
    marker.background = Color{0.2f, 0.2f, 0.2f, 1.0f};
    // The watch sits on the canvas root and reaches the marker through its reference, which is
    // checked before use.
    root.add<WorldClickWatch>().marker = &marker;

    // The four buttons of this column stand at y 40 to 96, 110 to 166, 180 to 220 and 230 to 270,
    // so a taller one would run into its neighbour.
    ui::Button& press = widget<ui::Button>(scene, dev_button, &root, {1.0f, 0.0f}, {-220.0f, 40.0f}, {180.0f, 56.0f});
    press.color = Color{0.95f, 0.95f, 0.9f, 1.0f};
    label(scene, press.object(), "Press me", 22.0f);
    // Capturing a reference by reference binds to the button itself, so the listener stays valid
    // after build_ui returns, for as long as the button lives.
    press.on_click.add_listener([&press] { press.color = Color::green(); });

    ui::Button& other = widget<ui::Button>(scene, dev_other_button, &root, {1.0f, 0.0f}, {-220.0f, 110.0f}, {180.0f, 56.0f});
    other.color = Color{0.95f, 0.95f, 0.9f, 1.0f};
    label(scene, other.object(), "Or me", 22.0f);
    other.on_click.add_listener([&other] { other.color = Color{0.1f, 0.3f, 1.0f, 1.0f}; });

    ui::Button& off = widget<ui::Button>(scene, "OffButton", &root, {1.0f, 0.0f}, {-220.0f, 180.0f}, {180.0f, 40.0f});
    off.interactable = false;
    label(scene, off.object(), "Not now", 18.0f);

    // Going underground as the game's cameras do it: the earth sky, and the terrain layer off.
    ui::Button& under = widget<ui::Button>(scene, underground_button, &root, {1.0f, 0.0f}, {-220.0f, 230.0f}, {180.0f, 40.0f});
    label(scene, under.object(), "Underground", 18.0f);
    // Clearing the bit leaves the cameras' other layers as they were, and a second press changes
    // nothing more. No listener here turns the terrain back on.
    under.on_click.add_listener([&scene] {
        scene.settings.sky_material = "underground";
        for (Camera* c : scene.find_components<Camera>()) c->culling_mask &= ~layers::bit(layers::terrain);
    });

    ui::Slider& slider = widget<ui::Slider>(scene, "Slider", &root, {0.5f, 0.0f}, {0.0f, 24.0f}, {260.0f, 28.0f});
    // The range is set before the value, so that 60 lies inside it.
    slider.set_range(0.0f, 100.0f);
    slider.set_value_without_notify(60.0f);
    ui::Dropdown& dd = widget<ui::Dropdown>(scene, "Quality", &root, {0.0f, 1.0f}, {12.0f, -120.0f}, {200.0f, 34.0f});
    dd.add_options({"Low", "Medium", "High", "Ultra"});
    ui::InputField& field = widget<ui::InputField>(scene, "ColonyName", &root, {0.0f, 1.0f}, {12.0f, -162.0f}, {200.0f, 34.0f});
    field.set_text_without_notify("Formica");

    widget<ui::Joystick>(scene, "Joystick", &root, {0.0f, 0.0f}, {40.0f, 40.0f}, {150.0f, 150.0f});
    widget<ui::Touchpad>(scene, "Touchpad", &root, {0.5f, 0.0f}, {0.0f, 70.0f}, {300.0f, 110.0f});

    ui::WorldLabel& tag = widget<ui::WorldLabel>(scene, "AntLabel", &root, {0.0f, 0.0f}, Vec2{0.0f}, {160.0f, 24.0f});
    // Replaces the corner pivot that widget() copied from the anchor with the middle of the bottom
    // edge.
    tag.pivot = {0.5f, 0.0f};
    tag.target = &first_ant;
    tag.world_offset = {0.0f, 2.2f, 0.0f};
    tag.text = "Soldier";
    tag.font_size = 18.0f;
    tag.color = Color::white();
    tag.alignment = ui::TextAlign::center;
}

void build_dev(Scene& scene) {
    scene.settings.sky_material = "surface";

    SceneObject& ground = scene.create("Terrain");
    ground.set_layer(layers::terrain);
    Terrain& terrain = ground.add<Terrain>();
    terrain.data = rolling_terrain();
    terrain.basemap_distance = 33.0f;
    terrain.tree_billboard_distance = 50.0f;
    terrain.tree_distance = 300.0f;
    terrain.detail_object_distance = 90.0f;

    SceneObject& sun = scene.create("Sun");
    sun.transform().set_rotation(euler(50.0f, 30.0f, 0.0f));
    sun.add<Light>().intensity = 1.0f;

    SceneObject& cam = scene.create("Main Camera");
    Camera& camera = cam.add<Camera>();
    camera.far_clip = 220.0f;
    // Low over the ring, so that the sky fills the top of the picture and the ants the middle.
    const float ground_y = terrain.sample_height(ring_centre);
    // The view drops 2.3 units over 15.6, about 8 degrees. The widest default circle, of radius
    // 10, passes 5.6 units in front of the camera.
    cam.transform().set_position({ring_centre.x, ground_y + 3.3f, ring_centre.z - 15.6f});
    cam.transform().look_at({ring_centre.x, ground_y + 1.0f, ring_centre.z});

    // A child of the camera, so the sound's source moves with it.
    SceneObject& ambience = scene.create("Ambience", &cam);
    AudioSource& wind = ambience.add<AudioSource>();
    wind.clip = std::string(content::clips::ambient_wind.name);
    wind.clip_length = content::clips::ambient_wind.seconds;
    wind.loop = true;
    wind.set_volume(0.3f);

    using content::AntForm;
    const content::AntLook look;
    const content::AntMeshes worker = content::make_ant_meshes(look, AntForm::worker);
    // The order matters: the first four walkers take these by index, and the launch pose below
    // takes index 1, the male.
    const std::array<content::AntMeshes, 4> castes{content::make_ant_meshes(look, AntForm::soldier), content::make_ant_meshes(look, AntForm::male),
                                                    content::make_ant_meshes(look, AntForm::queen),
                                                    content::make_ant_meshes(look, AntForm::young_queen)};
    SceneObject* first = nullptr;
    // FORMICARY_DEV_ANTS sets how many walk, to measure the cost of crowds.
    const char* wanted = std::getenv("FORMICARY_DEV_ANTS");
    // Text that is no number reads as 0 and is raised to 1, so there is at least one ant and
    // `first` is set when build_ui dereferences it.
    const int ants = wanted ? std::clamp(std::atoi(wanted), 1, 20000) : 16;
    for (int i = 0; i < ants; ++i) {
        SceneObject& ant = scene.create("Ant " + std::to_string(i));
        ant.set_layer(layers::ants);
        Animator& a = ant.add<Animator>();
        for (const char* b : {"idle", "walk", "run", "eat", "attack", "attack0", "turnleft", "turnright", "hit", "die", "launch"}) a.add_bool(b);
        a.add_float("Speed", 1.0f);
        CircleWalker& w = ant.add<CircleWalker>();
        // Sixteen ants share a turn, 22.5 degrees apart, and the integer division i / 16 shifts
        // each further sixteen by 7 degrees: ant 17 starts at 382.5 + 7 = 389.5, the same as 29.5.
        w.angle = 360.0f * static_cast<float>(i) / 16.0f + static_cast<float>(i / 16) * 7.0f;
        // Radii cycle through 8, 9 and 10, and every 48 ants move out by 3, so that the next lot
        // uses 11 to 13: ant 50 walks at 8 + 2 + 3 = 13.
        w.radius = 8.0f + static_cast<float>(i % 3) + 3.0f * static_cast<float>(i / 48);
        content::build_ant_model(ant, i < 4 ? castes[static_cast<std::size_t>(i)] : worker);
        // Ant 0 has the soldier's meshes, which is what the label's text says.
        if (!first) first = &ant;
    }

    // Ants holding one pose each, inside the ring: eating, biting, rearing, hit, dead, taking off.
    const std::array<const char*, 6> poses{"eat", "attack", "attack0", "hit", "die", "launch"};
    for (std::size_t i = 0; i < poses.size(); ++i) {
        SceneObject& ant = scene.create(std::string("Posing ") + poses[i]);
        ant.set_layer(layers::ants);
        // The pose's flag starts out true, and with no CircleWalker on the ant nothing here moves
        // it or sets "walk".
        ant.add<Animator>().add_bool(poses[i], true);
        // Spread from -5 to 5 in steps of 2, within the smallest circle's radius of 8.
        const Vec3 at = ring_centre + Vec3{-5.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f};
        ant.transform().set_position({at.x, terrain.sample_height(at), at.z});
        ant.transform().set_rotation(euler(0.0f, 180.0f, 0.0f));
        content::build_ant_model(ant, i == 5 ? castes[1] : worker);
    }

    const Color crate{0.62f, 0.48f, 0.3f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        SceneObject& box = scene.create("Crate " + std::to_string(i));
        box.add<MeshFilter>().mesh = std::make_shared<const Mesh>(content::box_mesh(Vec3{2.0f + static_cast<float>(i)}, crate));
        box.add<MeshRenderer>();
        const Vec3 at = ring_centre + Vec3{-18.0f + 12.0f * static_cast<float>(i), 0.0f, 16.0f};
        // `at` has y 0, so the whole height is added here. The extra 1 + 0.5 * i is half the edge
        // of 2 + i, which rests a box centred on its origin on the ground: the last, with edge 5,
        // is lifted 2.5.
        box.transform().set_position(at + Vec3{0.0f, terrain.sample_height(at) + 1.0f + 0.5f * static_cast<float>(i), 0.0f});
        box.transform().set_rotation(euler(0.0f, 25.0f * static_cast<float>(i), 0.0f));
    }
    build_ui(scene, *first);
}

}  // namespace

// The order gives the scenes their numbers, counted from 0: the first two entries keep "dev" at 2.
void register_dev_scenes(SceneList& scenes) {
    scenes.add("starter", [](Scene& scene) { scene.settings.sky_material = "surface"; });
    scenes.add("menu", [](Scene&) {});
    scenes.add("dev", build_dev);
}

}  // namespace fm::test
