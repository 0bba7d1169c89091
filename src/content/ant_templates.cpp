/*
 * Assembles the ant templates, each a body object with colliders, a navigation agent, a model and
 * a brain holding the references it works with. build_ant_templates turns the species into one
 * look, makes meshes from it for each form and passes them to build_ant, which does the shared
 * assembly and lets Record pick the kind of brain. The model has to be built before the brain,
 * since the queen's wings and the record's render object are taken from it.
 */
#include "content/ant_templates.hpp"

#include "agents/ant_behaviour.hpp"
#include "agents/ant_behaviour_queen.hpp"
#include "agents/ant_queen_brain.hpp"
#include "agents/ant_brain.hpp"
#include "content/models/ant_model.hpp"
#include "content/models/ant_pose.hpp"
#include "engine/animator.hpp"
#include "engine/layers.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/navigation/nav_agent.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene.hpp"
#include "world/animator_object.hpp"
#include "world/pheromon.hpp"

namespace fm::content {

namespace {

// Body sizes: a worker is about 2.5 units long.
constexpr float body_radius = 0.45f;
constexpr float body_length = 2.5f;
// Ants sense what comes within this radius of their body.
constexpr float sense_radius = 2.0f;
// A bite is measured from the ant's centre to its prey's: it lands once the mandibles, at the
// front of the body, touch the flank of the stoutest hunter (the spider's body radius).
constexpr float prey_body_radius = 1.5f;

Ant_Brain& add_ant_record(SceneObject& body) {
    body.add<Ant_Behaviour>();
    return body.add<Ant_Brain>();
}

// Returns the queen's brain as an Ant_Brain, so that build_ant fills the shared fields the same
// way for both kinds. wing becomes null if the model has no thorax.
Ant_Brain& add_queen_record(SceneObject& body, SceneObject& model) {
    body.add<Ant_Behaviour_Queen>();
    Ant_Queen_Brain& queen = body.add<Ant_Queen_Brain>();
    queen.wing = gather_wings(model);
    return queen;
}

enum class Record { ant, queen };

SceneObject& build_ant(Scene& scene, const char* name, const AntMeshes& meshes, const ColonyRefs& refs,
                       bool male, Record kind = Record::ant) {
    SceneObject& body = scene.create(name);
    body.set_layer(layers::ants);
    body.add<Animator>();
    body.add<Animator_Object>();

    CapsuleCollider& capsule = body.add<CapsuleCollider>();
    capsule.set_direction(2);
    capsule.set_radius(body_radius);
    capsule.set_height(body_length);
    // Raised by its own radius, so that the underside of the lying capsule is at 0.45 - 0.45 = 0,
    // the height of the body's origin.
    capsule.set_center({0.0f, body_radius, 0.0f});
    SphereCollider& senses = body.add<SphereCollider>();
    senses.set_trigger(true);
    senses.set_radius(sense_radius);
    senses.set_center({0.0f, body_radius, 0.0f});

    NavAgent& agent = body.add<NavAgent>();
    agent.speed = 4.0f;
    agent.radius = 0.6f;
    agent.height = 1.0f;

    SceneObject& mandibles = scene.create("Mandibles", &body);
    // Half a rule_length ahead of the centre, while the abdomen sits 0.4 of it behind: a
    // rule_length of 2 gives z = 1 and z = -0.8.
    mandibles.transform().set_local_position({0.0f, 0.5f, meshes.layout.rule_length * 0.5f});
    SceneObject& abdomen = scene.create("Abdomen", &body);
    abdomen.transform().set_local_position({0.0f, 0.5f, -meshes.layout.rule_length * 0.4f});
    SceneObject& model = build_ant_model(body, meshes);
    if (AntPose* pose = model.get<AntPose>()) {
        pose->size_min = meshes.size_min;
        pose->size_max = meshes.size_max;
    }

    Ant_Brain& record = kind == Record::queen ? add_queen_record(body, model) : add_ant_record(body);
    // The references are taken over at this moment; a field of refs filled in later does not reach
    // this ant.
    record.colony = refs.colony;
    record.terrain = refs.terrain;
    record.msg_system = refs.messages;
    record.pheromon = refs.pheromone;
    record.pheromon2 = refs.alarm_pheromone;
    record.egg = refs.egg;
    record.mandidel_transform = &mandibles;
    // Uses the mandibles' position set above, so a form with a longer rule_length bites from
    // further off: at z = 1 the distance is 1 + 1.5 = 2.5.
    record.min_attack_dist = mandibles.transform().local_position().z + prey_body_radius;
    record.abdomen = &abdomen;
    record.is_male = male;
    // The thorax stands for the body when the motor asks whether anyone sees it.
    if (MeshRenderer* seen = model.get_in_children<MeshRenderer>(true)) record.render_obj = &seen->object();
    body.set_active(false);
    return body;
}

}  // namespace

// Carries over the species' figures alone; the form, such as soldier or male, comes in later
// through make_ant_meshes.
AntLook look_of(const Species& species) {
    AntLook look;
    look.head = species.colours.head;
    look.thorax = species.colours.thorax;
    look.abdomen = species.colours.abdomen;
    look.legs = species.colours.legs;
    look.head_scale = species.proportions.head;
    look.abdomen_scale = species.proportions.abdomen;
    look.leg_length = species.proportions.leg_length;
    look.build = species.build;
    return look;
}

// The wings hang under one object, so that taking them off is one switch.
SceneObject* gather_wings(SceneObject& model) {
    Transform* thorax = model.transform().find("Thorax");
    if (!thorax) return nullptr;
    SceneObject& wings = model.scene().create("Wings", &thorax->object());
    // A side that is not found is skipped, so a thorax without wings yields an empty Wings object,
    // not null.
    for (const char* side : {"Wing_L", "Wing_R"})
        if (Transform* w = thorax->find(side)) w->set_parent(&wings.transform());
    return &wings;
}

// The marker gets no mesh or renderer here, just its Pheromon and a trigger sphere of radius 1.
SceneObject& build_pheromone_template(Scene& scene, const char* name) {
    SceneObject& marker = scene.create(name);
    marker.set_layer(layers::pheromones);
    marker.add<Pheromon>();
    SphereCollider& scent = marker.add<SphereCollider>();
    scent.set_trigger(true);
    scent.set_radius(1.0f);
    marker.set_active(false);
    return marker;
}

AntTemplates build_ant_templates(Scene& scene, const Species& species, const ColonyRefs& refs) {
    const AntLook look = look_of(species);
    AntTemplates t;
    t.worker = &build_ant(scene, "Ant", make_ant_meshes(look, AntForm::worker), refs, false);
    // Worker and soldier differ in the name and meshes passed in; both get the ordinary ant brain.
    t.soldier = &build_ant(scene, "Soldier Ant", make_ant_meshes(look, AntForm::soldier), refs, false);
    t.male = &build_ant(scene, "Male Ant", make_ant_meshes(look, AntForm::male), refs, true);
    // The one form built with Record::queen, and so the one whose wings are gathered for its
    // brain.
    t.queen = &build_ant(scene, "Queen", make_ant_meshes(look, AntForm::young_queen), refs, false, Record::queen);
    return t;
}

}  // namespace fm::content
