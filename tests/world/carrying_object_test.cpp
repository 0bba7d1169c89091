/*
 * Follows a dead insect from becoming a load, through being carried by ants, to ending as a food
 * source. Tests turn an insect into a load, attach carriers either through the timed joining call
 * or directly with pin, set current_destination, and read speed, slots and ground after some
 * frames. The body object outlives the change of role while its components are exchanged, so
 * references to the brain or the load component are valid for only part of a test.
 */
#include <gtest/gtest.h>

#include "agents/insect_fixture.hpp"
#include "engine/layers.hpp"
#include "engine/physics/box_collider.hpp"
#include "world/food_source.hpp"

namespace fm {
namespace {

struct Load : test::InsectWorld, ::testing::Test {
    // A dead insect that has just become a load, lying at `at`.
    Carrying_Object& make_load(const Vec3& at, int slots = 4) {
        Insect_Brain& insect = make_insect(at, true, slots);
        Carrying_Object& load = *insect.object().get<Carrying_Object>();
        // A frame runs on either side of the call; the insect's brain is gone and its senses are
        // shrunk once the second has passed.
        frames(1);
        load.became_food_source();
        frames(1);
        return load;
    }
    // Pins `ants` to the load at once, as their joining would after its wait.
    void pin(Carrying_Object& load, const std::vector<Ant_Brain*>& ants) {
        for (Ant_Brain* a : ants) {
            // Joining means both: the ant becomes a child of the load and an entry in
            // carryier_ant, the list that speed and slots are worked out from.
            a->transform().set_parent(&load.transform(), true);
            load.carryier_ant.push_back(&a->object());
        }
    }
};

TEST_F(Load, BecomingALoadShrinksItsSensesAndDropsTheInsect) {
    Insect_Brain& insect = make_insect({40, 5, 50});
    Carrying_Object& load = *insect.object().get<Carrying_Object>();
    frames(1);
    EXPECT_GE(load.dest_dist, 5.0f);
    EXPECT_LE(load.dest_dist, 10.0f);
    load.became_food_source();
    frames(1);
    EXPECT_TRUE(load.is_carring);
    EXPECT_EQ(load.object().get<Insect_Brain>(), nullptr);
    EXPECT_FLOAT_EQ(load.object().get<SphereCollider>()->radius(), 1.0f);
    EXPECT_FLOAT_EQ(load.nav_agent->radius, 0.1f);
    frames(1);
    EXPECT_EQ(load.animator->animate_string, "die") << "nobody carries it yet";
}

TEST_F(Load, SpeedIsATenthPerCarrierUpToFourGoneCarriersIncluded) {
    Carrying_Object& load = make_load({40, 5, 50});
    struct Case {
        int carriers, gone;
        float speed;
    };
    // One carrier gives 0.1; ten give 1.0 though three of them are destroyed; fifty would give 5.0
    // and are held at 4.0.
    for (const Case& c : {Case{1, 0, 0.1f}, Case{10, 3, 1.0f}, Case{50, 0, 4.0f}}) {
        load.carryier_ant.clear();
        for (int i = 0; i < c.carriers; ++i) {
            SceneObject& ant = scene.create("Carrier");
            load.carryier_ant.push_back(&ant);
            // Destroyed after it was added, so the list keeps a dead entry that still counts
            // towards the speed.
            if (i < c.gone) scene.destroy(ant);
        }
        // About 64 units away, far beyond the largest dest_dist of 10, so the load keeps moving
        // and does not turn into food.
        load.current_destination = {90, 5, 90};
        frames(1);
        EXPECT_FLOAT_EQ(load.speed, c.speed) << c.carriers << " carriers";
        EXPECT_FLOAT_EQ(load.nav_agent->speed, c.speed);
        EXPECT_FALSE(load.nav_agent->is_stopped);
    }
}

TEST_F(Load, CarriersHoldTheirMandiblesToTheSlotsInOrderSharingOnceTheSlotsRunOut) {
    Carrying_Object& load = make_load({40, 5, 50}, 3);
    std::vector<Ant_Brain*> ants;
    // They start about 30 units short of the load in z, so mandibles at the slots mean that the
    // ants were moved there.
    for (int i = 0; i < 5; ++i) ants.push_back(&make_carrier({20.0f + 3.0f * static_cast<float>(i), 5, 20}));
    frames(1);
    pin(load, ants);
    scene.destroy(ants[1]->object());  // gone: it takes no slot
    load.current_destination = {90, 5, 90};
    frames(2);
    // Ant 1 is skipped without using up a slot, so the survivors 0, 2, 3 and 4 count as 0 to 3;
    // modulo three slots that is 0, 1, 2 and 0 again.
    const std::vector<std::pair<int, int>> ant_slot{{0, 0}, {2, 1}, {3, 2}, {4, 0}};
    for (auto [ant, slot] : ant_slot) {
        const Vec3 m = ants[static_cast<std::size_t>(ant)]->mandidel_transform->transform().position();
        const Vec3 s = load.carryier_transform[static_cast<std::size_t>(slot)]->transform().position();
        // One frame of turning separates the placement from this look.
        EXPECT_NEAR(m.x, s.x, 0.2f) << "ant " << ant << " slot " << slot;
        EXPECT_NEAR(m.z, s.z, 0.2f) << "ant " << ant << " slot " << slot;
        EXPECT_FLOAT_EQ(ants[static_cast<std::size_t>(ant)]->transform().position().y, 5.0f) << "on the terrain";
    }
}

TEST_F(Load, JoiningWaitsTwoSecondsAndTakesEachAntOnce) {
    // The path checked at the end needs a mesh to run on.
    build_navmesh();
    Carrying_Object& load = make_load({40, 5, 50});
    Ant_Brain& a = make_carrier({42, 5, 50});
    Ant_Brain& b = make_carrier({38, 5, 50});
    frames(1);
    const Vec3 entrance = colony.nest_entrance_pos;
    load.ant_for_carrying_approches(&a.object(), entrance);
    // The same ant asks twice before its wait is over; the list must still end with two entries,
    // not three.
    load.ant_for_carrying_approches(&a.object(), entrance);
    load.ant_for_carrying_approches(&b.object(), entrance);
    seconds(1.9);
    EXPECT_TRUE(load.carryier_ant.empty());
    seconds(0.2);
    ASSERT_EQ(load.carryier_ant.size(), 2u);
    EXPECT_EQ(load.carryier_ant[0].get(), &a.object());
    EXPECT_EQ(a.transform().parent(), &load.transform());
    EXPECT_EQ(load.current_destination, entrance);
    EXPECT_TRUE(load.nav_agent->enabled());
    EXPECT_TRUE(load.nav_agent->has_path());
}

TEST_F(Load, CarrierSlotsAreTheLeavesBelowTheRootButTheTailAndTheMainBone) {
    SceneObject& root = scene.create("Root");
    SceneObject& bone = scene.create("Praying Mantis", &root);
    scene.create("Slot A", &bone);
    SceneObject& leg = scene.create("Leg", &bone);
    scene.create("Slot B", &leg);
    scene.create("Bone Tail", &bone);
    scene.create("Praying Mantis", &root);  // a leaf, but named like the main bone
    SceneObject& other = scene.create("Other");
    Carrying_Object& load = other.add<Carrying_Object>();
    load.find_carrying_transforms(root.transform());
    std::vector<std::string> names;
    for (const auto& s : load.carryier_transform) names.push_back(s->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Slot A", "Slot B"}));
}

TEST_F(Load, AtItsDestinationItBecomesAFoodSourceAndLetsItsCarriersGo) {
    Carrying_Object& load = make_load({40, 5, 50});
    // Taken before the arrival frame, which removes the load component; `load` must not be used
    // after that.
    SceneObject& body = load.object();
    Ant_Brain& a = make_carrier({42, 5, 50});
    frames(1);
    pin(load, {&a});
    load.current_destination = body.transform().position() + Vec3{3, 0, 0};  // within any dest_dist
    frames(1);
    EXPECT_EQ(body.get<Carrying_Object>(), nullptr);
    const Food_Source* food = body.get<Food_Source>();
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->food_piece.get(), &protein);
    EXPECT_EQ(food->name, "Insect");
    EXPECT_FLOAT_EQ(food->size, 1.0f);
    // At 0.05 of a size of 1 per piece the body is worth 20 pieces.
    EXPECT_FLOAT_EQ(food->reduce_size, 0.05f);
    EXPECT_TRUE(body.compare_tag("food_source"));
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_FALSE(body.get<NavAgent>()->enabled());
}

TEST_F(Load, OverTheNestFloorCarriersStandOnTheFloor) {
    Carrying_Object& load = make_load({40, 5, 50});
    Ant_Brain& a = make_carrier({42, 5, 50});
    SceneObject& floor = scene.create("Floor");
    floor.set_tag("environment");
    floor.set_layer(layers::nest);
    floor.transform().set_position({40, 2.0f, 50});
    // One unit thick around y = 2, so its top is at 2.5, and wide enough, x 20 to 60 and z 30 to
    // 70, that a load moving at 0.1 stays above it.
    floor.add<BoxCollider>().set_size({40, 1, 40});
    frames(1);
    pin(load, {&a});
    load.current_destination = {90, 5, 90};
    frames(2);
    EXPECT_TRUE(load.is_in_nest);
    EXPECT_NEAR(a.transform().position().y, 2.5f, 1e-3f) << "on top of the floor";
    scene.destroy(floor);
    frames(2);
    EXPECT_FALSE(load.is_in_nest) << "nothing below";
    EXPECT_FLOAT_EQ(a.transform().position().y, 5.0f);
}

}  // namespace
}  // namespace fm
