#include "content/insects/insect_templates.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "agents/insect_behaviour.hpp"
#include "agents/insect_brain.hpp"
#include "content/insects/carried_body_pose.hpp"
#include "content/insects/insect_models.hpp"
#include "content/models/ant_pose.hpp"
#include "content/models/primitives.hpp"
#include "engine/animator.hpp"
#include "engine/layers.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/navigation/nav_agent.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene.hpp"
#include "world/animator_object.hpp"
#include "world/carrying_object.hpp"
#include "world/grabable_object.hpp"
#include "world/insect_body_part.hpp"

namespace fm::content {

namespace {

// A kind's tuning; distances are from the body's centre.
struct KindTuning {
    InsectKind kind;
    const char* name;  // of the template, and of the food source its body becomes
    const char* rig;   // object of the animation driver; ants tell a tick by it
    InsectModel model;
    float body_radius;   // of the capsule around the body
    float damage;        // damge_faktor
    float bite_range;    // min_attack_dist
    float walk;          // the walking area reaches this far from the start point on x and z
    float speed;         // of the navigation agent, chasing
    bool is_ant, protein_direct, friendly;
    Color piece;         // colour of its protein
};

// Big hunters bite hard and far; the ladybug bites nobody; enemy ants come in numbers and
// turn into protein where they fall.
constexpr KindTuning kinds[insect_kind_count] = {
    {InsectKind::mantis, "Mantis", "Mantis Rig", InsectModel::mantis, 1.3f, 1.5f, 10.0f, 40.0f, 5.0f, false, false, false,
     {0.5f, 0.7f, 0.3f, 1.0f}},
    {InsectKind::spider, "Spider", "Spider Rig", InsectModel::spider, 1.5f, 1.2f, 6.0f, 30.0f, 6.0f, false, false, false,
     {0.45f, 0.35f, 0.25f, 1.0f}},
    {InsectKind::scorpion, "Scorpion", "Scorpion Rig", InsectModel::scorpion, 1.2f, 2.0f, 7.5f, 30.0f, 4.0f, false,
     false, false, {0.6f, 0.45f, 0.2f, 1.0f}},
    {InsectKind::wasp, "Wasp", "Wasp Rig", InsectModel::wasp, 0.9f, 1.0f, 5.0f, 40.0f, 6.0f, false, false, false,
     {0.85f, 0.7f, 0.3f, 1.0f}},
    {InsectKind::ladybug, "Ladybug", "Ladybug Rig", InsectModel::ladybug, 1.6f, 0.3f, 3.5f, 25.0f, 3.0f, false, false,
     true, {0.8f, 0.35f, 0.3f, 1.0f}},
    {InsectKind::enemy_ant, "Enemy Ant", "Enemy Ant Rig", InsectModel::enemy_ant, 0.9f, 0.8f, 4.5f, 35.0f, 5.0f, true,
     true, false, {0.6f, 0.25f, 0.2f, 1.0f}},
    {InsectKind::tick, "Tick", "Insect Tick FBX", InsectModel::tick, 1.0f, 0.5f, 2.5f, 15.0f, 2.0f, false, false, false,
     {0.5f, 0.25f, 0.2f, 1.0f}},
};

// Energy and protein of one piece bitten off a body.
constexpr float piece_energy = 1.0f;
constexpr float piece_protein = 1.0f;
constexpr float piece_radius = 0.35f;
// An ant's senses reach about 2 units; an insect feels what comes this far past its body.
constexpr float sense_margin = 1.0f;
// Carriers stand this far out from the body, one every this many units of its length.
constexpr float slot_margin = 0.6f;
constexpr float slot_spacing = 2.5f;

SceneObject& build_protein(Scene& scene, const KindTuning& tuning, const InsectRefs& refs) {
    SceneObject& piece = scene.create(std::string(tuning.name) + " Protein");
    piece.add<MeshFilter>().mesh = std::make_shared<const Mesh>(sphere_mesh(piece_radius, 5, 3, tuning.piece));
    piece.add<MeshRenderer>();
    SphereCollider& shape = piece.add<SphereCollider>();
    shape.set_radius(piece_radius);
    Rigidbody& body = piece.add<Rigidbody>();
    body.set_mass(0.2f);
    Grabable_Object& g = piece.add<Grabable_Object>();
    g.is_food = true;
    g.type = "default";
    g.piece_name = "Insect protein";
    g.mandibeloffset = piece_radius;
    g.colony = refs.colony;
    g.enegy_amount = piece_energy;
    g.protein_amout = piece_protein;
    g.body = &body;
    piece.set_active(false);
    return piece;
}

// Points beside the body at ground level where carriers hold it, front to back on each side.
void add_carrier_slots(Scene& scene, SceneObject& root, Carrying_Object& load, float length, float radius) {
    SceneObject& slots = scene.create("Carrier Slots", &root);
    const int per_side = std::clamp(static_cast<int>(std::lround(length / slot_spacing)), 2, 8);
    for (int i = 0; i < per_side; ++i) {
        const float z = length * (0.4f - 0.8f * static_cast<float>(i) / static_cast<float>(per_side - 1));
        for (float side : {-1.0f, 1.0f}) {
            SceneObject& slot = scene.create(side < 0.0f ? "Slot L" : "Slot R", &slots);
            slot.transform().set_local_position({side * (radius + slot_margin), 0.0f, z});
        }
    }
    load.find_carrying_transforms(slots.transform());
}

// Two colliders over the legs, each standing for the whole insect.
void add_limbs(Scene& scene, SceneObject& root, const Vec3& size, float radius) {
    const float span = size.x * 0.5f;
    if (span <= radius) return;  // the legs stay under the body
    const float limb = std::max((span - radius) * 0.5f, 0.5f);
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& o = scene.create(side < 0.0f ? "Limbs L" : "Limbs R", &root);
        o.set_layer(layers::insects);
        o.transform().set_local_position({side * (radius + limb), limb * 0.5f, 0.0f});
        o.add<SphereCollider>().set_radius(limb);
        o.add<Insect_Body_Part>().insect_main_body = &root;
    }
}

SceneObject& build_insect(Scene& scene, const KindTuning& tuning, const InsectRefs& refs, SceneObject& protein) {
    const InsectMeshes meshes = make_insect_meshes(tuning.model);
    const Vec3 size = meshes.size();
    const float centre_z = (meshes.min.z + meshes.max.z) * 0.5f;
    const float r = tuning.body_radius;

    SceneObject& root = scene.create(tuning.name);
    root.set_layer(layers::insects);
    CapsuleCollider& capsule = root.add<CapsuleCollider>();
    capsule.set_direction(2);
    capsule.set_radius(r);
    capsule.set_height(std::max(size.z, 2.0f * r));
    capsule.set_center({0.0f, r, 0.0f});
    SphereCollider& senses = root.add<SphereCollider>();
    senses.set_trigger(true);
    senses.set_radius(size.z * 0.5f + sense_margin);
    senses.set_center({0.0f, r, 0.0f});
    NavAgent& agent = root.add<NavAgent>();
    agent.speed = tuning.speed;
    agent.radius = std::min(r, 2.0f);
    agent.height = std::max(size.y * 0.5f, 1.0f);
    agent.update_rotation = false;  // the motor turns and tilts the body itself
    if (tuning.protein_direct) {
        // The corpse's shape, off while the ant lives; its body comes with its death, since a
        // body in the world makes every moving collider look for bodies to wake.
        BoxCollider& box = root.add<BoxCollider>();
        box.set_size({2.0f * r, 2.0f * r, size.z});
        box.set_center({0.0f, r, 0.0f});
    }

    // The driver sits on its own object, whose name tells the kind; the model hangs below it,
    // centred on the body.
    SceneObject& rig = scene.create(tuning.rig, &root);
    rig.set_layer(layers::insects);
    rig.transform().set_local_position({0.0f, 0.0f, -centre_z});
    rig.add<Animator>();
    Animator_Object& driver = rig.add<Animator_Object>();
    SceneObject& model = build_ant_model(rig, meshes.parts);

    SceneObject& mouth = scene.create("Mouth", &root);
    mouth.transform().set_local_position({0.0f, meshes.parts.layout.body.y, size.z * 0.5f});
    add_limbs(scene, root, size, r);

    root.add<Insect_Behaviour>();
    Insect_Brain& brain = root.add<Insect_Brain>();
    brain.colony = refs.colony;
    brain.terrain = refs.terrain;
    brain.animator = &driver;
    brain.mandidel_transform = &mouth;
    if (MeshRenderer* seen = model.get_in_children<MeshRenderer>(true)) brain.render_obj = &seen->object();
    brain.caste = CASTE_SCOUT;  // wanders at random
    brain.is_updating = true;
    brain.is_template = true;
    brain.min_attack_dist = tuning.bite_range;
    brain.damge_faktor = tuning.damage;
    brain.x_walk_range = {-tuning.walk, tuning.walk};
    brain.z_walk_range = {-tuning.walk, tuning.walk};
    brain.insect_kind = static_cast<std::int32_t>(tuning.kind);
    brain.is_ant = tuning.is_ant;
    brain.is_protein_direct = tuning.protein_direct;
    brain.is_friendly = tuning.friendly;

    Carrying_Object& load = root.add<Carrying_Object>();
    load.food_source_object = &protein;
    load.name = tuning.name;
    load.animator = &driver;
    load.terrain = refs.terrain;
    add_carrier_slots(scene, root, load, size.z, r);
    CarriedBodyPose& held = root.add<CarriedBodyPose>();
    held.load = &load;
    held.rig = &rig;
    held.pose = model.get<AntPose>();

    root.set_active(false);
    return root;
}

}  // namespace

InsectTemplates build_insect_templates(Scene& scene, const InsectRefs& refs) {
    // Insects take no notice of one another, and an insect's senses would overlap its own body
    // and limbs all the time: the insects' layer does not touch itself.
    PhysicsWorld::of(scene).set_layers_collide(layers::insects, layers::insects, false);
    InsectTemplates t;
    for (const KindTuning& tuning : kinds) {
        const auto i = static_cast<std::size_t>(tuning.kind);
        SceneObject& protein = build_protein(scene, tuning, refs);
        t.protein[i] = &protein;
        t.insect[i] = &build_insect(scene, tuning, refs, protein);
    }
    return t;
}

}  // namespace fm::content
