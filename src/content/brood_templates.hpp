#pragma once
// The brood's templates: the egg, the larva with its pupa and its on-screen label.

#include "content/ant_templates.hpp"

namespace fm::content {

struct BroodTemplates {
    Ref<SceneObject> egg, larva, label;
};

// The larva hatches into the given ant templates; labels go under `labels_canvas`.
BroodTemplates build_brood_templates(Scene& scene, const ColonyRefs& refs, const AntTemplates& ants,
                                     const Ref<SceneObject>& labels_canvas);

}  // namespace fm::content
