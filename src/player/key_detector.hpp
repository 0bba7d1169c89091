#pragma once
// KeyDetector: the keyboard shortcuts of the main buttons. F the mandibles, E eat, I interact,
// C the camera, P the pheromones, Space the flight. One timer serves all keys: at most one key
// is accepted every 0.2 seconds, and a key held down repeats at that pace.

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace fm {

namespace ui {
class Button;
}

class KeyDetector : public Component {
public:
    static constexpr float repeat_time = 0.2f;

    Ref<ui::Button> interact_btn, mandibel_btn, camera_btn, phero_btn, btn_eat, fly_btn;
    float time = 0.0f;  // game time of the last accepted key

    void update(float dt) override;
};

}  // namespace fm
