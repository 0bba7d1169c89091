#pragma once
// A sphere about its object's origin that holds every mesh drawn in the object's tree, however
// the tree is posed: a window whose cameras all miss the sphere skips all that hangs under the
// object at once instead of visiting each part (a crowd of many-part bodies, most of them out of
// view). Only drawn parts may hang under it: no cameras, lights, sounds, canvases or brains,
// which a skipped tree would hide from the window. The object's own components always count.
//
// A body whose parts all drop out with distance but one (an ant far away is one joined mesh on
// its thorax) names that part: farther than detail_distance from every camera that sees the
// sphere, the window lists that part alone instead of visiting the others.

#include <limits>

#include "engine/component.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/ref.hpp"

namespace fm {

class ViewBound : public Component {
public:
    // In the object's own space: the object's largest scale multiplies it.
    float radius = 1.0f;
    // Measured from the sphere's nearest point, in the object's own space like radius, and
    // scaled as the renderer scales the parts' far distances (by the quality's detail scale).
    // The parts under the object carry no scale of their own.
    float detail_distance = std::numeric_limits<float>::infinity();
    Ref<MeshRenderer> far_part;
};

}  // namespace fm
