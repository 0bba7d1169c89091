/*
 * Darkens a whole object tree once at start, setting one grey tint, worked out from the root's
 * depth below the home floor, on each mesh renderer in it.
 */
#include "content/nest/depth_shade.hpp"

#include <algorithm>
#include <functional>

#include "content/nest/nest_site.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"

namespace fm::content {

void DepthShade::start() {
    const float below = nest_site::home_floor - transform().position().y;
    // By default 10 units below gives 0.75, and from 22 units down `darkest` holds. Above the
    // floor the clamp keeps 1.
    const float k = std::clamp(1.0f - loss_per_unit * below, darkest, 1.0f);
    const std::function<void(Transform&)> shade = [&](Transform& t) {
        if (auto* r = t.object().get<MeshRenderer>()) r->tint = Color{k, k, k, 1.0f};
        for (Transform* c : t.children()) shade(*c);
    };
    shade(transform());
}

}  // namespace fm::content
