#include "command/ant_commander.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "agents/ant_brain.hpp"
#include "agents/ant_queen_brain.hpp"
#include "agents/larva_brain.hpp"
#include "colony/ant_colony.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "nest/dirt_block.hpp"
#include "player/player_brain.hpp"
#include "player/player_ui.hpp"
#include "world/grabable_object.hpp"

namespace fm {

// Order buttons by place: 0 follow, 1 patrol here, 2 guard the entrance, 3 feed the larvae,
// 4 feed the queen, 5 guard the queen, 6 sort the stored food, 7 move larvae, 8 move pupae,
// 9 carry dirt, 10 dig the wall block (content/player/commander_canvas.cpp builds them so).
const std::array<std::array<bool, AntCommander::order_button_count>, 5> AntCommander::shown_orders{{
    {1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0},  // foragers
    {1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1},  // nest ants
    {1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0},  // soldiers
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // males
    {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // the whole group
}};

namespace {

constexpr float pupa_growth = 0.9f;

bool alive(const Ant_Brain* a) { return a && !a->is_dead && !a->is_destroying(); }

int living(const AntCommander::AntList& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Ref<Ant_Brain>& r) { return alive(r.get()); }));
}

bool contains(const AntCommander::AntList& list, const Ant_Brain* a) {
    return std::any_of(list.begin(), list.end(), [a](const Ref<Ant_Brain>& r) { return r.get() == a; });
}

void remove_all(AntCommander::AntList& list, const Ant_Brain* a) {
    std::erase_if(list, [a](const Ref<Ant_Brain>& r) { return r.get() == a; });
}

Vec3 position_of(const SceneObject& o) { return o.transform().position(); }

float distance(const SceneObject& a, const SceneObject& b) { return glm::distance(position_of(a), position_of(b)); }

// Nobody else has it: not reserved by an ant on its way to it or carrying it, not in the player's mandibles.
bool free_item(const SceneObject& item, const AntColony& colony) {
    const Grabable_Object* g = item.get<Grabable_Object>();
    if (g && g->is_reservated) return false;
    const Player_Brain* player = colony.player.get();
    return !(player && player->current_object_in_mandibuala.get() == &item);
}

// A stored piece that an ant sent to feed could fetch (the feeding handlers take the first one).
bool has_free_food(const AntColony& colony) {
    return std::any_of(colony.food.begin(), colony.food.end(), [](const Ref<SceneObject>& r) {
        const SceneObject* f = r.get();
        const Grabable_Object* g = f ? f->get<Grabable_Object>() : nullptr;
        return f && !(g && g->is_reservated);
    });
}

Larva_Brain* larva_of(SceneObject& o) { return o.get<Larva_Brain>(); }

}  // namespace

void AntCommander::start() {
    if (ui::Text* t = btn_follow_text.get()) t->text = "Follow";
    if (ui::Button* b = p1.get()) old_color = b->color;
    show(ant_commander_menue.get(), false);
    show(ant_commander_panel.get(), false);
}

AntCommander::AntList& AntCommander::current_ant_list() {
    switch (current_list) {
        case Acted::foragers: return foragier_ants;
        case Acted::nest: return nest_ants;
        case Acted::soldiers: return soldier_ant;
        case Acted::males: return male_ants;
        case Acted::group: return commandedAnts;
        case Acted::none: break;
    }
    none_.clear();
    return none_;
}

int AntCommander::group_size() const { return living(commandedAnts); }

void AntCommander::set_group_label(bool with_arrow) {
    if (ui::Text* t = btn_text.get()) t->text = std::to_string(group_size()) + (with_arrow ? " Ants ->" : "");
}

// --- Gathering and grouping ---

void AntCommander::get_in_neabour_ants(int max) {
    AntColony* c = colony.get();
    const SceneObject* me = player.get();
    if (c && me) {
        int added = 0;
        const auto pass = [&](const AntList& list) {
            // The colony's list may grow while its ants are told things: walk a copy.
            const AntList candidates = list;
            for (const Ref<Ant_Brain>& r : candidates) {
                Ant_Brain* a = r.get();
                const bool free = a && (!a->is_busy() || a->state == ST_SLEEP || a->state == ST_PATROL);
                if (alive(a) && free && distance(a->object(), *me) <= gather_distance && !contains(commandedAnts, a)) {
                    commandedAnts.push_back(a);
                    // A gathered ant joins the caste lists at once, so that regrouping from
                    // them never drops it.
                    sort_into_castes(*a);
                    if (is_following) a->is_called_to_follow_player(player);
                    else a->interrupt_turn_to(player, turn_to_player_seconds);
                    ++added;
                }
                if (added > max) break;
            }
        };
        pass(c->nest_ant);
        pass(c->fouragier_ant);
        set_count_labels();
    }
    set_group_label(true);
}

void AntCommander::show_commander_panel() {
    SceneObject* panel = ant_commander_panel.get();
    if (shown(panel)) show(ant_commander_menue.get(), false);
    const bool opening = panel && !panel->active_self();
    show(panel, opening);
    if (ui::Text* t = btn_follow_text.get()) t->text = "Follow";
    // Toggling the panel lets the whole old group go, whichever caste was chosen last.
    if (group_size() > 0) {
        current_list = Acted::group;
        release_all_ants();
    }
    // Only an opening panel gathers: closing it must not call the ants around to the player.
    if (opening && group_size() == 0) get_in_neabour_ants(20);
}

void AntCommander::increae_ant_amount() { get_in_neabour_ants(1); }

void AntCommander::reduce_ant_amount() {
    std::erase_if(commandedAnts, [](const Ref<Ant_Brain>& r) { return !alive(r.get()); });
    if (!commandedAnts.empty()) {
        if (Ant_Brain* a = commandedAnts.front().get()) stop_following(*a);
        commandedAnts.erase(commandedAnts.begin());
        set_group_label(true);
    }
    filter_by_caste();
}

void AntCommander::sort_into_castes(Ant_Brain& a) {
    if (a.caste == CASTE_SCOUT) foragier_ants.push_back(&a);
    if (a.caste == CASTE_NEST_WORKER) nest_ants.push_back(&a);
    if (a.is_soldier) soldier_ant.push_back(&a);
    if (dynamic_cast<const Ant_Queen_Brain*>(&a)) male_ants.push_back(&a);
}

void AntCommander::set_count_labels() {
    const auto count = [](const AntList& list) { return std::to_string(living(list)); };
    if (ui::Text* t = txt_soldier.get()) t->text = count(soldier_ant) + " Soldiers";
    if (ui::Text* t = txt_nest.get()) t->text = count(nest_ants) + " Nest Ants";
    if (ui::Text* t = txt_scout.get()) t->text = count(foragier_ants) + "Scout Ants";
    if (ui::Text* t = txt_male.get()) t->text = count(male_ants) + " Males";
    if (ui::Text* t = txt_sum.get()) t->text = std::to_string(group_size()) + " Ants";
    const auto clickable = [](const Ref<ui::Button>& b, const AntList& list) {
        if (ui::Button* button = b.get()) button->interactable = living(list) > 0;
    };
    clickable(p1, foragier_ants);
    clickable(p2, nest_ants);
    clickable(p3, soldier_ant);
    clickable(p4, male_ants);
    clickable(p5, commandedAnts);
}

void AntCommander::filter_by_caste() {
    current_list = Acted::none;
    foragier_ants = {};
    nest_ants = {};
    soldier_ant = {};
    male_ants = {};
    std::erase_if(commandedAnts, [](const Ref<Ant_Brain>& r) { return !alive(r.get()); });
    for (const Ref<Ant_Brain>& r : commandedAnts) sort_into_castes(*r);
    set_count_labels();
}

void AntCommander::current_ant_caste(int i) {
    const std::array<Ref<ui::Button>, 5> buttons{p1, p2, p3, p4, p5};
    for (const Ref<ui::Button>& b : buttons)
        if (ui::Button* button = b.get()) button->color = old_color;
    const int row = (i >= 0 && i < 4) ? i : 4;
    current_list = std::array{Acted::foragers, Acted::nest, Acted::soldiers, Acted::males, Acted::group}[static_cast<std::size_t>(row)];
    if (ui::Button* chosen = buttons[static_cast<std::size_t>(row)].get()) chosen->color = Color::green();
    if (SceneObject* panel = btn_panel.get()) {
        const auto& children = panel->transform().children();
        for (std::size_t k = 0; k < children.size() && k < order_button_count; ++k)
            show(&children[k]->object(), shown_orders[static_cast<std::size_t>(row)][k]);
    }
}

void AntCommander::update_command_list() {
    // An agent in two caste lists is listed once, at its first place: listing it twice would
    // count it twice and double it again at every regrouping.
    AntList group;
    for (const AntList* list : {&nest_ants, &foragier_ants, &soldier_ant, &male_ants})
        for (const Ref<Ant_Brain>& r : *list)
            if (alive(r.get()) && !contains(group, r.get())) group.push_back(r);
    commandedAnts = std::move(group);
}

void AntCommander::show_commander_meunue() {
    if (group_size() == 0) {
        show(ant_commander_menue.get(), false);
    } else {
        filter_by_caste();
        if (SceneObject* menu = ant_commander_menue.get()) show(menu, !menu->active_self());
    }
    filter_by_caste();
    current_list = Acted::group;
    current_ant_caste(5);
}

void AntCommander::clicked_to_follow() {
    bool anyone = false;
    for (const Ref<Ant_Brain>& r : AntList(current_ant_list())) {
        Ant_Brain* a = r.get();
        if (!alive(a)) continue;
        anyone = true;
        if (is_following) a->unfollow(player);
        else a->is_called_to_follow_player(player);
    }
    // Nobody there to tell: the button keeps its word.
    if (anyone) {
        is_following = !is_following;
        if (ui::Text* t = btn_follow_text.get()) t->text = is_following ? "Unfollow" : "Follow";
    }
    show_commander_meunue();
}

void AntCommander::command_ants_to_follow_player() {
    for (const Ref<Ant_Brain>& r : AntList(commandedAnts))
        if (Ant_Brain* a = r.get(); alive(a)) a->is_called_to_follow_player(player);
}

bool AntCommander::is_in_commanded_list(Ant_Brain& ant) {
    if (!contains(commandedAnts, &ant)) return false;
    stop_following(ant);
    leave_group(&ant);
    return true;
}

void AntCommander::leave_group(const Ant_Brain* ant) {
    // Out of every caste list too: an ant in two of them would otherwise come back with the next
    // regrouping from the other one.
    for (AntList* list : {&commandedAnts, &foragier_ants, &nest_ants, &soldier_ant, &male_ants}) remove_all(*list, ant);
}

void AntCommander::release_all_ants() {
    AntList& acted = current_ant_list();
    while (!acted.empty()) {
        if (Ant_Brain* a = acted.front().get()) stop_following(*a);
        acted.erase(acted.begin());
    }
    release_all_ants2();
}

void AntCommander::release_all_ants2() {
    for (const Ref<Ant_Brain>& r : AntList(current_ant_list())) leave_group(r.get());
    if (current_list != Acted::group) update_command_list();
    set_group_label(false);
    is_following = false;
    if (ui::Text* t = btn_follow_text.get()) t->text = "Follow";
    filter_by_caste();
    show(ant_commander_menue.get(), false);
}

// --- Orders ---

Ant_Brain* AntCommander::first_agent() {
    AntList& acted = current_ant_list();
    while (!acted.empty() && !alive(acted.front().get())) acted.erase(acted.begin());
    return acted.empty() ? nullptr : acted.front().get();
}

void AntCommander::stop_following(Ant_Brain& ant) {
    if (ant.is_following_player) ant.unfollow(player);
}

void AntCommander::send_off(Ant_Brain& ant, bool with_marker) {
    stop_following(ant);
    if (const SceneObject* t = marker.get(); t && with_marker) {
        SceneObject& copy = scene().instantiate(*t, &ant.transform(), false);
        copy.transform().set_position(ant.transform().position());
        copy.set_active(true);
        start_routine(destroy_marker(&copy));
    }
    leave_group(&ant);
}

Routine AntCommander::destroy_marker(Ref<SceneObject> copy) {
    co_await wait(marker_seconds);
    if (SceneObject* o = copy.get()) scene().destroy(*o);
}

void AntCommander::end_order(bool show_size) {
    if (current_list == Acted::group) filter_by_caste();
    else update_command_list();
    // Set after the regrouping, so that it counts the ants that are left.
    if (show_size) set_group_label(false);
    show(ant_commander_menue.get(), false);
}

void AntCommander::patrol_order(float range, const Vec3* centre) {
    for (const Ref<Ant_Brain>& r : AntList(current_ant_list())) {
        Ant_Brain* a = r.get();
        if (!alive(a)) continue;
        // A patrol is not following: the flag would send it after the player again later.
        stop_following(*a);
        if (a->state == ST_PATROL) a->stop();
        else a->call_for_partrol(range, centre ? *centre : a->transform().position());
    }
}

void AntCommander::partol_here() {
    patrol_order(20.0f, nullptr);
    end_order(false);
}

void AntCommander::protect_queen() {
    const SceneObject* queen = colony ? colony->ant_queen.get() : nullptr;
    const Ant_Brain* record = queen ? queen->get<Ant_Brain>() : nullptr;
    // Without a living queen there is nobody to guard, and nobody leaves the group.
    if (!alive(record)) {
        end_order(false);
        return;
    }
    const Vec3 at = position_of(*queen);
    patrol_order(3.0f, &at);
    release_all_ants2();
    end_order(false);
}

void AntCommander::protect_nest_entrance() {
    if (const AntColony* c = colony.get()) {
        const Vec3 at = c->nest_entrance_pos;
        patrol_order(10.0f, &at);
        release_all_ants2();
    }
    end_order(false);
}

template <class Order>
void AntCommander::assign(const std::vector<Ref<SceneObject>>& targets, Order order) {
    // The handlers may touch the colony's lists: walk a copy.
    const std::vector<Ref<SceneObject>> list = targets;
    for (const Ref<SceneObject>& r : list) {
        Ant_Brain* a = first_agent();
        if (!a) return;
        if (SceneObject* target = r.get(); target && !target->is_destroying()) order(*a, *target);
    }
}

void AntCommander::feed_larave() {
    if (AntColony* c = colony.get()) {
        assign(c->larva, [&](Ant_Brain& a, SceneObject& larva) {
            // Each feeder reserves one stored piece; without one it would go idle for nothing.
            if (!larva_of(larva) || !has_free_food(*c)) return;
            a.call_to_feed(&larva);
            send_off(a, true);
        });
    }
    end_order(true);
}

void AntCommander::transport_larave() {
    AntColony* c = colony.get();
    if (const SceneObject* chamber = c ? c->larva_chamber.get() : nullptr) {
        assign(c->larva, [&](Ant_Brain& a, SceneObject& larva) {
            Larva_Brain* l = larva_of(larva);
            if (!l || l->growth >= pupa_growth || distance(larva, *chamber) < near_chamber || !free_item(larva, *c)) return;
            a.call_to_larav_transport(&larva);
            // Or the larva would call a second ant, which takes it out of the first one's mandibles.
            l->is_transported = true;
            send_off(a, true);
        });
    }
    end_order(true);
}

void AntCommander::transport_puppae() {
    AntColony* c = colony.get();
    if (const SceneObject* chamber = c ? c->puppae_chamber.get() : nullptr) {
        assign(c->larva, [&](Ant_Brain& a, SceneObject& pupa) {
            const Larva_Brain* l = larva_of(pupa);
            if (!l || l->growth < pupa_growth || distance(pupa, *chamber) < near_chamber || !free_item(pupa, *c)) return;
            a.sort_nest_chambers(&pupa, position_of(*chamber));
            send_off(a, true);
        });
    }
    end_order(true);
}

void AntCommander::sort_chamber_stuff() {
    if (AntColony* c = colony.get()) {
        const auto to = [&](const Ref<SceneObject>& chamber) {
            return [&c = *c, chamber, this](Ant_Brain& a, SceneObject& item) {
                const SceneObject* store = chamber.get();
                if (!store || distance(item, *store) < near_chamber || !free_item(item, c)) return;
                a.sort_nest_chambers(&item, position_of(*store));
                send_off(a, true);
            };
        };
        assign(c->apple_list, to(c->food_chamber));
        assign(c->berry_list, to(c->food_chamber));
        assign(c->protein_list, to(c->protein_chamber));
    }
    end_order(true);
}

void AntCommander::carry_dirt() {
    if (AntColony* c = colony.get()) {
        assign(c->dirt_pices, [&](Ant_Brain& a, SceneObject& piece) {
            // The handler refuses what is not a free loose object: such a piece is passed over.
            if (!piece.get<Grabable_Object>() || !free_item(piece, *c) || distance(piece, a.object()) > work_reach) return;
            a.take_dirt(&piece);
            send_off(a, false);
        });
    }
    end_order(true);
}

void AntCommander::excravate_dirt() {
    DirtBlock* block = colony ? colony->current_dirt_block.get() : nullptr;
    if (block && !block->is_destroying()) {
        const int n = static_cast<int>(std::floor(100.0f - block->get_build_process() / 10.0f));
        engine().log().info("Digging left: " + std::to_string(n));
        const Ref<SceneObject> wall = &block->object();
        for (int k = 0; k < n; ++k) {
            Ant_Brain* a = first_agent();
            if (!a) break;
            if (distance(a->object(), block->object()) > work_reach) continue;
            a->go_for_digging(wall, wall);
            send_off(*a, true);
        }
    }
    end_order(true);
}

void AntCommander::feed_queen() {
    AntColony* c = colony.get();
    const SceneObject* queen = c ? c->ant_queen.get() : nullptr;
    // With no queen or no food the feeder would only consume a piece or stand idle.
    if (alive(queen ? queen->get<Ant_Brain>() : nullptr) && has_free_food(*c)) {
        if (Ant_Brain* a = first_agent()) {
            a->feed_queen();
            send_off(*a, true);
        }
    }
    end_order(true);
}

}  // namespace fm
