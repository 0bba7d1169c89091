// The player's ant in the real game scene, driven as a player drives it: by the joystick and the
// canvas's buttons.

#include <gtest/gtest.h>

#include <cmath>

#include "camera/camera_manager.hpp"
#include "content/placement.hpp"
#include "engine/camera.hpp"
#include "engine/input.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/terrain.hpp"
#include "engine/ui/ui_actions.hpp"
#include "player/player_brain.hpp"
#include "player/player_movement.hpp"
#include "player/player_rays.hpp"
#include "scenario/game_fixture.hpp"
#include "agents/insect_brain.hpp"
#include "content/insects/insect_content.hpp"
#include "world/food_source_generator.hpp"
#include "world/spawner.hpp"

namespace fm::test {
namespace {

// A player's thumb on the joystick: full forward, turning towards a target; at rest without one.
struct Steering : InputSource {
    // Null until start() has found the player; poll() keeps the stick at rest until then.
    const Player_Brain* player = nullptr;
    std::optional<Vec3> target;
    // Steers by the signed angle between the ant's heading and the target, ignoring the target's
    // height. The turn grows with the angle and is full from 20 on, while forward drops to 0.3
    // from 60 on, so the ant swings round before it runs. An angle of 10 gives turn 0.5 and
    // forward 1; an angle of 90 gives turn 1 and forward 0.3.
    void poll(InputState& state, double) override {
        if (!player || !target) {
            state.set_joystick(Vec2{0.0f});
            return;
        }
        const Transform& t = player->transform();
        const Vec3 to = *target - t.position();
        const float off = signed_angle(t.forward(), Vec3{to.x, 0.0f, to.z}, t.up());
        state.set_joystick({std::clamp(off / 20.0f, -1.0f, 1.0f), std::abs(off) < 60.0f ? 1.0f : 0.3f});
    }
};

// Holds the steering source and the player it steers. Tests set thumb.target to walk and reset it
// to stand still.
struct PlayerGame : GameFixture {
    Steering thumb;
    Player_Brain* player = nullptr;

    // The game is loaded before the player can be looked up, and the thumb learns of the player
    // last, so it rests until the setup is complete.
    void start(bool sandbox = false) {
        start_game(0, 1, sandbox);
        engine.input().set_source(&thumb);
        const SceneObject* o = scene.find("player");
        ASSERT_NE(o, nullptr);
        player = o->get<Player_Brain>();
        ASSERT_NE(player, nullptr);
        thumb.player = player;
    }
    // The thumb goes before the base fixture does, so the engine must not keep pointing at it.
    ~PlayerGame() override { engine.input().set_source(nullptr); }
    Vec3 position() const { return player->transform().position(); }
    Camera_Manager& cameras() const { return *player->camera_manager; }
    bool press(const char* name) { return ui::press(scene, name); }
    // Far from the colony, whose ants would drive the spider off, with a spider at its side.
    void meet_a_spider() {
        const Terrain* terrain = Terrain::find(scene);
        Vec3 away{700.0f, 0.0f, 400.0f};
        // Just above the sampled ground, so that the ant does not start inside the terrain.
        away.y = terrain->sample_height(away) + 0.1f;
        player->transform().set_position(away);
        // Lets the ant settle first, as the spider is placed relative to where it then stands.
        seconds(0.5);
        ASSERT_NE(content::place_template(scene, "Spider", position() + Vec3{2.0f, 0.0f, 3.0f}), nullptr);
    }
};

TEST_F(PlayerGame, StartsAsAWorkerBesideTheEntranceSeenThroughCameraOne) {
    start();
    EXPECT_EQ(player->current_chracter, Player_Brain::worker);
    EXPECT_LT(glm::distance(position(), colony->nest_entrance->transform().position()), 25.0f);
    EXPECT_EQ(cameras().current_index(), 0);
    EXPECT_EQ(Camera::main(scene), cameras().get_current_camer()) << "the window draws through camera 1";
    EXPECT_EQ(colony->player.get(), player);
}

TEST_F(PlayerGame, WalksByJoystickToTheFirstFruitSource) {
    start();
    const FoodSourceGenerator* food = scene.find_component<FoodSourceGenerator>();
    ASSERT_TRUE(food && !food->food_sources.empty() && food->food_sources[0]);
    const SceneObject& fruit = *food->food_sources[0];
    thumb.target = fruit.transform().position();
    // Gives the walk up to 120 seconds of game time (240 steps of 0.5) and ends as soon as the
    // fruit is focused.
    for (int i = 0; i < 240 && player->focused_object.get() != &fruit; ++i) seconds(0.5);
    thumb.target.reset();
    EXPECT_EQ(player->focused_object.get(), &fruit) << "the fruit is in focus for the mandibles";
    EXPECT_TRUE(player->mandibles_armed());
    // Measured from the mandibles, not from the ant's origin.
    EXPECT_LT(glm::distance(player->mandibula_trans->transform().position(), fruit.transform().position()),
              player->minimal_eat_distance);
}

TEST_F(PlayerGame, MaleTakesOffFliesAndLands) {
    start();
    ASSERT_TRUE(press("Character Button"));
    ASSERT_TRUE(press("Character Male"));
    ASSERT_EQ(player->current_chracter, Player_Brain::male);
    seconds(0.5);
    const Vec3 ground = position();
    ASSERT_TRUE(press("Fly Button"));
    seconds(0.5);
    EXPECT_GT(position().y - ground.y, 10.0f) << "took off";
    // Only the direction matters here: the steering ignores height, so a target at ground level
    // does not pull the ant down.
    thumb.target = ground + Vec3{0.0f, 0.0f, 200.0f};
    seconds(3.0);
    thumb.target.reset();
    // Horizontal distance only, so that the climb does not count as flying forward.
    EXPECT_GT(glm::distance(Vec2{position().x, position().z}, Vec2{ground.x, ground.z}), 10.0f) << "flew";
    for (int i = 0; i < 10; ++i) {
        // The result is left unchecked, so a press that has no effect does not fail the test; the
        // landing is asserted below.
        press("Fly Down Button");
        seconds(0.5);
    }
    seconds(20.0);
    EXPECT_TRUE(player->mover->controller->is_grounded()) << "landed";
    const Terrain* terrain = Terrain::find(scene);
    EXPECT_NEAR(position().y, terrain->sample_height(position()), 1.0f);
}

TEST_F(PlayerGame, AttackedPlayerDiesAndRespawnsAtTheStart) {
    start();
    // Copied before the player is moved away, to compare with the place of the respawn.
    const Vec3 start_point = player->start_trafo;
    meet_a_spider();
    for (int i = 0; i < 120 && !player->is_dead(); ++i) seconds(0.5);
    ASSERT_TRUE(player->is_dead()) << "health " << player->health_level;
    EXPECT_TRUE(player->mover->is_stop);
    ASSERT_TRUE(press("Respawn Button"));
    seconds(2.1);
    EXPECT_FALSE(player->is_dead());
    // Whole again; the health step has taken its seconds' worth of energy since.
    EXPECT_NEAR(player->enegy_level, 1.0f, 0.01f);
    EXPECT_GT(player->health_level, 0.9f);
    EXPECT_LT(glm::distance(position(), start_point), 1.0f);
    EXPECT_TRUE(player->mover->enabled());
}

TEST_F(PlayerGame, SandboxPlayerNeverDies) {
    start(true);
    meet_a_spider();
    float lowest = 1.0f;
    // The same 60 seconds that the attacked player is given to die in the test above.
    for (int i = 0; i < 120; ++i) {
        seconds(0.5);
        // Keeps the lowest sampled health, because the level may have recovered by the end.
        lowest = std::min(lowest, player->health_level);
        ASSERT_FALSE(player->is_dead());
    }
    EXPECT_LT(lowest, 0.9f) << "the spider did bite";
}

TEST_F(PlayerGame, SpawnerWakesWhenThePlayerWalksIn) {
    start();
    const content::SpawnerSite& site = content::spawner_sites()[2];
    const Vec3 centre{site.x, 0.0f, site.z};
    const Spawner* spawner = nullptr;
    // Spawners are matched to the site by position, within 1 unit on the ground plane, so the
    // order of the colony's list does not matter.
    for (const Ref<Spawner>& r : colony->spawner)
        if (r && glm::distance(Vec2{r->transform().position().x, r->transform().position().z}, Vec2{site.x, site.z}) < 1.0f)
            spawner = r.get();
    ASSERT_NE(spawner, nullptr);
    auto insects = [&] {
        int n = 0;
        // Templates are insects in the scene too, but must not be counted as living ones.
        for (const Insect_Brain* i : scene.find_components<Insect_Brain>()) n += i->is_template ? 0 : 1;
        return n;
    };
    const int before = insects();
    const Terrain* terrain = Terrain::find(scene);
    // Starts 15 units beyond the site's radius: with a radius of 30, that is 45 from the centre.
    Vec3 outside = centre + Vec3{0.0f, 0.0f, -(site.radius + 15.0f)};
    outside.y = terrain->sample_height(outside) + 0.1f;
    player->transform().set_position(outside);
    seconds(1.0);
    EXPECT_FALSE(spawner->was_created) << "not before the player is there";
    thumb.target = centre;
    // Stops within a quarter second of the spawner waking, so the insects are counted right after
    // they appear.
    for (int i = 0; i < 40 && !spawner->was_created; ++i) seconds(0.25);
    EXPECT_TRUE(spawner->was_created);
    EXPECT_EQ(insects(), before + site.n);
}

TEST_F(PlayerGame, WalksDownTheEntranceIntoTheNest) {
    start();
    const Vec3 mouth = colony->nest_entrance->transform().position();
    const Vec3 home = colony->nest->transform().position();
    // The route goes by way of the mouth: first a point 6 in front of it, then one 8 past it on
    // the other side, and only then the nest.
    for (const Vec3& waypoint : {mouth + Vec3{0.0f, 0.0f, 6.0f}, mouth + Vec3{0.0f, 0.0f, -8.0f}, home}) {
        thumb.target = waypoint;
        // Each leg has at most 30 seconds and counts as done within 3 units on the ground plane.
        for (int i = 0; i < 120 && glm::distance(Vec2{position().x, position().z}, Vec2{waypoint.x, waypoint.z}) > 3.0f; ++i)
            seconds(0.25);
    }
    thumb.target.reset();
    // This distance includes height, so an ant standing on the surface above the nest would fail.
    EXPECT_LT(glm::distance(position(), home), 4.0f) << "at " << position().x << " " << position().y << " " << position().z;
    seconds(1.0);
    EXPECT_EQ(scene.settings.sky_material, "underground");
}

TEST_F(PlayerGame, UndergroundTheCameraIsNeverInsideTheEarth) {
    start();
    PhysicsWorld& physics = PhysicsWorld::of(scene);
    // The home chamber, then the entrance tunnel, narrower than the cameras' reach.
    const Vec3 home = colony->nest->transform().position();
    const Vec3 tunnel = colony->nest_entrance->transform().position() + Vec3{0.0f, 0.0f, -12.0f};
    for (const Vec3& at : {home, tunnel}) {
        SCOPED_TRACE(at.z);
        player->transform().set_position(at + Vec3{0.0f, 0.5f, 0.0f});
        seconds(0.5);
        ASSERT_LT(position().z, 18.0f);
        // Turning on the spot and walking a little, through each camera of the cycle.
        const std::vector<int> cycle{1, 1, 0};
        for (int round = 0; round < 3; ++round) {
            // Fixed for the whole round, mostly to the right, so the ant turns first and then
            // walks towards it.
            thumb.target = position() + player->transform().right() * 6.0f + player->transform().forward() * 2.0f;
            for (int f = 0; f < 180; ++f) {
                frames(1);
                const Camera* cam = cameras().get_current_camer();
                ASSERT_NE(cam, nullptr);
                // The ray starts above the body along the ant's own up direction, which also suits
                // an ant that is tilted.
                const Vec3 eye = player->transform().position() + player->transform().up() * 1.2f;
                const Vec3 line = cam->transform().position() - eye;
                RaycastHit hit;
                // Anything hit between the eye and the camera means that the camera is behind it.
                // Ants are masked out, since a nest mate in between is no wall, and a camera
                // almost at the eye is skipped because so short a line has no usable direction.
                if (glm::length(line) > 1e-4f &&
                    player_ray(physics, player->object(), eye, normalized(line), glm::length(line),
                               layers::default_raycast & ~layers::bit(layers::ants), hit))
                    ADD_FAILURE() << "camera " << cameras().current_index() << " behind " << hit.object->name() << " at frame " << f;
            }
            press("Camera Button");
            EXPECT_EQ(cameras().current_index(), cycle[static_cast<std::size_t>(round)]) << "no third camera underground";
        }
        thumb.target.reset();
    }
}

}  // namespace
}  // namespace fm::test
