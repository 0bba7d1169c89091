#pragma once
// The drawn bodies of the enemy insects, low-poly and procedural. Each comes as the parts of an
// ant model (head, thorax, abdomen, six leg slots, two mandibles, two wings), so the ants' model
// builder and pose make and move them too: eight-legged kinds carry their fourth pair of legs
// in the second pair's slots, which swing in the same beat in their gait; a scorpion's pincers
// are its mandibles and its tail rises with the abdomen.

#include "content/models/ant_model.hpp"

namespace fm::content {

enum class InsectModel { mantis, spider, scorpion, wasp, ladybug, enemy_ant, tick };

struct InsectMeshes {
    AntMeshes parts;
    // Box around the whole model at rest, in its space (feet on y = 0, looking along +z).
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    Vec3 size() const { return max - min; }
    int near_triangles() const { return parts.near_triangles(); }
};

InsectMeshes make_insect_meshes(InsectModel model);

}  // namespace fm::content
