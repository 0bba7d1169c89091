// The commander on the real game scene, driven as a player drives it: the canvas's buttons by
// name and the joystick. A group gathered at the entrance follows the player, guards the
// entrance, feeds the queen and carries a larva to the larva chamber.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "agents/ant_brain.hpp"
#include "command/ant_commander.hpp"
#include "content/placement.hpp"
#include "engine/input.hpp"
#include "engine/ui/ui_actions.hpp"
#include "player/player_brain.hpp"
#include "scenario/game_fixture.hpp"
#include "scenario/steering.hpp"
#include "world/grabable_object.hpp"

namespace fm::test {
namespace {

struct CommanderGame : GameFixture {
    Steering thumb;
    Player_Brain* player = nullptr;
    AntCommander* commander = nullptr;

    void start() {
        start_game(0);
        engine.input().set_source(&thumb);
        player = scene.find("player")->get<Player_Brain>();
        commander = scene.find_component<AntCommander>(true);
        ASSERT_NE(commander, nullptr);
        thumb.player = player;
    }
    ~CommanderGame() override { engine.input().set_source(nullptr); }
    bool press(const char* name) { return ui::press(scene, name); }
    Vec3 position() const { return player->transform().position(); }
    std::vector<Ant_Brain*> group() const {
        std::vector<Ant_Brain*> out;
        for (const Ref<Ant_Brain>& r : commander->commandedAnts)
            if (r) out.push_back(r.get());
        return out;
    }
    // Opens the panel where the player stands, gathering the ants around it, and the order menu.
    void gather() {
        ASSERT_TRUE(press("Commander Button"));
        ASSERT_GT(commander->group_size(), 0) << "nobody around " << position().x << " " << position().y << " " << position().z;
        ASSERT_TRUE(press("Commander Group Button"));
    }
};

TEST_F(CommanderGame, AGroupFollowsThePlayerOutAndThenGuardsTheEntrance) {
    start();
    gather();
    const std::vector<Ant_Brain*> ants = group();
    ASSERT_GE(ants.size(), 4u) << "the colony stands at the entrance";
    ASSERT_TRUE(press("Order Follow"));
    for (const Ant_Brain* a : ants) EXPECT_TRUE(a->is_following_player);

    // Out onto the terrain, away from the nest, and a rest there.
    const Vec3 from = position();
    thumb.target = from + Vec3{0.0f, 0.0f, 60.0f};
    seconds(6.0);
    thumb.target.reset();
    seconds(4.0);
    ASSERT_GT(glm::distance(position(), from), 25.0f) << "the player walked";
    int close = 0;
    for (const Ant_Brain* a : ants) close += glm::distance(a->transform().position(), position()) < 10.0f;
    EXPECT_GE(close * 4, static_cast<int>(ants.size()) * 3) << "most of the group came along";

    ASSERT_TRUE(press("Commander Group Button"));
    ASSERT_TRUE(press("Order Guard Entrance"));
    EXPECT_EQ(commander->group_size(), 0) << "guards leave the group";
    seconds(20.0);
    const Vec3 entrance = colony->nest_entrance_pos;
    int guarding = 0;
    for (const Ant_Brain* a : ants) {
        EXPECT_FALSE(a->is_following_player);
        guarding += a->state == ST_PATROL && glm::distance(a->transform().position(), entrance) < 16.0f;
    }
    EXPECT_GE(guarding * 4, static_cast<int>(ants.size()) * 3) << "most patrol around the entrance";
}

TEST_F(CommanderGame, AFedQueenGainsEnergyAndLaysAgain) {
    start();
    Ant_Brain* queen = colony->ant_queen->get<Ant_Brain>();
    ASSERT_NE(queen, nullptr);
    gather();
    // Laying: the queen's egg-laying state, seen within `s` seconds.
    const auto lays_within = [&](double s) {
        for (double t = 0.0; t < s; t += 0.25) {
            seconds(0.25);
            if (queen->state == ST_LAY_EGG) return true;
        }
        return false;
    };
    // A hungry queen lays nothing, for longer than she takes between eggs when fed.
    queen->enegy_level = 0.0f;
    ASSERT_FALSE(lays_within(30.0)) << "laying has stopped";
    for (int i = 0; i < 2; ++i) {
        SceneObject* piece = content::place_template(scene, "Apple Piece", colony->food_chamber->transform().position());
        ASSERT_NE(piece, nullptr);
        colony->food.push_back(piece);
        colony->apple_list.push_back(piece);
    }
    ASSERT_TRUE(press("Caste Nest Ants")) << "the order menu is still open";
    const int before = commander->group_size();
    ASSERT_TRUE(press("Order Feed Queen"));
    EXPECT_EQ(commander->group_size(), before - 1) << "one ant went";
    EXPECT_GT(queen->enegy_level, 0.9f);
    EXPECT_TRUE(lays_within(40.0)) << "she lays again";
}

TEST_F(CommanderGame, ALarvaIsCarriedToTheLarvaChamber) {
    start();
    const Vec3 chamber = colony->larva_chamber->transform().position();
    SceneObject* larva = content::place_template(scene, "Larva", colony->food_chamber->transform().position());
    ASSERT_NE(larva, nullptr);
    ASSERT_GT(glm::distance(larva->transform().position(), chamber), 8.0f);
    seconds(0.1);
    gather();
    ASSERT_TRUE(press("Caste Nest Ants"));
    Ant_Brain* carrier = commander->current_ant_list().front().get();
    ASSERT_TRUE(press("Order Move Larvae"));
    ASSERT_FALSE(carrier->grab_object_list.empty());
    EXPECT_EQ(carrier->grab_object_list.front().get(), larva);
    for (int i = 0; i < 120 && glm::distance(larva->transform().position(), chamber) > 8.0f; ++i) seconds(0.5);
    EXPECT_LE(glm::distance(larva->transform().position(), chamber), 8.0f);
}

}  // namespace
}  // namespace fm::test
