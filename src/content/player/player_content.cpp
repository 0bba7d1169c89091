#include "content/player/player_content.hpp"

#include "camera/camer_layer_controller.hpp"
#include "camera/camera_collsion.hpp"
#include "camera/camera_damp.hpp"
#include "camera/camera_manager.hpp"
#include "colony/ant_colony.hpp"
#include "content/ant_templates.hpp"
#include "content/models/ant_model.hpp"
#include "content/models/primitives.hpp"
#include "content/nest/nest_site.hpp"
#include "content/player/player_canvas.hpp"
#include "engine/animator.hpp"
#include "engine/camera.hpp"
#include "engine/layers.hpp"
#include "engine/mesh.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "player/player_brain.hpp"
#include "player/player_movement.hpp"
#include "world/animator_object.hpp"

namespace fm::content {

namespace {

// An upright capsule about as wide as the ant is long, so that it turns on the spot without
// swinging its head into walls.
constexpr float controller_radius = 0.7f;
constexpr float controller_height = 1.4f;
// What the ant touches within this radius counts as a contact (focus by contact).
constexpr float contact_radius = 1.6f;

struct Body {
    Ref<Animator_Object> driver;
    Ref<SceneObject> mandibles;
    Ref<SceneObject> wings;
};

Body build_body(SceneObject& player, const char* name, const AntLook& look, AntForm form) {
    Scene& scene = player.scene();
    SceneObject& body = scene.create(name, &player);
    body.add<Animator>();
    Animator_Object& driver = body.add<Animator_Object>();
    driver.is_player = true;
    const AntMeshes meshes = make_ant_meshes(look, form);
    SceneObject& model = build_ant_model(body, meshes);
    SceneObject& mandibles = scene.create("Mandibles", &body);
    mandibles.transform().set_local_position({0.0f, 0.5f, meshes.layout.length * 0.5f});
    Body b{&driver, &mandibles, nullptr};
    if (meshes.winged) {
        b.wings = gather_wings(model);
        if (SceneObject* w = b.wings.get()) {
            Animator& wing_controller = w->add<Animator>();
            wing_controller.add_bool("idle", true);
            wing_controller.add_bool("fly");
        }
    }
    return b;
}

// A small cone that hangs above a focused creature.
SceneObject& build_focus_marker(Scene& scene) {
    SceneObject& marker = scene.create("Focus Marker");
    marker.set_layer(layers::ignore_raycast);
    SceneObject& cone = scene.create("Cone", &marker);
    cone.set_layer(layers::ignore_raycast);
    cone.transform().set_local_rotation(euler(180.0f, 0.0f, 0.0f));
    cone.add<MeshFilter>().mesh = share(cylinder_mesh(0.35f, 0.0f, 0.7f, 10, {0.2f, 1.0f, 0.3f, 1.0f}));
    cone.add<MeshRenderer>();
    marker.set_active(false);
    return marker;
}

// A player camera on a pivot above the ant, looking at `look_at` (both relative to the pivot): the
// pivot turns with the mouse, the camera keeps in front of obstacles and switches the sky and
// terrain underground.
SceneObject& build_player_camera(SceneObject& player, const char* name, const Vec3& offset, const Vec3& look_at, float farthest) {
    Scene& scene = player.scene();
    SceneObject& pivot = scene.create(std::string(name) + " Pivot", &player);
    pivot.transform().set_local_position({0.0f, 1.2f, 0.0f});
    pivot.add<CameraDamp>();
    SceneObject& eye = scene.create(name, &pivot);
    eye.transform().set_local_position(offset);
    eye.transform().set_local_rotation(look_rotation(look_at - offset));
    Camera& camera = eye.add<Camera>();
    camera.near_clip = 0.1f;
    // Build points are found by walking up to them; their signs are for the nest view.
    camera.culling_mask &= ~layers::bit(layers::builder);
    camera.depth = 1.0f;
    CameraCollsion& collision = eye.add<CameraCollsion>();
    collision.maxDistance = glm::length(offset);
    collision.farthest = farthest;
    eye.add<Camer_Layer_Controller>().player = &player;
    return eye;
}

Camera_Manager& build_cameras(SceneObject& player, Player_Brain& brain, const Vec3& nest_home) {
    Scene& scene = player.scene();
    Camera_Manager& cams = scene.create("Camera Manager").add<Camera_Manager>();
    cams.player = &brain;
    // Close behind, looking a little ahead so the way shows; higher over the ant; far over the land.
    cams.camera1 = &build_player_camera(player, "Player Camera 1", {0.0f, 2.6f, -5.5f}, {0.0f, -0.4f, 5.0f}, 20.0f);
    cams.camera2 = &build_player_camera(player, "Player Camera 2", {0.0f, 7.0f, -9.0f}, {0.0f, 0.0f, 4.0f}, 40.0f);
    cams.camera3 = &build_player_camera(player, "Player Camera 3", {0.0f, 28.0f, -30.0f}, {0.0f, 0.0f, 10.0f}, 120.0f);
    // The nest camera looks straight down; at home (its set-up place moved by (-50, 0, 20)) it
    // stands high enough over the queen's chamber to take in the starting nest, a little to the
    // west and the north of the queen so that the nest lies clear of the nest view's controls.
    SceneObject& nest = scene.create("Nest Camera");
    nest.transform().set_position(nest_home + Vec3{36.0f, 70.0f, -8.0f});
    nest.transform().set_rotation(euler(90.0f, 0.0f, 0.0f));
    nest.add<Camera>().depth = 2.0f;
    nest.set_active(false);
    cams.camera_nest = &nest;
    return cams;
}

}  // namespace

Vec3 player_start(const Terrain& terrain) {
    const Vec3 beside_mouth{nest_site::entrance_x + 8.0f, 0.0f, nest_site::mouth_z + 14.0f};
    return {beside_mouth.x, terrain.sample_height(beside_mouth) + 0.1f, beside_mouth.z};
}

Player_Brain& build_player(Scene& scene, const Species& species, const PlayerRefs& refs) {
    SceneObject& player = scene.create("player");
    player.transform().set_position(refs.terrain ? player_start(*refs.terrain) : Vec3{0.0f});
    // Facing away from the nest, out onto the terrain.
    player.transform().set_rotation(look_rotation(axis::forward));

    CharacterController& controller = player.add<CharacterController>();
    controller.set_radius(controller_radius);
    controller.set_height(controller_height);
    controller.set_center({0.0f, controller_height * 0.5f + controller.skin_width, 0.0f});
    controller.slope_limit = 50.0f;
    SphereCollider& contacts = player.add<SphereCollider>();
    contacts.set_trigger(true);
    contacts.set_radius(contact_radius);
    contacts.set_center({0.0f, 0.5f, 0.0f});

    const AntLook look = look_of(species);
    const Body worker = build_body(player, "Worker Body", look, AntForm::worker);
    const Body queen = build_body(player, "Queen Body", look, AntForm::young_queen);
    const Body male = build_body(player, "Male Body", look, AntForm::male);

    Player_Movement& mover = player.add<Player_Movement>();
    mover.terrain = refs.terrain;
    mover.Wings_queen = queen.wings;
    mover.Wings_male = male.wings;
    Player_Brain& brain = player.add<Player_Brain>();
    brain.colony = refs.colony;
    brain.loader = refs.loader;
    brain.mover = &mover;
    mover.playerbrain = &brain;
    brain.animator_ant = worker.driver;
    brain.animator_queen = queen.driver;
    brain.animator_male = male.driver;
    brain.mandibula_ant = worker.mandibles;
    brain.mandibula_queen = queen.mandibles;
    brain.mandibula_male = male.mandibles;
    brain.wing = queen.wings;
    brain.marker2 = &build_focus_marker(scene);
    brain.marker = brain.marker2;
    brain.camera_manager = &build_cameras(player, brain, refs.nest_home);
    if (SceneObject* canvas = refs.canvas.get()) build_player_canvas(*canvas, brain);
    // While the player's screen is hidden the input is not the ant's.
    mover.controls = refs.canvas;
    for (Transform* pivot : player.transform().children())
        if (auto* turn = pivot->object().get<CameraDamp>()) turn->controls = refs.canvas;
    if (AntColony* colony = refs.colony.get()) colony->player = &brain;
    return brain;
}

}  // namespace fm::content
