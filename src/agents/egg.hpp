#pragma once
// Egg: laid by the queen, it becomes a larva after 30 to 180 seconds.

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Info;

class Egg : public Component {
public:
    Ref<SceneObject> larva;  // the larva template
    Ref<Info> msg_system;
    bool is_template = true;

    void start() override { Init(); }
    // Starts a countdown to hatching; a laid egg runs two and the first to end hatches it.
    void Init();

private:
    Routine becoome_larva(float i);
};

}  // namespace fm
