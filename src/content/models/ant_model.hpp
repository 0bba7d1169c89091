#pragma once
// The drawn body of an ant: head (with eyes and antennae), thorax, abdomen, six legs, two
// mandibles, for males and young queens four wings, and a blob of shadow, as scene objects with MeshRenderers under
// a "Model" object that carries the AntPose driving them.
//
// Meshes are made once per look and form (make_ant_meshes) and shared by every ant built from
// them, so they are drawn instanced; copies of a template share them too. Near an ant is a few
// hundred triangles in a dozen posed parts (its mandibles drop out from far_distance on); from
// detail_distance on it is one still ~100-triangle mesh of the whole body, drawn as one instance
// and never posed, from coarse_distance on a rough one of ~40, and from distant_distance on a
// ridge of a dozen, which is what keeps thousands of ants cheap. The renderer dissolves one into
// the other over a short band, so nothing pops.

#include <array>
#include <memory>

#include "engine/color.hpp"
#include "engine/math.hpp"
#include "engine/mesh.hpp"

namespace fm {
class SceneObject;
}

namespace fm::content {

enum class AntForm { worker, soldier, male, queen, young_queen };

// A species' body plan over the common ant's: all defaults draw the common ant. Looks only: the
// rules measure every ant by the common build (AntLayout::rule_length).
struct AntBuild {
    float size = 1.0f;            // the whole body
    float head_width = 1.0f;      // across the head
    bool heart_head = false;      // broad head with two lobes at the back (leafcutters)
    bool spines = false;          // pairs of spines along the thorax and on the head's lobes
    float hump = 0.0f;            // the front of the thorax raised into a hump, 0 to 1
    float node = 0.0f;            // the upright scale between thorax and gaster, 0 for none
    float leg_thickness = 1.0f;
    float antenna_length = 1.0f;
    float major_head = 1.0f;      // the soldier's head over the common soldier's (large-headed majors)
    float gloss = 0.0f;           // Mesh::gloss of the body
    float facets = 1.0f;          // how many more facets the near body has, so it stays round close up
    // Workers of one colony differ in size, ant by ant, between these.
    float size_min = 1.0f, size_max = 1.0f;
};

// What a species looks like; the form adds its own proportions on top.
struct AntLook {
    Color head{0.36f, 0.13f, 0.06f, 1.0f};
    Color thorax{0.42f, 0.16f, 0.07f, 1.0f};
    Color abdomen{0.22f, 0.08f, 0.05f, 1.0f};
    Color legs{0.30f, 0.12f, 0.06f, 1.0f};
    float size = 1.0f;           // a worker of size 1 is about 2.5 units long
    float head_scale = 1.0f;
    float abdomen_scale = 1.0f;
    float leg_length = 1.0f;
    AntBuild build;
};

// Where the parts sit, in the model's space (feet on y = 0, looking along +z).
struct AntLayout {
    Vec3 body{0.0f};                        // thorax centre
    Vec3 head{0.0f};                        // neck, relative to the thorax
    Vec3 abdomen{0.0f};                     // petiole, relative to the thorax
    std::array<Vec3, 6> hips{};             // relative to the thorax: L1, R1, L2, R2, L3, R3
    std::array<float, 6> hip_yaw{};         // rest direction of each leg, degrees
    std::array<Vec3, 2> mandibles{};        // relative to the head: left, right
    std::array<Vec3, 2> wings{};            // relative to the thorax: left, right
    float length = 0.0f;                    // mandible tips to abdomen tip
    // The length the rules measure the ant by (bite reach, where its abdomen is): the common
    // build's length in the species' proportions, whatever the drawn build.
    float rule_length = 0.0f;
};

struct AntMeshes {
    AntForm form = AntForm::worker;
    bool winged = false;
    AntLayout layout;
    std::shared_ptr<const Mesh> head, thorax, abdomen;
    std::shared_ptr<const Mesh> head_far, thorax_far, abdomen_far;
    // The whole body at rest in one mesh, in the thorax's space: what an ant beyond
    // detail_distance is, one instance and no pose. Without it (the insects' bodies) each part
    // has its own far mesh from far_distance on.
    std::shared_ptr<const Mesh> body_far;
    // The whole body from coarse_distance on: rough shells and a sliver for each leg, for ants a
    // few pixels tall (only with body_far).
    std::shared_ptr<const Mesh> body_coarse;
    // From distant_distance on, where an ant is a handful of pixels long: a ridge along the body
    // and a sliver for each pair of legs (only with body_coarse).
    std::shared_ptr<const Mesh> body_distant;
    std::array<std::shared_ptr<const Mesh>, 6> legs;  // same order as the hips
    std::array<std::shared_ptr<const Mesh>, 2> mandibles;
    std::array<std::shared_ptr<const Mesh>, 2> wings;
    // A soft dark patch on the ground under the body: it sets the ant on the surface.
    std::shared_ptr<const Mesh> shadow;
    float far_distance = 0.0f;     // mandibles drop out here (and the parts of a body without body_far turn far)
    float detail_distance = 0.0f;  // legs and wings are drawn up to here; body_far from here on
    float coarse_distance = 0.0f;  // body_coarse from here on
    float distant_distance = 0.0f;  // body_distant from here on
    // The sizes the colony's ants of this form come in (AntPose::size_min), from AntBuild.
    float size_min = 1.0f, size_max = 1.0f;

    int near_triangles() const;
};

AntMeshes make_ant_meshes(const AntLook& look, AntForm form);

// Builds the body under `parent` (on the parent's layer) and returns its "Model" object.
SceneObject& build_ant_model(SceneObject& parent, const AntMeshes& meshes);
// One-off: meshes made for this ant alone. Prefer sharing AntMeshes between ants.
SceneObject& build_ant_model(SceneObject& parent, const AntLook& look, AntForm form);

}  // namespace fm::content
