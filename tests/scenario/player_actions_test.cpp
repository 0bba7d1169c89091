// The player's actions in the real game scene, played as a player plays: the joystick walks the
// ant, the canvas's buttons act, the pheromone panel's choices choose.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>

#include "agents/ant_brain.hpp"
#include "agents/larva_brain.hpp"
#include "content/placement.hpp"
#include "engine/input.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_actions.hpp"
#include "player/player_brain.hpp"
#include "player/player_movement.hpp"
#include "scenario/game_fixture.hpp"
#include "world/food_source_generator.hpp"
#include "world/grabable_object.hpp"
#include "world/pheromon.hpp"

namespace fm::test {
namespace {

// A player's thumb on the joystick, walking the ant along the way the navigation mesh knows to a
// target (into the nest, say), and resting once it is there.
struct PathSteering : InputSource {
    const Player_Brain* player = nullptr;
    const NavMeshWorld* nav = nullptr;
    std::optional<Vec3> target;
    float arrive = 1.5f;
    NavPath path;
    double planned_at = -1.0;

    void go(const Vec3& to, float within) {
        target = to;
        arrive = within;
        planned_at = -1.0;
    }
    bool there() const {
        if (!player || !target) return true;
        const Vec3 d = *target - player->transform().position();
        return glm::length(Vec2{d.x, d.z}) <= arrive;
    }
    void poll(InputState& state, double time) override {
        state.set_joystick(Vec2{0.0f});
        if (!player || !target || there()) return;
        const Transform& t = player->transform();
        if (planned_at < 0.0 || time - planned_at > 0.5) {
            path = nav->calculate_path(t.position(), *target);
            planned_at = time;
        }
        Vec3 next = *target;
        for (const Vec3& corner : path.corners)
            if (glm::length(Vec2{corner.x - t.position().x, corner.z - t.position().z}) > 1.2f) {
                next = corner;
                break;
            }
        const Vec3 to = next - t.position();
        const float off = signed_angle(t.forward(), Vec3{to.x, 0.0f, to.z}, t.up());
        state.set_joystick({std::clamp(off / 20.0f, -1.0f, 1.0f), std::abs(off) < 60.0f ? 1.0f : 0.3f});
    }
};

struct PlayerActionsGame : GameFixture {
    PathSteering thumb;
    Player_Brain* player = nullptr;

    void start() {
        start_game(0);
        const SceneObject* o = scene.find("player");
        ASSERT_NE(o, nullptr);
        player = o->get<Player_Brain>();
        ASSERT_NE(player, nullptr);
        thumb.player = player;
        thumb.nav = scene.system<NavMeshWorld>();
        engine.input().set_source(&thumb);
    }
    ~PlayerActionsGame() override { engine.input().set_source(nullptr); }
    bool press(const char* name) { return ui::press(scene, name); }
    Vec3 position() const { return player->transform().position(); }
    // Walks there by joystick; false when the ant did not get there in time.
    bool walk_to(const Vec3& at, float within, double most_seconds = 90.0) {
        thumb.go(at, within);
        for (double t = 0.0; t < most_seconds && !thumb.there(); t += 0.25) seconds(0.25);
        const bool arrived = thumb.there();
        thumb.target.reset();
        seconds(0.3);  // comes to rest
        return arrived;
    }
    // The first of `from` + each offset that lies 30 units or more from every fruit source.
    Vec3 clear_of_fruit(const Vec3& from, std::initializer_list<Vec3> offsets) {
        const FoodSourceGenerator* food = scene.find_component<FoodSourceGenerator>();
        for (const Vec3& offset : offsets) {
            const Vec3 at = from + offset;
            bool clear = true;
            if (food)
                for (const Ref<SceneObject>& source : food->food_sources)
                    if (source && glm::distance(Vec2{source->transform().position().x, source->transform().position().z},
                                                Vec2{at.x, at.z}) < 30.0f)
                        clear = false;
            if (clear) return at;
        }
        ADD_FAILURE() << "no spot clear of the fruit";
        return from + *offsets.begin();
    }
    // Walks to the first fruit source until the mandibles have it in focus, and bites a piece off.
    void bite_the_first_fruit() {
        const FoodSourceGenerator* food = scene.find_component<FoodSourceGenerator>();
        ASSERT_TRUE(food && !food->food_sources.empty() && food->food_sources[0]);
        const SceneObject& fruit = *food->food_sources[0];
        thumb.go(fruit.transform().position(), 0.5f);
        for (int i = 0; i < 240 && player->focused_object.get() != &fruit; ++i) seconds(0.25);
        thumb.target.reset();
        seconds(0.3);
        ASSERT_EQ(player->focused_object.get(), &fruit) << "the mandibles meet the fruit";
        ASSERT_TRUE(press("Mandible Button"));
        seconds(4.2);
        const SceneObject* piece = player->current_object_in_mandibuala.get();
        ASSERT_NE(piece, nullptr) << "a piece bitten off";
        EXPECT_EQ(piece->get<Grabable_Object>()->piece_name, "Apple piece");
    }
    ui::Dropdown& menu(const char* name) { return *scene.find(name, true)->get<ui::Dropdown>(); }
};

TEST_F(PlayerActionsGame, WalksToTheFirstFruitBitesAPieceAndEatsIt) {
    start();
    bite_the_first_fruit();
    const SceneObject* card = scene.find("Object Text");
    ASSERT_NE(card, nullptr);
    const Grabable_Object* piece = player->current_object_in_mandibuala->get<Grabable_Object>();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(card->get<ui::Text>()->text.rfind(piece->piece_name, 0), 0u) << "the object panel names the piece";
    player->enegy_level = 0.3f;  // hungry
    ASSERT_TRUE(press("Consume Button"));
    seconds(3.1);
    EXPECT_NEAR(player->enegy_level, 0.8f, 0.01f) << "a bite gives half the ant's energy";
    EXPECT_FLOAT_EQ(player->health_level, 1.0f);
}

TEST_F(PlayerActionsGame, CarriesAPieceIntoTheNestAndFeedsALarva) {
    start();
    const Vec3 chamber = colony->larva_chamber->transform().position();
    SceneObject* larva_object = content::place_template(scene, "Larva", chamber);
    ASSERT_NE(larva_object, nullptr);
    const Ref<SceneObject> larva = larva_object;
    bite_the_first_fruit();
    ASSERT_TRUE(larva);
    // Down the entrance and through the nest to the larva, as close as its body lets the ant come.
    ASSERT_TRUE(walk_to(larva->transform().position(), 1.6f, 120.0)) << "stuck at " << position().x << " " << position().z;
    for (int i = 0; i < 20 && player->feed_object.get() != larva.get(); ++i) {
        thumb.go(larva->transform().position(), 0.3f);
        seconds(0.25);
    }
    thumb.target.reset();
    seconds(0.3);
    ASSERT_EQ(player->feed_object.get(), larva.get()) << "the larva within feeding reach";
    ASSERT_NE(player->current_object_in_mandibuala.get(), nullptr) << "still carrying the piece";
    const float before = larva->get<Larva_Brain>()->food;
    ASSERT_TRUE(press("Consume Button"));
    seconds(3.1);
    // A growth step meanwhile may have taken its 0.3.
    EXPECT_GE(larva->get<Larva_Brain>()->food, before + 0.7f - 1e-4f);
}

TEST_F(PlayerActionsGame, AsQueenTheAntLaysAnEggThatBecomesALarva) {
    start();
    ASSERT_TRUE(press("Character Button"));
    ASSERT_TRUE(press("Character Queen"));
    ASSERT_TRUE(press("Egg Button"));
    seconds(3.1);
    Ref<SceneObject> egg;
    for (SceneObject* e : scene.find_all_with_tag("egg"))
        if (glm::distance(e->transform().position(), position()) < 4.0f) egg = e;
    ASSERT_TRUE(egg) << "an egg beside the queen";
    Vec3 last = egg->transform().position();
    for (int i = 0; i < 190 && egg; ++i) {
        last = egg->transform().position();
        seconds(1.0);
    }
    ASSERT_FALSE(egg) << "hatched within 180 s";
    const Larva_Brain* hatched = nullptr;
    for (const Ref<SceneObject>& r : colony->larva)
        if (r && glm::distance(r->transform().position(), last) < 3.0f) hatched = r->get<Larva_Brain>();
    ASSERT_NE(hatched, nullptr) << "a larva where the egg lay, listed by the colony";
    EXPECT_FALSE(hatched->is_template);
}

TEST_F(PlayerActionsGame, AScoutFollowsTheGuidePheromonesToARecordedWaypoint) {
    start();
    const Vec3 waypoint = position() + Vec3{12.0f, 0.0f, 30.0f};
    ASSERT_TRUE(walk_to(waypoint, 1.0f));
    ASSERT_TRUE(press("Waypoints Button"));
    ASSERT_TRUE(press("Record Waypoint Button"));
    const Vec3 recorded = position();
    ASSERT_TRUE(ui::choose(menu("Pheromone Waypoint"), 1));
    ASSERT_TRUE(ui::choose(menu("Pheromone Life Time"), 3));  // 1000 s
    ASSERT_TRUE(press("Pheromone Close Button"));
    // A line of guides on the surface, away from the colony's traffic and from every fruit source
    // (a scout that touches fruit eats there instead, whatever it smells).
    const Vec3 line = clear_of_fruit(recorded, {{-20.0f, 0.0f, 20.0f}, {20.0f, 0.0f, 20.0f}, {-20.0f, 0.0f, 40.0f},
                                                {20.0f, 0.0f, 40.0f}, {35.0f, 0.0f, -15.0f}, {45.0f, 0.0f, 0.0f}});
    for (float dx : {-3.0f, 0.0f, 3.0f}) {
        ASSERT_TRUE(walk_to(line + Vec3{dx, 0.0f, 0.0f}, 0.8f));
        ASSERT_TRUE(press("Pheromone Button"));
        seconds(0.5);
    }
    ASSERT_EQ(colony->playerpheromn.size(), 3u);
    const Pheromon* guide = colony->playerpheromn[1].get();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(walk_to(line + Vec3{0.0f, 0.0f, -10.0f}, 1.0f)) << "out of the way";
    // A scout comes by where the middle guide lies.
    const SceneObject* scout = content::place_template(scene, "Ant", guide->transform().position() + Vec3{0.0f, 0.0f, 0.5f});
    ASSERT_NE(scout, nullptr);
    Ant_Brain* follower = scout->get<Ant_Brain>();
    ASSERT_NE(follower, nullptr);
    ASSERT_EQ(follower->caste, CASTE_SCOUT);
    for (int i = 0; i < 8 && !follower->follow_pheromon; ++i) seconds(0.25);
    ASSERT_TRUE(follower->follow_pheromon) << "it sensed the guide";
    ASSERT_FALSE(follower->destiantion_list.empty());
    EXPECT_LT(glm::distance(follower->destiantion_list.front(), recorded), 0.5f) << "and walks to the waypoint";
    // It sets off towards it. (Whether it arrives depends on what it meets on the way: food it
    // touches wins over the pheromone it follows, and the entrance has pieces and bodies about.)
    const Ref<Ant_Brain> watched(follower);
    auto apart = [&] {
        const Vec3 d = watched->transform().position() - recorded;
        return glm::length(Vec2{d.x, d.z});
    };
    const float at_start = apart();
    seconds(5.0);
    ASSERT_TRUE(watched);
    EXPECT_LT(apart(), at_start - 4.0f) << "it walks towards the waypoint";
}

TEST_F(PlayerActionsGame, BuildsAWallFromDirtAndBreaksItAgain) {
    start();
    const Vec3 ahead = position() + player->transform().forward() * 6.0f;
    SceneObject* dirt = content::place_template(scene, "Dirt Piece", ahead + Vec3{0.0f, 0.5f, 0.0f});
    ASSERT_NE(dirt, nullptr);
    seconds(1.0);  // it settles on the ground
    thumb.go(dirt->transform().position(), 0.3f);
    for (int i = 0; i < 40 && player->focused_object.get() != dirt; ++i) seconds(0.25);
    thumb.target.reset();
    seconds(0.3);
    ASSERT_EQ(player->focused_object.get(), dirt) << "the mandibles meet the dirt";
    ASSERT_TRUE(press("Mandible Button"));
    seconds(0.6);
    ASSERT_EQ(player->current_object_in_mandibuala.get(), dirt);
    seconds(0.2);
    EXPECT_EQ(player->txt_btn_feed->text, "Build Wall");
    ASSERT_TRUE(press("Consume Button"));
    seconds(3.1);
    ASSERT_EQ(colony->nest_wall.size(), 1u);
    const Ref<SceneObject> wall = colony->nest_wall[0];
    ASSERT_TRUE(wall);
    EXPECT_EQ(player->current_object_in_mandibuala.get(), nullptr);
    seconds(1.0);  // the navigation mesh takes the wall in
    for (int i = 0; i < 8 && player->focused_object != wall; ++i) seconds(0.25);
    ASSERT_EQ(player->focused_object, wall) << "the mandibles meet the wall they built";
    ASSERT_TRUE(press("Mandible Button"));
    seconds(4.2);
    EXPECT_FALSE(wall);
    EXPECT_TRUE(colony->nest_wall.empty());
    ASSERT_NE(player->current_object_in_mandibuala.get(), nullptr);
    EXPECT_EQ(player->current_object_in_mandibuala->get<Grabable_Object>()->piece_name, "Dirt");
    seconds(2.0);
}

}  // namespace
}  // namespace fm::test
