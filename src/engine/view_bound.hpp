#pragma once
// A sphere about its object's origin that holds every mesh drawn in the object's tree, however
// the tree is posed: a window whose cameras all miss the sphere skips all that hangs under the
// object at once instead of visiting each part (a crowd of many-part bodies, most of them out of
// view). Only drawn parts may hang under it: no cameras, lights, sounds, canvases or brains,
// which a skipped tree would hide from the window. The object's own components always count.

#include "engine/component.hpp"

namespace fm {

class ViewBound : public Component {
public:
    // In the object's own space: the object's largest scale multiplies it.
    float radius = 1.0f;
};

}  // namespace fm
