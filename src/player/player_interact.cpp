// Player_Brain's interact button: the interaction panel with a focused nest mate's health,
// energy, caste and status, and the marker above the mate while the panel is open.

#include <cmath>
#include <string>

#include "agents/agent_codes.hpp"
#include "agents/ant_brain.hpp"
#include "agents/ant_queen_brain.hpp"
#include "agents/insect_brain.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/ui/text.hpp"
#include "player/player_brain.hpp"
#include "player/player_ui.hpp"

namespace fm {

namespace {

constexpr float turn_to_player_seconds = 10.0f;

// 100 x the level, truncated towards zero: 0.999 reads 99.
std::string whole_percent(float level) { return std::to_string(static_cast<int>(std::trunc(level * 100.0f))) + " %"; }

const char* caste_text(const Ant_Brain& a) {
    if (a.caste == CASTE_NEST_WORKER) return "Caste: Nest Worker";
    return a.is_soldier ? "Caste: Soldier" : "Caste: Scout";
}

const char* state_text(std::int32_t state) {
    switch (state) {
        case ST_PATROL: return "Status: patrolling and guarding...";
        case ST_GO_TO: return "Status: following trace...";
        case ST_WALK_AROUND: return "Status: walking around and searching for food...";
        case ST_ATTACK_ENEMY: return "Status: fight against insect";
        default: return "Status: sleeping...";
    }
}

}  // namespace

Ant_Brain* Player_Brain::focused_mate() const {
    SceneObject* o = focused_object.get();
    if (!o || o->get<Insect_Brain>()) return nullptr;
    Ant_Brain* a = o->get<Ant_Brain>();
    return a && !a->is_dead ? a : nullptr;
}

void Player_Brain::interact_button_clicked(ui::Text* txt) {
    engine().log().info("interact cklicked");
    SceneObject* panel = intertact_panel.get();
    if (shown(panel)) {
        drop_marker();
        show(panel, false);
        return;
    }
    // With no nest mate in focus there is nothing to show (a shortcut key presses the button
    // even while it is hidden).
    Ant_Brain* a = focused_mate();
    if (!a) return;
    drop_marker();
    show(panel, true);
    if (const SceneObject* tmpl = marker.get()) put_marker_over(a->object(), *tmpl);

    set_text(txt_health, "Health: " + whole_percent(a->health_level));
    set_text(txt_enegy, "Energy: " + whole_percent(a->enegy_level));
    set_text(txt_caste, caste_text(*a));
    // The status is what the mate was doing when called, before it turns to the player.
    set_text(txt_state, state_text(a->state));
    // Turning to the player would drop a follower's plan while the panel offers "Unfollow":
    // a follower keeps following instead.
    if (!a->is_following_player) a->interrupt_turn_to(&object(), turn_to_player_seconds);

    if (dynamic_cast<const Ant_Queen_Brain*>(a)) {
        set_text(txt_caste, "Caste: QUEEN");
        set_text(txt_state, "Status: laying eggs...");
        set_text(txt_btn_feed_mate, "Receive Food");
    } else {
        set_text(txt_btn_feed_mate, "Feed Queen");
    }
    if (txt) txt->text = a->is_following_player ? "Unfollow" : "Follow";
}

}  // namespace fm
