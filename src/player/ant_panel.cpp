/*
 * Turns button presses into orders for the ant that the player's focused_mate gives. The mate is
 * looked up anew on each press, and without one no order is given. The follow label changes on a
 * press, while the patrol label is set from the mate's state in update.
 */
#include "player/ant_panel.hpp"

#include "agents/agent_codes.hpp"
#include "agents/ant_brain.hpp"
#include "agents/ant_queen_brain.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "player/player_brain.hpp"

namespace fm {

namespace {

// Null when the player is gone or has no mate in focus.
Ant_Brain* mate_of(const Ref<Player_Brain>& player) {
    const Player_Brain* p = player.get();
    return p ? p->focused_mate() : nullptr;
}

}  // namespace

void Ant_Panel::toggle_panel() {
    if (SceneObject* panel = intertact_panel.get()) panel->set_active(!panel->active_self());
}

void Ant_Panel::follow_me_button_clicked() {
    Ant_Brain* a = mate_of(player);
    if (!a) return;
    const Ref<SceneObject> me = &player->object();
    ui::Text* label = txt_follow.get();
    if (a->is_following_player) {
        a->unfollow(me);
        if (label) label->text = "follow";
    } else {
        a->is_called_to_follow_player(me);
        if (label) label->text = "unfollow";
    }
}

// The panel toggles even when no mate is there to take the order.
void Ant_Panel::tophyllaxis_button_clicked() {
    toggle_panel();
    if (Ant_Brain* a = mate_of(player)) a->is_called_to_feed_player(&player->object());
}

void Ant_Panel::feedqueen_button_clicked() {
    toggle_panel();
    if (Ant_Brain* a = mate_of(player)) a->feed_queen();
}

void Ant_Panel::update(float /*dt*/) {
    ui::Text* label = txt_patrol.get();
    const Ant_Brain* a = mate_of(player);
    if (label && a) label->text = a->state == ST_PATROL ? "Stop Patrol" : "Patrol";
}

void Ant_Panel::partol_button_clicked(const ui::Slider& slider) {
    Ant_Brain* a = mate_of(player);
    // A queen is never sent on patrol.
    if (!a || dynamic_cast<const Ant_Queen_Brain*>(a)) return;
    if (a->state == ST_PATROL) {
        // The label needs no change here, since update reads the state again.
        a->stop();
        return;
    }
    // A follower sent on patrol stops following, so that the follow button reads right again.
    if (a->is_following_player) {
        a->unfollow(&player->object());
        if (ui::Text* label = txt_follow.get()) label->text = "follow";
    }
    // The position passed is the mate's own, not the player's.
    a->call_for_partrol(slider.value(), a->transform().position());
}

}  // namespace fm
