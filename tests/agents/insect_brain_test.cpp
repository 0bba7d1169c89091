/*
 * Runs an enemy insect through its life: set-up, wandering, contacts, fights, death, being held by
 * the player, and eating. The insect's record carries the levels, the state and the queue of
 * planned states, while its reactions component decides whom to fight and its core keeps the
 * details of the fight. Set-up happens in the first frame after make_insect, so settings it reads
 * must be written before that frame, and fights are started after it. A planned state is put in
 * the queue first and becomes the current state in a later frame, which is why tests step a few
 * frames before they look at the state. Prey is mostly created without updating, so that it
 * neither walks off nor fights back.
 */
#include <gtest/gtest.h>

#include "agents/insect_fixture.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "world/food_source.hpp"
#include "world/spawner.hpp"

namespace fm {
namespace {

// attack goes through ant_brain, which is filled in during set-up, so at least one frame must pass
// between make_insect and the first call.
struct InsectRecord : test::InsectWorld, ::testing::Test {
    // The insect's fight with `enemy` as its contact handler would start it.
    void attack(Insect_Brain& insect, SceneObject& enemy) { insect.ant_brain->Detect_enemy(enemy); }
};

TEST_F(InsectRecord, SetUpTakesTheWalkingAreaFromTheRecordAndRunsTheFirstNeedsStepAtOnce) {
    Insect_Brain& insect = make_insect({40, 5, 50});
    // Set before the first frame because set-up copies both ranges into the core. They are offsets
    // from start_pos, and the z range ends up in the core's Miny and Maxy.
    insect.x_walk_range = {-5.0f, 8.0f};
    insect.z_walk_range = {-3.0f, 4.0f};
    frames(1);
    ASSERT_NE(insect.insect_core(), nullptr);
    const Insect_Core& core = *insect.insect_core();
    EXPECT_EQ(core.nest_pos, insect.start_pos);
    EXPECT_EQ(Vec4(core.Minx, core.Maxx, core.Miny, core.Maxy), Vec4(-5.0f, 8.0f, -3.0f, 4.0f));
    EXPECT_FLOAT_EQ(core.first_player_contact, 5.0f);
    EXPECT_EQ(insect.ant_brain.get(), insect.object().get<Ant_Behaviour>());
    EXPECT_EQ(insect.carrying_object.get(), insect.object().get<Carrying_Object>());
    EXPECT_FLOAT_EQ(insect.enegy_level, 0.95f);
    EXPECT_FLOAT_EQ(insect.water_level, 0.9f);
    EXPECT_FLOAT_EQ(insect.power_level, 0.8f);
    // A timer holding the full interval shows that the first needs step has just run and the next
    // one is a whole interval away.
    EXPECT_FLOAT_EQ(insect.update_params_timer, insect.update_params_time);
}

TEST_F(InsectRecord, RandomWalkStaysInsideTheRectangleAroundTheStartPoint) {
    Insect_Brain& insect = make_insect({50, 5, 50});
    insect.x_walk_range = {-10.0f, 10.0f};
    insect.z_walk_range = {-6.0f, 6.0f};
    float max_dx = 0.0f, max_dz = 0.0f;
    // One minute of wandering, long enough for several targets.
    for (int i = 0; i < 60 * 60; ++i) {
        frames(1);
        const Vec3 d = insect.transform().position() - insect.start_pos;
        max_dx = std::max(max_dx, std::abs(d.x));
        max_dz = std::max(max_dz, std::abs(d.z));
    }
    EXPECT_EQ(insect.state, ST_WALK_AROUND);
    // Some room for the turns: the body slerps towards each new target.
    EXPECT_LT(max_dx, 14.0f);
    // Six units of range plus four of slack, the same allowance as the 14 for x.
    EXPECT_LT(max_dz, 10.0f);
    // An insect that stood still would pass both upper limits, so some movement is required too.
    EXPECT_GT(max_dx, 3.0f) << "it does wander";
}

TEST_F(InsectRecord, ContactsWithAntsAndThePlayerStartAFightOthersDoNot) {
    Insect_Brain& insect = make_insect({40, 5, 50});
    Insect_Brain& template_insect = make_insect({60, 5, 50});
    template_insect.is_template = true;
    Insect_Brain& friendly = make_insect({60, 5, 70});
    friendly.is_friendly = true;
    Ant_Brain& ant = make_ant({42, 5, 50}, CASTE_SCOUT, false);
    test::CountingPlayer& player = make_player({44, 5, 50});
    Insect_Brain& other_insect = make_insect({20, 5, 20}, false);
    SceneObject& fruit = scene.create("Fruit");
    // This object carries a food source as well as an ant record. That no fight is expected shows
    // the food test comes before the ant test.
    fruit.add<Food_Source>();
    fruit.add<Ant_Brain>();  // an odd object: food first
    SphereCollider& fruit_collider = fruit.add<SphereCollider>();
    SceneObject& stone = scene.create("Stone");
    SphereCollider& stone_collider = stone.add<SphereCollider>();
    frames(1);
    struct Case {
        const char* what;
        Insect_Brain* insect;
        Collider* other;
        SceneObject* enemy;  // expected, or null for no reaction
    };
    Collider* ant_collider = ant.object().get<Collider>();
    Collider* player_collider = player.object().get<Collider>();
    Collider* insect_collider = other_insect.object().get<Collider>();
    // The template and the friendly insect meet the very ant that provokes the ordinary one, so
    // the flag alone explains why they do not react.
    for (const Case& c : {Case{"ant", &insect, ant_collider, &ant.object()},
                          Case{"player", &insect, player_collider, &player.object()},
                          Case{"insect", &insect, insect_collider, nullptr},
                          Case{"food source", &insect, &fruit_collider, nullptr},
                          Case{"stone", &insect, &stone_collider, nullptr},
                          Case{"template", &template_insect, ant_collider, nullptr},
                          Case{"friendly", &friendly, ant_collider, nullptr}}) {
        // Three insects serve seven cases, so the enemy and plan left by the case before must be
        // wiped.
        c.insect->current_enemy = nullptr;
        c.insect->state_list.clear();
        // The handler is called directly, so the distances between the objects play no part and no
        // frame runs before the checks.
        c.insect->on_trigger_enter(*c.other);
        EXPECT_EQ(c.insect->current_enemy.get(), c.enemy) << c.what;
        // The attack is looked for at the head of the queue, since the current state does not
        // change until a later frame.
        const bool attacking = !c.insect->state_list.empty() && c.insect->state_list.front() == ST_ATTACK_ENEMY;
        EXPECT_EQ(attacking, c.enemy != nullptr) << c.what;
    }
}

TEST_F(InsectRecord, AnAntInReachLosesTheDamageFactorTimesAFifthOfItsHealthPerSecondAndDies) {
    struct Case {
        float factor;
        double expected_seconds;
    };
    // Damage per second is 0.2 times the factor, taken from a full health of 1: factor 1 kills in
    // 1 / 0.2 = 5 seconds, factor 2 in 1 / 0.4 = 2.5.
    for (const Case& c : {Case{1.0f, 5.0}, Case{2.0f, 2.5}}) {
        Insect_Brain& insect = make_insect({40, 5, 50});
        insect.damge_faktor = c.factor;
        // Three units away, within the insect's attack distance of 4, so no time is spent on
        // walking up.
        Ant_Brain& ant = make_ant({43, 5, 50}, CASTE_NEST_WORKER, false);
        SceneObject& body = ant.object();
        // The reference turns empty when the ant's record is destroyed, which is the sign of death
        // awaited below.
        const Ref<Ant_Brain> prey = &ant;
        frames(1);
        attack(insect, body);
        const double start = engine.time().time();
        ASSERT_TRUE(run_until(10.0, [&] { return !prey; })) << "factor " << c.factor;
        EXPECT_NEAR(engine.time().time() - start, c.expected_seconds, 0.1) << "factor " << c.factor;  // a few frames of plan changes
        EXPECT_NE(body.get<Grabable_Object>(), nullptr) << "the body stays as protein";
        frames(2);
        EXPECT_NE(insect.state, ST_ATTACK_ENEMY) << "the fight is over";
        scene.destroy(insect.object());
        scene.destroy(body);
        frames(1);
    }
}

TEST_F(InsectRecord, PreyIsChasedUpTo149UnitsAndGivenUpAt150) {
    // The insect stands at x = 0 on the same line as the ant, so d is the distance itself. The
    // limit is exclusive: 149 is chased, 150 is dropped.
    for (float d : {149.0f, 150.0f}) {
        Insect_Brain& insect = make_insect({0, 5, 50});
        Ant_Brain& ant = make_ant({d, 5, 50}, CASTE_SCOUT, false);
        frames(1);
        attack(insect, ant.object());
        frames(3);
        EXPECT_EQ(insect.state == ST_ATTACK_ENEMY, d < 150.0f) << d;
        EXPECT_EQ(insect.insect_core()->state_attack, d < 150.0f ? 1 : 0) << d;
        scene.destroy(insect.object());
        scene.destroy(ant.object());
        frames(1);
    }
}

TEST_F(InsectRecord, APreyWhoseRecordIsGoneEndsTheFight) {
    Insect_Brain& insect = make_insect({40, 5, 50});
    Ant_Brain& ant = make_ant({43, 5, 50}, CASTE_SCOUT, false);
    frames(1);
    attack(insect, ant.object());
    frames(2);
    ASSERT_EQ(insect.state, ST_ATTACK_ENEMY);
    ant.Die();  // died of something else: its body stays, without a record
    frames(2);
    // The enemy object still exists at this point, so the fight has to end on the missing record
    // and cannot rely on the object being gone.
    EXPECT_NE(insect.state, ST_ATTACK_ENEMY);
    EXPECT_TRUE(insect.insect_core()->enemy_is_defeted);
}

TEST_F(InsectRecord, ThePlayersAntIsDrainedTurnedToFaceTheInsectAndHitNowAndThen) {
    Insect_Brain& insect = make_insect({40, 5, 50});
    test::CountingPlayer& player = make_player({43, 5, 50});
    // Turned to +z at first, so that facing the insect, which stands on the -x side, takes a real
    // quarter turn.
    player.transform().set_forward({0, 0, 1});
    frames(1);
    attack(insect, player.object());
    seconds(2.0);
    // The drain is 0.05 per second, so two seconds leave 0.9. The tolerance equals 0.2 seconds of
    // drain.
    EXPECT_NEAR(player.health_level, 1.0f - 0.05f * 2.0f, 0.01f);
    EXPECT_LT(angle_between(player.transform().forward(), Vec3{-1, 0, 0}), 5.0f) << "faces the insect";
    seconds(6.0);
    // Eight seconds have passed in total. Gaps of 5 seconds leave room for one blow, gaps of 2
    // seconds for four at the most.
    EXPECT_GE(player.hits, 1);
    EXPECT_LE(player.hits, 4) << "one blow at a time, 2 to 5 seconds apart";
    EXPECT_EQ(insect.state, ST_ATTACK_ENEMY);
    // The fight is never the player's end: it stops once the player is nearly spent.
    player.health_level = 0.011f;
    // A second of drain would cost 0.05, far more than the 0.011 left, so health stays above zero
    // only because the fight stops in time.
    seconds(1.0);
    EXPECT_NE(insect.state, ST_ATTACK_ENEMY);
    EXPECT_GT(player.health_level, 0.0f);
}

TEST_F(InsectRecord, ABlowMissesAPlayerWhoGotOutOfReach) {
    Insect_Brain& insect = make_insect({40, 5, 50});
    test::CountingPlayer& player = make_player({43, 5, 50});
    frames(1);
    attack(insect, player.object());
    frames(3);
    // A blow is now under way but has not landed, and the player must leave within this window.
    ASSERT_TRUE(insect.insect_core()->is_hitting);
    insect.is_updating = false;  // it stays put while the player steps back
    player.transform().set_position({60, 5, 50});
    // Longer than the longest delay of 5 seconds, so the blow has come due while the player is 20
    // units away, far beyond the reach of 4.
    seconds(5.5);
    EXPECT_EQ(player.hits, 0);
    // A miss must clear the flag as well as a hit, as it marks a blow in progress.
    EXPECT_FALSE(insect.insect_core()->is_hitting);
}

TEST_F(InsectRecord, DeathCountsForTheSpawnerUnlessFriendlyAndAlwaysForTheColonyOnce) {
    SceneObject& site = scene.create("Spawner");
    Spawner& spawner = site.add<Spawner>();
    spawner.N = 3;
    // The count starts at 3 and the first insect's death lowers it to 2. The friendly one leaves
    // it there, so the same expected value fits both rounds.
    spawner.current_N = 3;
    for (bool friendly : {false, true}) {
        Insect_Brain& insect = make_insect({40, 5, 50});
        insect.is_friendly = friendly;
        insect.spawner_object = &spawner;
        // The kind is the index into the colony's killed_insect counts.
        insect.insect_kind = 4;
        frames(1);
        const int before = colony.killed_insect[4];
        const int spawner_before = spawner.killed_insects;
        // Below the needs check's threshold in a frame with a needs step: both paths call Die.
        insect.health_level = -0.15f;
        insect.update_params_timer = 0.0f;
        frames(1);
        // Two paths reach Die in this frame, and the count must still rise by one.
        EXPECT_EQ(colony.killed_insect[4], before + 1) << "friendly " << friendly;
        EXPECT_EQ(spawner.killed_insects, spawner_before + (friendly ? 0 : 1));
        EXPECT_EQ(spawner.current_N, 2);
        EXPECT_FALSE(insect.is_updating);
        EXPECT_FALSE(insect.enabled()) << "ants stop fighting a dead insect";
        EXPECT_EQ(insect.animator->animate_string, "die");
        // One more frame shows that nothing replaces the death animation afterwards.
        frames(1);
        EXPECT_EQ(insect.animator->animate_string, "die");
    }
    // Two insects and two log entries: the repeated call to Die for the same insect leaves no
    // second entry.
    EXPECT_EQ(engine.log().count_containing("Die"), 2u);
}

TEST_F(InsectRecord, TheBodyBecomesALoadProteinOrStaysByKind) {
    struct Case {
        const char* what;
        bool is_ant, protein_direct;
    };
    for (const Case& c : {Case{"insect", false, false}, Case{"enemy ant", true, true}, Case{"other ant", true, false}}) {
        Insect_Brain& insect = make_insect({40, 5, 50});
        SceneObject& body = insect.object();
        insect.is_ant = c.is_ant;
        insect.is_protein_direct = c.protein_direct;
        // Box and rigid body are added before the first frame, because set-up switches the box off
        // for an ant that turns into protein directly.
        BoxCollider& box = body.add<BoxCollider>();
        body.add<Rigidbody>().set_kinematic(true);
        frames(1);
        EXPECT_EQ(box.enabled(), !c.protein_direct) << c.what;
        insect.Die();
        seconds(2.1);
        // Looked up anew after death, and through the body, since the insect's record may have
        // been removed by then.
        const Carrying_Object* load = body.get<Carrying_Object>();
        const Grabable_Object* g = body.get<Grabable_Object>();
        if (!c.is_ant) {
            ASSERT_NE(load, nullptr);
            EXPECT_TRUE(load->is_carring);
            EXPECT_EQ(body.get<Insect_Brain>(), nullptr);
            // The sphere that served as the insect's senses, 3 units wide in radius, now has the
            // radius the load asks for.
            EXPECT_FLOAT_EQ(body.get<SphereCollider>()->radius(), load->minimal_carrying_tigger_radius);
            EXPECT_FLOAT_EQ(body.get<NavAgent>()->radius, 0.1f);
        } else if (c.protein_direct) {
            ASSERT_NE(g, nullptr) << c.what;
            EXPECT_EQ(g->piece_name, "Insect protein");
            EXPECT_TRUE(g->is_food);
            EXPECT_EQ(g->type, "default");
            EXPECT_FLOAT_EQ(g->enegy_amount, 5.0f);
            EXPECT_FLOAT_EQ(g->protein_amout, 1.0f);
            EXPECT_EQ(g->colony.get(), &colony);
            EXPECT_EQ(body.get<Insect_Brain>(), nullptr);
            EXPECT_EQ(body.get<NavAgent>(), nullptr);
            // This body is picked up as a single piece, so the component for carrying it as a load
            // is gone. With the box on, the rigid body no longer kinematic and gravity in use,
            // physics takes over and lets it fall.
            EXPECT_EQ(load, nullptr);
            EXPECT_TRUE(box.enabled());
            EXPECT_FALSE(body.get<Rigidbody>()->is_kinematic());
            EXPECT_TRUE(body.get<Rigidbody>()->use_gravity());
        } else {
            EXPECT_NE(body.get<Insect_Brain>(), nullptr) << "the dead body stays as it is";
            EXPECT_EQ(g, nullptr);
            ASSERT_NE(load, nullptr);
            // The load component is still there but was not started, so this body is neither a
            // load nor a piece of protein.
            EXPECT_FALSE(load->is_carring);
        }
        scene.destroy(body);
        frames(1);
    }
}

TEST_F(InsectRecord, HeldByThePlayerItIdlesAndPutDownItWalksToItsPatrolPointAndStands) {
    Insect_Brain& insect = make_insect({40, 5, 50});
    // Lets the insect start wandering, so that being taken has a walk to interrupt.
    frames(10);
    insect.is_taken();
    frames(2);
    EXPECT_EQ(insect.animator->animate_string, "idle");
    const Vec3 held = insect.transform().position();
    frames(30);
    EXPECT_EQ(insect.transform().position(), held) << "no steps while held";
    // Put down at (60, 5, 50): what the player's release does.
    insect.relase_taken();
    insect.x_walk_range = {-5.0f, 5.0f};
    insect.z_walk_range = {-5.0f, 5.0f};
    insect.call_for_partrol(5.0f, {60, 5, 50});
    seconds(8.0);
    EXPECT_EQ(insect.state, ST_PATROL);
    const Vec3 stand = insect.transform().position();
    // Height is left out of the distance. A point up to 5 off on both axes lies about 7.1 from the
    // centre, which leaves nearly 3 units for where the insect stops.
    EXPECT_LE(glm::distance(Vec2(stand.x, stand.z), Vec2(60, 50)), 10.0f);
    seconds(2.0);
    EXPECT_EQ(insect.transform().position(), stand) << "a patrol does nothing for an insect";
}

TEST_F(InsectRecord, EatingEndsInTheBiteAfterItsTimer) {
    Insect_Brain& insect = make_insect({40, 5, 50});
    frames(1);
    // Clears the wandering plan, so that the eating state pushed below is next in line.
    insect.stop();
    // Set by hand, as the state is queued directly here; it is the time the eating lasts.
    insect.timer = 0.5f;
    insect.state_list.push_back(ST_EAT);
    frames(2);
    ASSERT_EQ(insect.state, ST_EAT);
    EXPECT_EQ(insect.animator->animate_string, "eat");
    ASSERT_TRUE(run_until(1.0, [&] { return insect.state != ST_EAT; }));
    EXPECT_EQ(insect.state, ST_TAKE_PIECE) << "straight on, without taking a queue entry";
    // Run_until returns in the frame the state changes, so the timer still holds its full new
    // value of 0.7 and has not begun to run down.
    EXPECT_FLOAT_EQ(insect.timer, 0.7f);
}

}  // namespace
}  // namespace fm
