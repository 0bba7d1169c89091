#include "agents/insect_core.hpp"

#include <string>

#include "agents/insect_brain.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/navigation/nav_agent.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "player/player_brain.hpp"

namespace fm {

namespace {

// Health an ant loses per second in reach, before the insect's damage factor.
constexpr float ant_drain = 0.2f;
constexpr float player_drain = 0.05f;
// Seconds the player's ant takes to turn most of the way towards the insect.
constexpr float player_turn_time = 0.2f;

// The prey's agent record, unless it is another insect.
Ant_Brain* ant_record(SceneObject& enemy) {
    Ant_Brain* a = enemy.get<Ant_Brain>();
    return a && !dynamic_cast<Insect_Brain*>(a) ? a : nullptr;
}

}  // namespace

Insect_Core::Insect_Core(Ref<NavAgent> nav_agent_, Ref<Animator_Object> animator_, Ref<Terrain> terrain_,
                         Ref<SceneObject> ant_, Ref<AntColony> colony_, Ref<SceneObject> render_obj)
    : AntCore(std::move(nav_agent_), std::move(animator_), std::move(terrain_), std::move(ant_), std::move(colony_),
              std::move(render_obj)) {
    Insect_Core::update_area_boundary_params();
}

Insect_Brain* Insect_Core::insect() const { return dynamic_cast<Insect_Brain*>(ant_brain.get()); }

void Insect_Core::update_area_boundary_params() {
    const Insect_Brain* b = insect();
    if (!b) return;
    nest_pos = b->start_pos;
    Minx = b->x_walk_range.x;
    Maxx = b->x_walk_range.y;
    Miny = b->z_walk_range.x;
    Maxy = b->z_walk_range.y;
}

Vec3 Insect_Core::selct_random_dest() {
    Vec3 p = AntCore::selct_random_dest();
    // An ant's area is open away from the nest; an insect keeps to its rectangle on both sides.
    Random& random = ant->scene().engine().random();
    const Vec2 inside{nest_pos.x + random.range(Minx, Maxx), nest_pos.z + random.range(Miny, Maxy)};
    if (p.x < nest_pos.x + Minx || p.x > nest_pos.x + Maxx) p.x = inside.x;
    if (p.z < nest_pos.z + Miny || p.z > nest_pos.z + Maxy) p.z = inside.y;
    // A rectangle that reaches over the edge of the terrain is cut there.
    return on_terrain(p, inside);
}

void Insect_Core::end_fight() {
    state_attack = 0;
    enemy_is_defeted = true;
}

void Insect_Core::perform_attack(SceneObject* enemy, float dt) {
    Insect_Brain* brain = insect();
    Ant_Brain* prey = enemy ? ant_record(*enemy) : nullptr;
    Player_Brain* player = enemy ? enemy->get<Player_Brain>() : nullptr;
    // Gone, dead (its record went with its life) or never prey: nothing left to fight.
    if (!brain || !ant || (!prey && !player)) {
        end_fight();
        return;
    }
    NavAgent* a = nav_agent.get();
    const Vec3 target = enemy->transform().position();
    auto chase = [&] {
        if (!a) return;
        a->is_stopped = false;
        if (a->is_on_navmesh()) a->set_destination(target);
    };

    if (state_attack == 0) {
        enemy_is_defeted = false;
        if (a) a->set_enabled(true);
        chase();
        state_attack = 1;
        first_player_contact = 5.0f;
        animate("attack");
    }
    const Vec3 here = ant->transform().position();
    const float d = glm::distance(here, target);
    bool in_reach = false;
    if (d <= brain->min_attack_dist) {
        in_reach = true;
        if (a && a->enabled()) a->is_stopped = true;
        is_at_destiantion = true;
        animate("attack");
        if (prey) {
            prey->health_level -= brain->damge_faktor * ant_drain * dt;
        } else {
            bite_player(*enemy, dt);
        }
        if (prey && prey->health_level <= 0.0f) {
            ant->scene().engine().log().info(std::to_string(prey->health_level));
            end_fight();
            prey->Die();
        } else if (player && player->health_level < 0.01f) {
            end_fight();
        }
    } else if (d >= give_up_distance) {
        end_fight();
    } else {
        animate("walk");
        chase();
    }
    // Close in along the path; in reach, face the prey itself.
    const Vec3 towards = in_reach || !a ? target : a->steering_target();
    update_roation(towards - here, dt);
}

void Insect_Core::bite_player(SceneObject& player, float dt) {
    Player_Brain& p = *player.get<Player_Brain>();
    p.health_level -= player_drain * dt;
    animate("attack");
    first_player_contact -= dt;
    if (first_player_contact > 0.0f) {
        Transform& t = player.transform();
        const Vec3 to_insect = ant->transform().position() - t.position();
        const Vec3 flat{to_insect.x, 0.0f, to_insect.z};
        if (!is_zero(flat)) t.set_rotation(slerp(t.rotation(), look_rotation(flat), dt / player_turn_time));
    }
    if (!is_hitting) {
        is_hitting = true;
        const float delay = ant->scene().engine().random().range(2.0f, 5.0f);
        if (Insect_Brain* brain = insect()) brain->start_routine(hit_player(delay, &player));
    }
}

Routine Insect_Core::hit_player(float dt, Ref<SceneObject> player) {
    co_await wait(dt);
    const Insect_Brain* brain = insect();
    SceneObject* p = player.get();
    // A blow from an insect that died meanwhile never lands.
    if (p && brain && !brain->is_dead && ant &&
        glm::distance(p->transform().position(), ant->transform().position()) <= brain->min_attack_dist)
        if (Player_Brain* pb = p->get<Player_Brain>()) pb->player_hited();
    is_hitting = false;
}

}  // namespace fm
