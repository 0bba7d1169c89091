/*
 * Exercises a spawner that copies insects from a template when the player's ant enters its sphere.
 * Its counts tie the steps together: N is the full number, current_N what is left and
 * killed_insects what has died, and a timed check brings them back into line and puts the spawner
 * on a colony's list. Tests walk an ant in with visit, call create_object directly, or let seconds
 * pass for the check; deaths report back through the insect's link to its spawner.
 */
#include <gtest/gtest.h>

#include "agents/insect_fixture.hpp"
#include "world/spawner.hpp"

namespace fm {
namespace {

// Counts the contacts that the object it sits on receives.
struct EntryCount : Component {
    int count = 0;
    void on_trigger_enter(Collider&) override { ++count; }
};

struct Spawning : test::InsectWorld, ::testing::Test {
    // Marked as a template and switched off, so it serves for copying; being a member it exists
    // before a test calls make_spawner, which takes its object.
    Insect_Brain& insect_template = [this]() -> Insect_Brain& {
        Insect_Brain& t = make_insect({0, 5, 0});
        t.is_template = true;
        t.object().set_active(false);
        return t;
    }();

    Spawner& make_spawner(const Vec3& at, int n, float radius = 5.0f, bool scatter = false) {
        SceneObject& o = scene.create("Spawner");
        o.transform().set_position(at);
        SphereCollider& sphere = o.add<SphereCollider>();
        sphere.set_trigger(true);
        sphere.set_radius(radius);
        Spawner& s = o.add<Spawner>();
        s.spawn_template = &insect_template.object();
        s.terrain = &terrain;
        s.colony = &colony;
        s.N = n;
        s.current_N = n;
        s.is_generator = scatter;
        return s;
    }
    std::vector<Insect_Brain*> spawned() const {
        std::vector<Insect_Brain*> out;
        for (Insect_Brain* b : scene.find_components<Insect_Brain>())
            if (b != &insect_template) out.push_back(b);
        return out;
    }
    // Walks `who` into the spawner's sphere and out again.
    void visit(SceneObject& who, const Spawner& s) {
        const Vec3 outside = who.transform().position();
        who.transform().set_position(s.transform().position());
        // Long enough inside for the contact to be noticed, then outside for it to end, so a later
        // visit counts as a new entry.
        frames(2);
        who.transform().set_position(outside);
        frames(2);
    }
};

TEST_F(Spawning, OnlyThePlayersAntSpawnsAndOnlyAtItsFirstVisit) {
    // At height 20 over ground at 5, which makes the start position checked below differ from the
    // spawner's own.
    Spawner& s = make_spawner({50, 20, 50}, 3);
    test::CountingPlayer& player = make_player({10, 5, 10});
    Ant_Brain& ant = make_ant({10, 5, 90}, CASTE_SCOUT, false);
    frames(1);
    visit(ant.object(), s);
    EXPECT_TRUE(spawned().empty());
    EXPECT_FALSE(s.was_created);
    visit(player.object(), s);
    const std::vector<Insect_Brain*> first = spawned();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_TRUE(s.was_created);
    EXPECT_FALSE(s.col->enabled()) << "done for this scene run";
    for (Insect_Brain* b : first) {
        EXPECT_FALSE(b->is_template);
        EXPECT_TRUE(b->object().active_self());
        EXPECT_EQ(b->spawner_object.get(), &s);
        EXPECT_EQ(b->start_pos, Vec3(50, 5, 50)) << "the ground below the spawner";
        EXPECT_EQ(b->insect_core()->nest_pos, b->start_pos) << "it wanders around it";
    }
    // With its sphere on again the contact reaches the spawner, which itself still refuses a
    // second spawning in this scene run.
    s.col->set_enabled(true);
    // Added after the first spawning, so it counts the second visit alone.
    const EntryCount& entries = s.object().add<EntryCount>();
    frames(1);
    visit(player.object(), s);
    EXPECT_EQ(entries.count, 1) << "the second visit reached the spawner";
    EXPECT_EQ(spawned().size(), 3u);
}

TEST_F(Spawning, AnEmptySpawnerSpawnsNothing) {
    Spawner& s = make_spawner({50, 5, 50}, 3);
    // current_N still says 3, so the refusal comes from the kills having reached N.
    s.killed_insects = 3;
    test::CountingPlayer& player = make_player({10, 5, 10});
    frames(1);
    visit(player.object(), s);
    EXPECT_TRUE(spawned().empty());
}

TEST_F(Spawning, ScatteredCopiesLandWithinTwiceTheRadiusOnTheGround) {
    Spawner& s = make_spawner({50, 5, 50}, 20, 6.0f, true);
    frames(1);
    s.create_object();
    frames(1);
    float spread = 0.0f;
    for (Insect_Brain* b : spawned()) {
        const Vec3 d = b->transform().position() - Vec3{50, 5, 50};
        EXPECT_LE(std::abs(d.x), 12.0f);
        EXPECT_LE(std::abs(d.z), 12.0f);
        EXPECT_FLOAT_EQ(b->transform().position().y, 5.0f);
        // Home remains the centre, not the spot where the copy landed.
        EXPECT_EQ(b->start_pos, Vec3(50, 5, 50));
        spread = std::max(spread, std::max(std::abs(d.x), std::abs(d.z)));
    }
    EXPECT_GT(spread, 6.0f) << "some land outside the sphere";
}

TEST_F(Spawning, TheActivityCheckJoinsTheColonyAfterASecondAndRefillsAtTheFifthEmptyCheck) {
    struct Case {
        int killed, delay;
        int current_after, killed_after, delay_after;
    };
    // With N = 3 the check sets current_N to N less the kills: 3 - 0 = 3, 3 - 2 = 1. Once 3 are
    // killed it raises killed_delay and leaves current_N alone; with a delay of 4 this is the
    // fifth such check, which refills to 3 and clears both counters.
    for (const Case& c : {Case{0, 0, 3, 0, 0}, Case{2, 0, 1, 2, 0}, Case{3, 0, 1, 3, 1}, Case{3, 3, 1, 3, 4},
                          Case{3, 4, 3, 0, 0}}) {
        // The spawner of the row before is destroyed, but its entry may still be listed.
        colony.spawner.clear();
        Spawner& s = make_spawner({50, 5, 50}, 3);
        s.killed_insects = c.killed;
        s.killed_delay = c.delay;
        s.current_N = 1;
        seconds(0.9);
        EXPECT_TRUE(colony.spawner.empty());
        seconds(0.2);
        ASSERT_EQ(colony.spawner.size(), 1u);
        EXPECT_EQ(colony.spawner[0].get(), &s);
        EXPECT_EQ(s.current_N, c.current_after) << "killed " << c.killed << " delay " << c.delay;
        EXPECT_EQ(s.killed_insects, c.killed_after);
        EXPECT_EQ(s.killed_delay, c.delay_after);
        scene.destroy(s.object());
    }
}

TEST_F(Spawning, TheColonyComesFromThePlayersAntWhenThereIsOne) {
    SceneObject& other_colony = scene.create("Other Colony");
    AntColony& theirs = other_colony.add<AntColony>();
    test::CountingPlayer& player = make_player({10, 5, 10});
    // Differs from the colony that make_spawner sets, so the list that fills shows which one won.
    player.colony = &theirs;
    Spawner& s = make_spawner({50, 5, 50}, 1);
    s.player = &player.object();
    seconds(1.1);
    EXPECT_TRUE(colony.spawner.empty());
    ASSERT_EQ(theirs.spawner.size(), 1u);
    EXPECT_EQ(theirs.spawner[0].get(), &s);
}

TEST_F(Spawning, AfterTwoOfThreeKillsASpawnerWithRestoredCountsSpawnsOne) {
    Spawner& s = make_spawner({50, 5, 50}, 3);
    test::CountingPlayer& player = make_player({10, 5, 10});
    seconds(1.5);  // registered; then a saved game restores its counts
    // Set after the first check, which ran with no kills and left current_N at 3.
    s.current_N = 1;
    s.killed_insects = 2;
    visit(player.object(), s);
    ASSERT_EQ(spawned().size(), 1u);
    // Its death counts back into the spawner, which is now empty.
    spawned()[0]->Die();
    // One death moves both counts: 1 - 1 left, 2 + 1 killed.
    EXPECT_EQ(s.current_N, 0);
    EXPECT_EQ(s.killed_insects, 3);
}

}  // namespace
}  // namespace fm
