// The player's pheromones and waypoints, through the pheromone button and the pheromone panel.

#include <gtest/gtest.h>

#include "agents/insect_brain.hpp"
#include "engine/camera.hpp"
#include "engine/layers.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/ui_actions.hpp"
#include "player/player_fixture.hpp"
#include "world/pheromon.hpp"
#include "world/pheromon_panel.hpp"

namespace fm::test {
namespace {

struct PlayerPheromones : PlayerWorld, ::testing::Test {
    Player_Brain& p = make_player();

    bool press(const char* name) { return ui::press(scene, name); }
    // Finds the dropdown even while its panel is closed. The result is not checked for null, so
    // the name has to exist.
    ui::Dropdown& menu(const char* name) { return *scene.find(name, true)->get<ui::Dropdown>(); }
    void walk_to(const Vec3& at) {
        p.transform().set_position(at);
        frames(1);
    }
    // Presses the pheromone button and returns what it laid 0.4 s later.
    Pheromon* lay() {
        // The pheromones present before the press are remembered, and the new one is found as the
        // pointer not among them. The count is compared again after 0.3 s, so no older pheromone
        // may run out in that time.
        const std::vector<Pheromon*> before = scene.find_components<Pheromon>();
        EXPECT_TRUE(press("Pheromone Button"));
        seconds(0.3);
        EXPECT_EQ(scene.find_components<Pheromon>().size(), before.size()) << "not yet";
        seconds(0.15);
        for (Pheromon* ph : scene.find_components<Pheromon>())
            if (std::find(before.begin(), before.end(), ph) == before.end()) return ph;
        // Null when nothing was laid, so callers have to check before using the result.
        return nullptr;
    }
};

TEST_F(PlayerPheromones, WithoutAWaypointAPheromonePointsTheWayTheAntFacedAndLivesItsChosenTime) {
    // Taken before the press: the direction belongs to the moment of pressing, not to the later
    // moment when the pheromone appears.
    const Vec3 facing = p.transform().forward();
    ASSERT_TRUE(press("Pheromone Button"));
    p.transform().set_rotation(angle_axis(90.0f, axis::up));  // turning meanwhile changes nothing
    seconds(0.45);
    ASSERT_EQ(colony.playerpheromn.size(), 1u);
    const Pheromon* first = colony.playerpheromn[0].get();
    ASSERT_NE(first, nullptr);
    EXPECT_LT(glm::distance(first->getPointerDirection(), facing), 1e-5f);
    EXPECT_EQ(first->targetObject.get(), nullptr);
    // The tolerance leaves room for the short time between the laying and this check.
    EXPECT_NEAR(first->life_time, 60.0f, 0.1f) << "the default";
    EXPECT_EQ(first->get_order_info(), "");
    EXPECT_LT(glm::distance(first->transform().position(), p.transform().position()), 1e-4f);
    EXPECT_TRUE(p.camera_manager->show_pheromons) << "laying one shows the pheromones";

    ASSERT_TRUE(press("Waypoints Button"));
    ASSERT_TRUE(ui::choose(menu("Pheromone Life Time"), 0));
    EXPECT_FLOAT_EQ(p.pheromon_life_time, 30.0f);
    // A Ref turns false once its object is destroyed, so it can be asked after the pheromone has
    // gone, where a raw pointer would dangle.
    const Ref<Pheromon> brief = lay();
    ASSERT_TRUE(brief);
    // lay() returns about 0.05 s after the laying, so the ages tested are roughly 29.55 s and
    // 30.55 s, on either side of the 30 s.
    seconds(29.5);
    EXPECT_TRUE(brief);
    seconds(1.0);
    EXPECT_FALSE(brief) << "gone after its 30 s";
}

TEST_F(PlayerPheromones, RecordedWaypointsAreListedAndTheChosenOneIsWhereEveryGuideLeads) {
    // Also shows that a button inside a closed panel cannot be pressed, which is why the panel is
    // opened next.
    ASSERT_FALSE(press("Record Waypoint Button")) << "the panel is closed";
    ASSERT_TRUE(press("Waypoints Button"));
    const Vec3 first{20.0f, 5.0f, 20.0f}, second{70.0f, 5.0f, 40.0f};
    walk_to(first);
    ASSERT_TRUE(press("Record Waypoint Button"));
    walk_to(second);
    ASSERT_TRUE(press("Record Waypoint Button"));
    const ui::Dropdown& waypoints = menu("Pheromone Waypoint");
    // Entry 0 stands for no waypoint, so the index chosen equals the number in the name: 2 is
    // Waypoint_2, recorded at the second place.
    EXPECT_EQ(waypoints.options(), (std::vector<std::string>{"No Waypoint", "Waypoint_1", "Waypoint_2"}));
    int markers = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& o : scene.objects()) markers += o->name() == "Waypoint Marker(Clone)";
    EXPECT_EQ(markers, 2) << "a marker at each";

    ASSERT_TRUE(ui::choose(menu("Pheromone Waypoint"), 2));
    EXPECT_EQ(p.current_destination_index, 2);
    press("Waypoints Button");  // closed and opened again: the choice stays
    press("Waypoints Button");
    EXPECT_EQ(menu("Pheromone Waypoint").value(), 2);
    // Two laying places far apart show that the guide's own position follows the ant while its
    // target stays at the waypoint.
    for (const Vec3& at : {Vec3{40.0f, 5.0f, 60.0f}, Vec3{10.0f, 5.0f, 80.0f}}) {
        walk_to(at);
        const Pheromon* guide = lay();
        ASSERT_NE(guide, nullptr);
        ASSERT_NE(guide->targetObject.get(), nullptr);
        EXPECT_LT(glm::distance(guide->get_pointer_pos(), second), 1e-4f);
        EXPECT_LT(glm::distance(guide->transform().position(), at), 1e-4f);
    }
    EXPECT_EQ(colony.playerpheromn.size(), 2u);
}

// Both insects take the focus, but only the hostile one redirects the guide. The friendly one
// leaves an ordinary pheromone that goes into the colony's list.
TEST_F(PlayerPheromones, WithAHostileInsectInFocusTheGuideLeadsToItBrieflyAndIsNotTheColonys) {
    struct Case {
        const char* what;
        bool friendly;
        bool to_the_insect;
    } cases[] = {{"hostile", false, true}, {"friendly", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts every case with an empty list, so that empty() afterwards tells whether this one
        // pheromone was added.
        colony.playerpheromn.clear();
        SceneObject& beetle = scene.create("Beetle");
        beetle.transform().set_position(p.mandibula_trans->transform().position() + p.transform().forward());
        beetle.add<SphereCollider>().set_radius(0.3f);
        Insect_Brain& insect = beetle.add<Insect_Brain>();
        insect.is_template = true;
        insect.is_friendly = c.friendly;
        frames(1);
        p.contact(*beetle.get<Collider>());
        ASSERT_EQ(p.focused_object.get(), &beetle);
        const Pheromon* laid = lay();
        ASSERT_NE(laid, nullptr);
        EXPECT_EQ(laid->targetObject.get() == &beetle, c.to_the_insect);
        EXPECT_EQ(colony.playerpheromn.empty(), c.to_the_insect);
        if (c.to_the_insect) {
            // Half the default of 60 s, although no life time was chosen in the panel.
            EXPECT_NEAR(laid->life_time, 30.0f, 0.1f);
        }
        scene.destroy(beetle);
        // Lets the focus and the armed mandibles go, or the next beetle would not be accepted.
        frames(2);
    }
}

TEST_F(PlayerPheromones, ThePanelOpensAndClosesAndTheShowButtonTellsWhatTheNestViewDraws) {
    SceneObject& panel = *p.pheromon_panel;
    ui::Button& show_button = scene.create("Show Pheromones").add<ui::Button>();
    // The button is made by the test and handed to the player, which colours it when the panel
    // opens.
    p.phero_btn_show = &show_button;
    Camera& nest = *p.camera_manager->camera_nest->get<Camera>();
    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn);
        // Either all layers or none, so the pheromones' layer is surely in or out of what the nest
        // camera draws.
        nest.culling_mask = drawn ? layers::all : 0u;
        ASSERT_TRUE(press("Waypoints Button"));
        EXPECT_TRUE(panel.active_self());
        // The drawn case comes first, so the second round also proves that a green button loses
        // its colour again.
        EXPECT_EQ(show_button.color == Color::green(), drawn);
        ASSERT_TRUE(press("Waypoints Button"));
        EXPECT_FALSE(panel.active_self());
    }
}

}  // namespace
}  // namespace fm::test
