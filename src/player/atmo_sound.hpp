#pragma once
// AtmoSound: the surface's ambience (wind, birds) falls silent while the player's ant is down in
// the nest.

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class AudioSource;

class AtmoSound : public Component {
public:
    Ref<AudioSource> audio;  // the ambient source on the same object
    Ref<SceneObject> player;

    void awake() override;
    void update(float dt) override;
};

}  // namespace fm
