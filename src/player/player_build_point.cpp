// Where the player's mandibles meet a build point: the point fills the build panel with its
// choices and remembers this ant, so that a build started there runs the ant's building action.

#include "engine/scene_object.hpp"
#include "nest/build_initiator.hpp"
#include "nest/build_panel.hpp"
#include "player/player_brain.hpp"
#include "player/player_ui.hpp"

namespace fm {

bool Player_Brain::is_build_point(const SceneObject& o) { return o.get<Build_Initiator>() != nullptr; }

void Player_Brain::open_build_point(SceneObject& point) {
    auto* initiator = point.get<Build_Initiator>();
    auto* panel = build_panel ? build_panel->get<Build_Panel>() : nullptr;
    if (!initiator || !panel) {
        show(build_panel.get(), true);
        return;
    }
    initiator->player = &object();
    initiator->show_build_panel(*panel);
}

}  // namespace fm
