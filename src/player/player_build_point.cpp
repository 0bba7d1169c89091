// Where the player's mandibles meet a build point. The build point's own record and its build
// panel come with the nest's building; until then a build point is what the scene tags "builder",
// and opening it shows the (empty) build panel.

#include "engine/scene_object.hpp"
#include "player/player_brain.hpp"
#include "player/player_ui.hpp"

namespace fm {

bool Player_Brain::is_build_point(const SceneObject& o) { return o.compare_tag("builder"); }

void Player_Brain::open_build_point(SceneObject& /*point*/) {
    // The build point fills the panel with its choices (show_build_panel) and remembers this ant
    // as its player, so that starting a build there calls build().
    show(build_panel.get(), true);
}

}  // namespace fm
