#pragma once
// A flat little world with the player's ant built the way the game scenes build it: its record,
// movement, controller, bodies, cameras and canvas; a colony; a save manager whose sandbox flag
// the record reads; and a scripted input source for the joystick, keys and clicks.

#include "agents/agent_fixture.hpp"
#include "camera/camera_manager.hpp"
#include "content/player/player_actions_content.hpp"
#include "content/player/player_content.hpp"
#include "content/playable_ants.hpp"
#include "engine/physics/terrain_collider.hpp"
#include "engine/scripted_input.hpp"
#include "engine/ui/canvas.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/loader.hpp"
#include "player/player_brain.hpp"
#include "player/player_movement.hpp"

namespace fm::test {

struct PlayerWorld : AgentWorld {
    ScriptedInput input;
    Data_Manager& data = make_saver();
    Loader& loader = make_loader();
    SceneObject& canvas = make_canvas();
    Player_Brain* player = nullptr;

    PlayerWorld() {
        terrain.object().set_tag("terrain");
        terrain.object().add<TerrainCollider>();
        engine.input().set_source(&input);
    }
    ~PlayerWorld() { engine.input().set_source(nullptr); }

    Data_Manager& make_saver() { return scene.create("Saver").add<Data_Manager>(); }
    Loader& make_loader() {
        Loader& l = scene.create("Loader").add<Loader>();
        l.data = &data;
        // A new game of size 0 has no ants to build here; the loader only carries the flag.
        l.set_enabled(false);
        return l;
    }
    SceneObject& make_canvas() {
        SceneObject& c = scene.create("Player Canvas");
        c.add<ui::Canvas>();
        return c;
    }

    // The player's ant at `at`, set up after one frame.
    Player_Brain& make_player(const Vec3& at = {30.0f, 5.0f, 30.0f}) {
        content::PlayerRefs refs;
        refs.colony = &colony;
        refs.loader = &loader;
        refs.canvas = &canvas;
        player = &content::build_player(scene, content::species_list()[0], refs);
        content::equip_player_actions(*player, {nullptr, &colony});
        player->transform().set_position(at);
        frames(1);
        return *player;
    }
    Player_Movement& mover() { return *player->mover; }
    Camera_Manager& cameras() { return *player->camera_manager; }
    Vec3 position() const { return player->transform().position(); }
};

}  // namespace fm::test
