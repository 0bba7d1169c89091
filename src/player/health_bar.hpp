#pragma once
// Health_Bar: a level bar of the player's ant at the top of the screen, refreshed twice a second:
// its energy (level 0) or its health (any other level), with the value as "N %".

#include <cstdint>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace fm {

class Player_Brain;
namespace ui {
class Image;
class Text;
}  // namespace ui

class Health_Bar : public Component {
public:
    Ref<Player_Brain> player;
    Ref<ui::Image> bar;
    Ref<ui::Text> value;  // the level in words beside the bar; may be empty
    float health_time = 0.5f;
    float health_timer = 0.5f;
    std::int32_t level = 0;

    void start() override;
    void update(float dt) override;
    void refresh();
};

}  // namespace fm
