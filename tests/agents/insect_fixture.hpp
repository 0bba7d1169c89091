#pragma once
// The agents' flat world with enemy insects made the way content makes them: a record with its
// reactions, motor, navigation agent, colliders, animation driver and carried-object component
// with carrier slots and a protein piece; and, on request, the navigation mesh over the ground.

#include <string>

#include "agents/agent_fixture.hpp"
#include "agents/insect_behaviour.hpp"
#include "agents/insect_brain.hpp"
#include "agents/insect_core.hpp"
#include "engine/navigation/nav_agent.hpp"
#include "engine/navigation_scene.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "player/player_brain.hpp"
#include "world/carrying_object.hpp"
#include "world/grabable_object.hpp"

namespace fm::test {

// A player's ant that counts the blows it takes.
struct CountingPlayer : Player_Brain {
    int hits = 0;
    void player_hited() override { ++hits; }
};

struct InsectWorld : AgentWorld {
    SceneObject& protein = make_protein();

    SceneObject& make_protein() {
        SceneObject& piece = scene.create("Protein");
        piece.add<SphereCollider>().set_radius(0.3f);
        Grabable_Object& g = piece.add<Grabable_Object>();
        g.is_food = true;
        g.piece_name = "Insect protein";
        piece.set_active(false);
        return piece;
    }

    void build_navmesh() { ready_world(scene); }

    // An insect standing at `at`, its walking area centred there, set up after the next frame.
    Insect_Brain& make_insect(const Vec3& at, bool updating = true, int slots = 4) {
        SceneObject& body = scene.create("Insect");
        body.set_layer(13);
        body.transform().set_position(at);
        CapsuleCollider& capsule = body.add<CapsuleCollider>();
        capsule.set_direction(2);
        capsule.set_radius(0.8f);
        capsule.set_height(4.0f);
        SphereCollider& senses = body.add<SphereCollider>();
        senses.set_trigger(true);
        senses.set_radius(3.0f);
        body.add<Animator>();
        Animator_Object& driver = body.add<Animator_Object>();
        NavAgent& agent = body.add<NavAgent>();
        agent.speed = 6.0f;
        agent.update_rotation = false;
        body.add<Insect_Behaviour>();
        Insect_Brain& insect = body.add<Insect_Brain>();
        insect.colony = &colony;
        insect.terrain = &terrain;
        insect.is_updating = updating;
        insect.start_pos = at;
        insect.min_attack_dist = 4.0f;
        insect.insect_kind = 1;
        Carrying_Object& load = body.add<Carrying_Object>();
        load.food_source_object = &protein;
        load.animator = &driver;
        load.terrain = &terrain;
        SceneObject& root = scene.create("Carrier Slots", &body);
        for (int i = 0; i < slots; ++i) {
            SceneObject& slot = scene.create("Slot " + std::to_string(i), &root);
            slot.transform().set_local_position({i % 2 == 0 ? -1.5f : 1.5f, 0.0f, 1.5f - static_cast<float>(i)});
        }
        load.find_carrying_transforms(root.transform());
        return insect;
    }

    // An ant with a mandible point in front of it.
    Ant_Brain& make_carrier(const Vec3& at, bool updating = false) {
        Ant_Brain& a = make_ant(at, CASTE_SCOUT, updating);
        SceneObject& mandibles = scene.create("Mandibles", &a.object());
        mandibles.transform().set_local_position({0.0f, 0.5f, 1.2f});
        a.mandidel_transform = &mandibles;
        return a;
    }

    CountingPlayer& make_player(const Vec3& at) {
        SceneObject& o = scene.create("player");
        o.transform().set_position(at);
        o.add<SphereCollider>().set_radius(0.5f);
        CountingPlayer& p = o.add<CountingPlayer>();
        p.colony = &colony;
        return p;
    }

    // Frames until `done` or the game time runs out; true when done.
    template <class Done>
    bool run_until(double seconds, Done done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            frames();
        }
        return done();
    }
};

}  // namespace fm::test
