#pragma once
// Dock: marks a docking point of a nest piece and the point it was fitted to. It has no
// behaviour; the nest view and the saves read it.

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Dock : public Component {
public:
    Ref<SceneObject> other_Dock;
    Ref<SceneObject> my_Dock;
};

}  // namespace fm
