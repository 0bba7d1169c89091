#pragma once
// Enemy_Caption: the enemy display's caption names the insect in the player's focus and gives
// its health in whole percent, beside the bar that shows the same, so a fight reads at a glance.
// It only reads the focus.

#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace fm {
class Player_Brain;
namespace ui {
class Text;
}
}  // namespace fm

namespace fm::content {

class Enemy_Caption : public Component {
public:
    Ref<Player_Brain> player;
    Ref<ui::Text> caption;

    void update(float dt) override;
};

// "Spider 62 %" for a copy named "Spider(Clone)" at health 0.625: the kind without the copy's
// suffix, and the health truncated to whole percent as the nest mate's panel writes it.
std::string enemy_caption_text(std::string_view object_name, float health);

}  // namespace fm::content
