/*
 * Builds the brood's template objects with their meshes, colliders and components, and leaves the
 * label, larva and egg inactive. The order follows the references: the label comes first because
 * the larva's brain points to it, then the larva with its pupa, then the egg, which points to the
 * larva. The ant templates must be built beforehand, as the brain takes the worker, queen and male
 * from them.
 */
#include "content/brood_templates.hpp"

#include "agents/egg.hpp"
#include "agents/larva_brain.hpp"
#include "content/models/primitives.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene.hpp"
#include "engine/ui/text.hpp"
#include "world/grabable_object.hpp"

namespace fm::content {

namespace {

const Color brood_white{0.93f, 0.90f, 0.82f, 1.0f};
const Color pupa_tan{0.80f, 0.68f, 0.48f, 1.0f};

void add_brood_model(SceneObject& o, Mesh mesh) {
    // Normals are computed while the mesh is still this function's own; afterwards it is shared as
    // const.
    mesh.compute_normals();
    o.add<MeshFilter>().mesh = std::make_shared<const Mesh>(std::move(mesh));
    o.add<MeshRenderer>();
}

// A small body that falls, rolls and can be carried.
Grabable_Object& make_grabbable(SceneObject& o, const char* piece_name, float energy) {
    o.add<Rigidbody>().set_mass(0.2f);
    Grabable_Object& g = o.add<Grabable_Object>();
    g.piece_name = piece_name;
    g.type = "default";
    g.enegy_amount = energy;
    return g;
}

// A segmented grub: a row of shrinking rings.
Mesh larva_mesh() {
    Mesh m;
    const Mesh ring = sphere_mesh(0.35f, 8, 4, brood_white);
    for (int i = 0; i < 4; ++i) {
        // Each ring is 0.15 smaller and sits 0.3 further back: i = 0 has scale 1 at z = 0.45, i =
        // 3 has scale 0.55 at z = -0.45. Even the last two overlap, as their radii, 0.245 and
        // 0.1925, add up to more than 0.3.
        const float s = 1.0f - 0.15f * static_cast<float>(i);
        append(m, ring, pose_matrix({0.0f, 0.3f, 0.45f - 0.3f * static_cast<float>(i)}, identity_rotation, Vec3{s}));
    }
    return m;
}

}  // namespace

BroodTemplates build_brood_templates(Scene& scene, const ColonyRefs& refs, const AntTemplates& ants,
                                     const Ref<SceneObject>& labels_canvas) {
    BroodTemplates t;

    SceneObject& label = scene.create("Larva Label", labels_canvas.get());
    ui::Text& text = label.add<ui::Text>();
    text.size = {220.0f, 40.0f};
    text.font_size = 13.0f;
    text.color = Color::white();
    label.set_active(false);
    t.label = &label;

    SceneObject& larva = scene.create("Larva");
    add_brood_model(larva, larva_mesh());
    larva.add<CapsuleCollider>().set_radius(0.35f);
    larva.get<CapsuleCollider>()->set_direction(2);
    larva.get<CapsuleCollider>()->set_height(1.3f);
    larva.get<CapsuleCollider>()->set_center({0.0f, 0.3f, 0.0f});
    make_grabbable(larva, "Ant Larva", 0.0f);
    // As a child of the larva the cocoon moves with it; the brain reaches it through PuppyMesh.
    SceneObject& pupa = scene.create("Pupa", &larva);
    Mesh cocoon;
    append(cocoon, sphere_mesh(0.5f, 8, 5, pupa_tan), pose_matrix({0.0f, 0.4f, 0.0f}, identity_rotation, {0.9f, 0.9f, 1.6f}));
    add_brood_model(pupa, std::move(cocoon));
    Larva_Brain& brain = larva.add<Larva_Brain>();
    brain.colony = refs.colony;
    brain.msg_system = refs.messages;
    brain.PuppyMesh = &pupa;
    brain.label = &label;
    brain.player_ui = labels_canvas;
    brain.species = ants.worker;
    brain.queen_species = ants.queen;
    brain.male_species = ants.male;
    larva.set_active(false);
    t.larva = &larva;

    SceneObject& egg = scene.create("Egg");
    // AntStatisticPanel finds eggs by this tag, so changing it here alone would drop them from its
    // count.
    egg.set_tag("egg");
    Mesh egg_mesh;
    append(egg_mesh, sphere_mesh(0.3f, 8, 5, brood_white), pose_matrix({0.0f, 0.3f, 0.0f}, identity_rotation, {1.0f, 1.0f, 1.4f}));
    add_brood_model(egg, std::move(egg_mesh));
    // The collider stays a sphere of radius 0.3, although the stretched mesh reaches 0.3 * 1.4 =
    // 0.42 along z.
    egg.add<SphereCollider>().set_radius(0.3f);
    egg.get<SphereCollider>()->set_center({0.0f, 0.3f, 0.0f});
    make_grabbable(egg, "Ant Egg", 0.0f);
    Egg& e = egg.add<Egg>();
    e.larva = &larva;
    e.msg_system = refs.messages;
    egg.set_active(false);
    t.egg = &egg;
    return t;
}

}  // namespace fm::content
