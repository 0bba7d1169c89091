/*
 * Sets the brightness of up to three lights each frame from the player's z, switching between two
 * values with no fade.
 */
#include "player/ligh_scipt.hpp"

#include <algorithm>

#include "engine/light.hpp"

namespace fm {

namespace {
constexpr float nest_edge_z = 20.0f;
constexpr std::size_t lit_children = 3;
}  // namespace

// A z of exactly 20 still counts as inside the nest.
bool above_the_nest(const SceneObject& player) { return player.transform().position().z > nest_edge_z; }

void LighScipt::start() {
    lights.clear();
    const auto& children = transform().children();
    // A child without a Light still uses up one of the three places.
    for (std::size_t i = 0; i < std::min(children.size(), lit_children); ++i)
        if (Light* l = children[i]->object().get<Light>()) lights.emplace_back(l);
}

void LighScipt::update(float /*dt*/) {
    const SceneObject* p = player.get();
    if (!p) return;
    const float intensity = above_the_nest(*p) ? surface_intensity : nest_intensity;
    for (const Ref<Light>& l : lights)
        if (Light* light = l.get()) light->intensity = intensity;
}

}  // namespace fm
