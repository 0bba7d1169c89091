#pragma once
// A flat little world with a colony and ants made the way the game makes them: a body with its
// record, reaction component, animation driver and collider.

#include <memory>
#include <vector>

#include "agents/ant_behaviour.hpp"
#include "agents/ant_brain.hpp"
#include "agents/ant_core.hpp"
#include "colony/ant_colony.hpp"
#include "engine/animator.hpp"
#include "engine/fixture.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "world/animator_object.hpp"

namespace fm::test {

struct AgentWorld : EngineFixture {
    Terrain& terrain = make_terrain();
    AntColony& colony = make_colony();

    Terrain& make_terrain() {
        SceneObject& o = scene.create("Terrain");
        Terrain& t = o.add<Terrain>();
        // 100 x 100 units of flat ground at height 5, from the world origin.
        t.data = std::make_shared<TerrainData>(11, 100.0f, std::vector<float>(121, 5.0f));
        return t;
    }
    AntColony& make_colony() {
        SceneObject& o = scene.create("Colony");
        AntColony& c = o.add<AntColony>();
        SceneObject& entrance = scene.create("Nest Entrance");
        entrance.transform().set_position({50.0f, 5.0f, 50.0f});
        c.nest_entrance = &entrance;
        c.nest = &entrance;
        c.nest_entrance_pos = entrance.transform().position();
        c.terrain_area_x = {0.0f, 100.0f};
        c.terrain_area_z = {0.0f, 100.0f};
        return c;
    }

    // An ant standing at `at`, set up after the next frame; with `updating` its state machine runs.
    Ant_Brain& make_ant(const Vec3& at, std::int32_t caste = CASTE_SCOUT, bool updating = true) {
        SceneObject& body = scene.create("Ant");
        body.set_layer(10);
        body.transform().set_position(at);
        body.add<Animator>();
        body.add<Animator_Object>();
        body.add<CapsuleCollider>();
        body.add<Ant_Behaviour>();
        Ant_Brain& a = body.add<Ant_Brain>();
        a.colony = &colony;
        a.terrain = &terrain;
        a.caste = caste;
        a.is_updating = updating;
        return a;
    }
};

}  // namespace fm::test
