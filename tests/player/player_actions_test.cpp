// The player's actions, pressed through the canvas's buttons as a player presses them.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "agents/ant_queen_brain.hpp"
#include "agents/egg.hpp"
#include "agents/insect_brain.hpp"
#include "agents/larva_brain.hpp"
#include "engine/audio_source.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_actions.hpp"
#include "nest/build_initiator.hpp"
#include "nest/dirt_block.hpp"
#include "player/player_ui.hpp"
#include "player/player_fixture.hpp"
#include "world/animator_object.hpp"
#include "world/carrying_object.hpp"
#include "world/food_source.hpp"
#include "world/grabable_object.hpp"

namespace fm::test {
namespace {

// Adds to the player's world the objects an action can work on, each placed relative to the ant's
// mandibles. The tests press buttons by name, run the clock past the action's length and then look
// at the ant, the object and the colony.
struct PlayerActions : PlayerWorld, ::testing::Test {
    Player_Brain& p = make_player();
    PlayerActions() { seconds(1.0); }  // past the start, so that the first press is a single one

    // Returns false when the button is hidden, which tests use to check that an action is not on
    // offer.
    bool press(const char* name) { return ui::press(scene, name); }
    bool stopped() const { return p.mover->is_stop; }
    const std::string& animation() const { return p.animator->animate_string; }
    // Measured from the mandibles but along the body's forward direction, so a turn of the ant
    // moves the point as well.
    Vec3 ahead(float d = 1.0f) const { return p.mandibula_trans->transform().position() + p.transform().forward() * d; }

    // The collider is needed by focus(), which hands it to the player as a contact.
    SceneObject& thing(const char* name, const Vec3& at, float radius = 0.3f) {
        SceneObject& o = scene.create(name);
        o.transform().set_position(at);
        o.add<SphereCollider>().set_radius(radius);
        return o;
    }
    // A piece of food lying ahead, or (inactive) a template of one.
    SceneObject& piece(float energy, const Vec3& at, bool as_template = false) {
        SceneObject& o = thing("Apple Piece", at);
        o.add<Rigidbody>().set_mass(0.05f);
        Grabable_Object& g = o.add<Grabable_Object>();
        g.is_food = true;
        g.piece_name = "Apple piece";
        g.mandibeloffset = 0.5f;
        g.enegy_amount = energy;
        if (as_template) o.set_active(false);
        return o;
    }
    // The source gets an inactive piece as its template; what ends up in the mandibles after a
    // bite is a separate object, so a test may destroy it and bite again.
    SceneObject& fruit(float piece_energy = 5.0f) {
        SceneObject& o = thing("Apple", ahead(), 1.0f);
        o.set_tag("food_source");
        o.add<Food_Source>().food_piece = &piece(piece_energy, Vec3{0.0f}, true);
        return o;
    }
    // A failed ASSERT in a helper leaves only the helper, so the calling test would still run on
    // to its next line.
    void focus(SceneObject& o) {
        frames(1);
        p.contact(*o.get<Collider>());
        ASSERT_EQ(p.focused_object.get(), &o);
    }
    // Something in the mandibles: a piece taken from the ground.
    SceneObject& take_piece(float energy = 5.0f) {
        SceneObject& o = piece(energy, ahead());
        focus(o);
        // EXPECT rather than ASSERT here, because ASSERT returns without a value and this function
        // has to return a reference.
        EXPECT_TRUE(press("Mandible Button"));
        seconds(0.6);
        EXPECT_EQ(p.current_object_in_mandibuala.get(), &o);
        return o;
    }
    SceneObject& dirt_block() {
        SceneObject& o = thing("Wall Block", ahead(), 0.8f);
        o.set_tag("dirt");
        DirtBlock& block = o.add<DirtBlock>();
        block.gub_direction = p.transform().forward();
        SceneObject& end = scene.create("Block End");
        // Six units along the same direction as gub_direction; the digging test derives its step
        // length from this distance.
        end.transform().set_position(o.transform().position() + p.transform().forward() * 6.0f);
        block.end_pos = &end;
        return o;
    }
};

TEST_F(PlayerActions, ASnapAtNothingStopsTheAntAndADoublePressSnapsLonger) {
    ASSERT_FALSE(p.mandibles_armed());
    ASSERT_TRUE(press("Mandible Button"));
    EXPECT_EQ(animation(), "attack");
    EXPECT_TRUE(p.attack_effect->is_playing()) << "the mandible sound";
    seconds(0.6);
    EXPECT_TRUE(stopped());
    // Together with the 0.6 s above this makes 0.75 s, just past the 0.7 s that a snap holds the
    // ant.
    seconds(0.15);
    EXPECT_FALSE(stopped()) << "free after 0.7 s";

    // Well beyond the 0.4 s in which a press counts as the second of a double, so the next one
    // starts afresh.
    seconds(1.0);
    ASSERT_TRUE(press("Mandible Button"));
    seconds(0.2);
    ASSERT_TRUE(press("Mandible Button"));
    EXPECT_EQ(animation(), "attack0") << "a second press within 0.4 s";
    // Now 0.75 s after the first press but only 0.55 s after the second, so it can only be the
    // first snap's end that frees the ant.
    seconds(0.55);
    EXPECT_FALSE(stopped()) << "the first snap's end frees the ant although the second runs on";
    seconds(1.5);
    EXPECT_TRUE(press("Mandible Button"));
    seconds(0.1);
    EXPECT_TRUE(stopped());
}

TEST_F(PlayerActions, PressingTheMandiblesDuringAnActionOnlySnaps) {
    SceneObject& apple = fruit();
    focus(apple);
    ASSERT_TRUE(press("Mandible Button"));
    EXPECT_EQ(animation(), "eat");
    seconds(1.0);
    ASSERT_TRUE(press("Mandible Button"));
    EXPECT_EQ(animation(), "attack") << "a snap, not a second bite";
    // With the 1.0 s before the snap this is 4.2 s after the bite began, the same wait the other
    // biting tests use.
    seconds(3.2);
    const SceneObject* held = p.current_object_in_mandibuala.get();
    ASSERT_NE(held, nullptr) << "the bite still ends with a piece";
    // Long enough for a second bite, had the snap started one, to end and show up in the count
    // below.
    seconds(5.0);
    EXPECT_EQ(p.current_object_in_mandibuala.get(), held) << "the snap dropped nothing";
    int pieces = 0;
    // Adds one for each matching name. The fruit's inactive template carries that name too but is
    // not found by the search, so 1 means a single bitten piece.
    for (const Grabable_Object* g : scene.find_components<Grabable_Object>()) pieces += g->piece_name == "Apple piece";
    EXPECT_EQ(pieces, 1);
}

TEST_F(PlayerActions, BitingAFruitSourceNeverShrinksIt) {
    SceneObject& apple = fruit();
    const Vec3 scale = apple.transform().local_scale();
    for (int bite = 0; bite < 3; ++bite) {
        SCOPED_TRACE(bite);
        focus(apple);
        ASSERT_TRUE(press("Mandible Button"));
        // A bite is over within 4.2 s; the same wait serves for digging and for breaking a wall.
        seconds(4.2);
        SceneObject* held = p.current_object_in_mandibuala.get();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->get<Grabable_Object>()->piece_name, "Apple piece");
        EXPECT_TRUE(held->get<Grabable_Object>()->is_reservated) << "no ant takes it out of the mandibles";
        EXPECT_TRUE(fm::shown(p.consume_button.get()));
        EXPECT_EQ(p.txt_btn_feed->text, "Eat");
        ASSERT_TRUE(press("Mandible Button"));  // drops it
        seconds(0.6);
        EXPECT_EQ(p.current_object_in_mandibuala.get(), nullptr);
        scene.destroy(*held);  // out of the way of the next bite
        frames(2);
    }
    EXPECT_FLOAT_EQ(apple.get<Food_Source>()->size, 1.0f);
    // Compared exactly, not within a tolerance: after three bites the scale has to be the very
    // value read at the start.
    EXPECT_EQ(apple.transform().local_scale(), scale);
}

TEST_F(PlayerActions, APieceOfEnergyOneTakesTwoBitesAndIsThenDroppedAndDestroyed) {
    // Kept as a Ref because the piece is destroyed during the test: the Ref then tests false,
    // where a plain reference would dangle.
    const Ref<SceneObject> held = &take_piece(1.0f);
    p.enegy_level = 0.2f;
    p.health_level = 0.4f;
    ASSERT_TRUE(press("Consume Button"));
    EXPECT_FALSE(p.consume_button->interactable) << "one bite at a time";
    seconds(3.1);
    // A bite moves half a unit of energy: 0.2 + 0.5 = 0.7 for the ant, 1.0 - 0.5 = 0.5 for the
    // piece, whose scale falls to the same 0.5.
    EXPECT_NEAR(p.enegy_level, 0.7f, 1e-5f);
    EXPECT_FLOAT_EQ(p.health_level, 1.0f);
    EXPECT_FLOAT_EQ(held->get<Grabable_Object>()->enegy_amount, 0.5f);
    EXPECT_FLOAT_EQ(held->transform().local_scale().x, 0.5f);
    EXPECT_EQ(p.current_object_in_mandibuala, held);
    EXPECT_TRUE(p.consume_button->interactable);
    EXPECT_FALSE(stopped());

    ASSERT_TRUE(press("Consume Button"));
    seconds(3.1);
    // The second bite would bring 0.7 + 0.5 = 1.2, so this shows the cap at 1.0.
    EXPECT_FLOAT_EQ(p.enegy_level, 1.0f) << "capped at full";
    // Half a second later the piece is out of the mandibles but still exists, which separates the
    // drop from the later destruction.
    seconds(0.5);
    ASSERT_TRUE(held) << "dropped first";
    EXPECT_EQ(held->transform().parent(), nullptr);
    EXPECT_EQ(p.current_object_in_mandibuala.get(), nullptr);
    EXPECT_FALSE(p.mandibles_armed());
    seconds(2.5);
    EXPECT_FALSE(held) << "destroyed 3 s after the last bite";
}

TEST_F(PlayerActions, FeedingALarvaOrTheQueenGoesToThemBiteByBite) {
    struct Case {
        const char* what;
        // The lambdas that build a mouth spell out their return type, since deduction would drop
        // the reference and try to return the scene object by value.
        std::function<SceneObject&(PlayerActions&)> make;
        std::function<float(SceneObject&)> value;
        const char* label;
        // Expected values after one and after two bites. A larva gains 1 a bite, from 2 to 3; the
        // queen goes from 0.4 to 0.9 and then stops at 1.0 instead of 1.4.
        float first, second;
    } cases[] = {
        {"larva", [](PlayerActions& w) -> SceneObject& {
             SceneObject& o = w.thing("Larva", w.ahead(0.6f));
             Larva_Brain& l = o.add<Larva_Brain>();
             l.is_template = false;
             l.life_cycle = l.life_timer = 1000.0f;  // no growth step meanwhile
             return o;
         }, [](SceneObject& o) { return o.get<Larva_Brain>()->food; }, "Feed Larva", 2.0f, 3.0f},
        {"queen", [](PlayerActions& w) -> SceneObject& {
             SceneObject& o = w.thing("Queen", w.ahead(0.6f));
             Ant_Queen_Brain& q = o.add<Ant_Queen_Brain>();
             q.enegy_level = 0.4f;
             return o;
         }, [](SceneObject& o) { return o.get<Ant_Queen_Brain>()->enegy_level; }, "Feed Queen", 0.9f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& held = take_piece();
        SceneObject& mouth = c.make(*this);
        frames(1);
        p.enegy_level = 0.3f;
        // With food already held, touching a mouth sets feed_object, and the consume button then
        // feeds it instead of the ant.
        p.contact(*mouth.get<Collider>());
        ASSERT_EQ(p.feed_object.get(), &mouth);
        EXPECT_EQ(p.txt_btn_feed->text, c.label);
        for (float expected : {c.first, c.second}) {
            ASSERT_TRUE(press("Consume Button"));
            seconds(3.1);
            EXPECT_NEAR(c.value(mouth), expected, 1e-5f);
        }
        // At most, rather than equal, leaves room for the ant's own energy to fall during the
        // waits; eating would have raised it.
        EXPECT_LE(p.enegy_level, 0.3f) << "the player's ant ate none of it";
        // Drops the piece, because the next case calls take_piece(), which needs empty mandibles.
        ASSERT_TRUE(press("Mandible Button"));
        seconds(0.6);
        scene.destroy(held);
        scene.destroy(mouth);
        frames(2);
    }
}

TEST_F(PlayerActions, AWallBuiltFromDirtIsListedAndBreakingItGivesTheDirtBack) {
    SceneObject& block = dirt_block();
    // Digging the block is how the ant comes by its dirt, so this test depends on the whole
    // digging action working first.
    focus(block);
    ASSERT_TRUE(press("Mandible Button"));
    seconds(4.2);
    const SceneObject* dirt = p.current_object_in_mandibuala.get();
    ASSERT_NE(dirt, nullptr);
    ASSERT_EQ(dirt->get<Grabable_Object>()->piece_name, "Dirt");
    EXPECT_EQ(p.txt_btn_feed->text, "Build Wall");

    ASSERT_TRUE(press("Consume Button"));
    seconds(3.1);
    ASSERT_EQ(colony.nest_wall.size(), 1u);
    // A plain pointer, good only until the wall is broken; after that the test looks for the wall
    // by name and in the colony's list instead.
    SceneObject* wall = colony.nest_wall[0].get();
    ASSERT_NE(wall, nullptr);
    EXPECT_TRUE(wall->compare_tag("Obstacle"));
    EXPECT_EQ(p.current_object_in_mandibuala.get(), nullptr);
    EXPECT_FALSE(fm::shown(p.consume_button.get()));
    EXPECT_FALSE(stopped());

    // The block stands where the ant faces, so it is removed to leave the wall as the one thing to
    // focus on.
    scene.destroy(block);
    frames(2);
    p.contact(*wall->get<Collider>());
    ASSERT_EQ(p.focused_object.get(), wall);
    ASSERT_TRUE(press("Mandible Button"));
    EXPECT_EQ(animation(), "eat");
    seconds(4.2);
    // Breaking has to undo both sides of building: the object goes and so does its entry in the
    // colony's list.
    EXPECT_TRUE(colony.nest_wall.empty());
    EXPECT_EQ(scene.find("Wall(Clone)"), nullptr);
    ASSERT_NE(p.current_object_in_mandibuala.get(), nullptr);
    EXPECT_EQ(p.current_object_in_mandibuala->get<Grabable_Object>()->piece_name, "Dirt");
}

TEST_F(PlayerActions, DiggingIsOneStepOfTheBlockAndCallsHelpersOnRequest) {
    SceneObject& block = dirt_block();
    const Vec3 before = block.transform().position();
    // Made before the digging starts, so that a free nest worker is there when the help button is
    // pressed.
    Ant_Brain& helper = make_ant(ahead(6.0f), CASTE_NEST_WORKER, false);
    helper.set_caste(CASTE_NEST_WORKER, false);
    EXPECT_FALSE(press("Dig Help Button")) << "hidden until the ant digs";
    focus(block);
    ASSERT_TRUE(press("Mandible Button"));
    EXPECT_TRUE(p.is_grubing);
    EXPECT_NE(p.current_effect.get(), nullptr) << "dust at the mandibles";
    // The progress counts the steps already done, so it still reads 0% while the first one is
    // under way.
    EXPECT_EQ(p.txt_build_progress->text, "0% completed");
    ASSERT_TRUE(press("Dig Help Button"));
    EXPECT_EQ(helper.grub_object.get(), &block) << "a free nest worker comes to dig";
    seconds(4.2);
    EXPECT_FALSE(p.is_grubing);
    EXPECT_EQ(p.current_effect.get(), nullptr);
    // The block travels to one unit short of its end: 5 units, a tenth of them a step.
    EXPECT_NEAR(glm::distance(block.transform().position(), before), 0.5f, 1e-3f);
    // The block stays the colony's current one after the player's step is over, as it is still far
    // from its end.
    EXPECT_EQ(colony.current_dirt_block.get(), block.get<DirtBlock>());
    EXPECT_NE(p.current_object_in_mandibuala.get(), nullptr);
    EXPECT_FALSE(fm::shown(p.grubing_help_button.get()));
    EXPECT_FALSE(fm::shown(&p.txt_build_progress->object()));
}

TEST_F(PlayerActions, ABuildPointHoldsTheAntUntilItsPanelClosesOrItsBuildIsDone) {
    SceneObject& point = thing("Build Point", ahead(), 0.6f);
    point.set_tag("builder");
    point.add<Build_Initiator>();
    focus(point);
    ASSERT_TRUE(press("Mandible Button"));
    EXPECT_TRUE(fm::shown(p.build_panel.get()));
    // Opening the panel lets go of the build point, so the focus is empty although the ant still
    // stands in front of it.
    EXPECT_EQ(p.focused_object.get(), nullptr);
    // Longer than the 4.2 s an action takes here, so the ant is held by the open panel and not by
    // a timer.
    seconds(5.0);
    EXPECT_TRUE(stopped()) << "stopped while the panel is open";
    ASSERT_TRUE(press("Build Close Button"));
    EXPECT_FALSE(fm::shown(p.build_panel.get()));
    EXPECT_FALSE(stopped());

    // The stop is set by hand, since closing the panel has just freed the ant; build() then has to
    // release it by itself.
    p.mover->is_stop = true;
    p.build();
    seconds(4.2);
    EXPECT_FALSE(stopped());
    ASSERT_NE(p.current_object_in_mandibuala.get(), nullptr) << "a build leaves dirt in empty mandibles";
    EXPECT_EQ(p.current_object_in_mandibuala->get<Grabable_Object>()->piece_name, "Dirt");
}

TEST_F(PlayerActions, AQueenLaysAnEggOnlyAboveHalfEnergy) {
    SceneObject& egg = scene.create("Egg");
    egg.add<Egg>();
    // Inactive, so the template is not among the eggs counted below: the first case expects 0
    // although it exists.
    egg.set_active(false);
    p.egg = &egg;
    EXPECT_FALSE(press("Egg Button")) << "a worker has no egg button";
    p.set_player_character(Player_Brain::queen);
    struct Case {
        float energy;
        bool lays;
    } cases[] = {{0.5f, false}, {0.6f, true}};
    // The order matters, because eggs stay in the scene: the refused case comes first and counts
    // 0, the laying one then counts 1. Exactly half is refused, so the limit itself is not enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        p.enegy_level = c.energy;
        // Closes the dialog left open by the refused case, which would otherwise still be shown
        // when the next one expects none.
        p.close_info_diag();
        ASSERT_TRUE(press("Egg Button"));
        EXPECT_EQ(animation(), "hit");
        // The button stays shown while the egg is being laid, so the press succeeds; the count
        // after the wait shows that it had no effect.
        EXPECT_TRUE(press("Egg Button")) << "a second press while laying adds no egg";
        seconds(3.1);
        const std::vector<Egg*> eggs = scene.find_components<Egg>();
        EXPECT_EQ(eggs.size(), c.lays ? 1u : 0u);
        EXPECT_EQ(fm::shown(p.info_dialog.get()), !c.lays);
        if (!c.lays) {
            EXPECT_EQ(p.infodiagtxt->text, Player_Brain::egg_energy_text);
        }
        for (Egg* e : eggs) {
            EXPECT_FALSE(e->is_template) << "it develops";
            EXPECT_NEAR(glm::distance(e->transform().position(), p.animator_queen->transform().position()), 1.0f, 1e-3f);
        }
        EXPECT_FLOAT_EQ(p.enegy_level, c.energy) << "laying costs nothing";
        EXPECT_FALSE(stopped());
    }
}

TEST_F(PlayerActions, APressWithSomethingHeldDropsItWhateverIsInFocus) {
    const char* focus_tags[] = {"food_source", "Obstacle", "obj"};
    for (const char* tag : focus_tags) {
        SCOPED_TRACE(tag);
        SceneObject& held = take_piece();
        SceneObject& other = thing("Other", ahead(2.0f));
        other.set_tag(tag);
        if (std::string(tag) == "food_source") other.add<Food_Source>();
        // The focus is set directly instead of through a contact, so each tag is tried with the
        // same arguments and the same thing in the mandibles.
        p.set_on_focus_object(&other, 10.0f, p.mandibel_button.get());
        ASSERT_TRUE(press("Mandible Button"));
        EXPECT_EQ(animation(), "attack");
        seconds(0.6);
        EXPECT_EQ(p.current_object_in_mandibuala.get(), nullptr);
        EXPECT_EQ(held.transform().parent(), nullptr);
        // Being held changes the piece's body, collider and reservation; the drop must put back
        // each of them, or the piece would hang in the air or could not be picked up again.
        EXPECT_TRUE(held.get<Rigidbody>()->use_gravity());
        EXPECT_FALSE(held.get<Rigidbody>()->is_kinematic());
        EXPECT_TRUE(held.get<Collider>()->enabled());
        EXPECT_FALSE(held.get<Grabable_Object>()->is_reservated);
        EXPECT_EQ(colony.nest_wall.size(), 0u);
        scene.destroy(held);
        scene.destroy(other);
        frames(2);
    }
}

TEST_F(PlayerActions, BitingAnInsectTurnsTowardsItAndHurtsItOneTimeInThree) {
    // Three to the right and one forward puts the beetle about 72 degrees off the ant's heading,
    // which leaves a clear turn to measure.
    SceneObject& beetle = thing("Beetle", p.transform().position() + p.transform().right() * 3.0f + p.transform().forward());
    beetle.add<Insect_Brain>().is_template = true;  // stands still
    focus(beetle);
    // The height difference is dropped from the direction, so only the turn in the horizontal
    // plane counts.
    const auto off = [&] {
        const Vec3 to = beetle.transform().position() - p.transform().position();
        return angle_between(p.transform().forward(), Vec3{to.x, 0.0f, to.z});
    };
    const float before = off();
    ASSERT_TRUE(press("Mandible Button"));
    EXPECT_LT(off(), before) << "turned towards it";
    seconds(2.1);
    EXPECT_FALSE(stopped());
    // Starts at 1 because the press above was the first bite, which makes 30 in total.
    for (int bite = 1; bite < 30; ++bite) {
        ASSERT_TRUE(press("Mandible Button"));
        seconds(2.1);
    }
    // Health lost, counted in bites: a beetle left with 0.2 gives (1 - 0.2) / 0.1 = 8. A part of a
    // bite would show as a fraction in the next check.
    const float hurt = (1.0f - beetle.get<Insect_Brain>()->health_level) / 0.1f;
    EXPECT_NEAR(hurt, std::round(hurt), 1e-3f) << "each hurting bite takes 0.1";
    // One in three of 30 bites is about 10; the bounds are wide because each bite is left to
    // chance.
    EXPECT_GT(hurt, 3.0f);
    EXPECT_LT(hurt, 20.0f);
}

TEST_F(PlayerActions, ATakenTickIsPutDownToWanderWhereItWasLeft) {
    SceneObject& tick = thing("Tick", ahead());
    // Set before the tick is taken, so the last check can tell a restored state from a fixed one:
    // a dropped piece of food ends up not kinematic, the tick has to stay so.
    tick.add<Rigidbody>().set_kinematic(true);
    Insect_Brain& brain = tick.add<Insect_Brain>();
    brain.is_template = true;
    SceneObject& model = scene.create("Insect Tick FBX", &tick);
    model.add<Animator>();
    tick.add<Carrying_Object>().animator = &model.add<Animator_Object>();
    focus(tick);
    ASSERT_TRUE(press("Mandible Button"));
    EXPECT_TRUE(brain.is_took);
    seconds(0.6);
    ASSERT_EQ(p.current_object_in_mandibuala.get(), &tick);
    EXPECT_FALSE(tick.get<Collider>()->enabled());
    ASSERT_TRUE(press("Mandible Button"));
    seconds(0.6);
    EXPECT_EQ(p.current_object_in_mandibuala.get(), nullptr);
    EXPECT_FALSE(brain.is_took);
    EXPECT_EQ(brain.x_walk_range, Vec2(-5.0f, 5.0f));
    EXPECT_EQ(brain.z_walk_range, Vec2(-5.0f, 5.0f));
    // The range of -5 to 5 goes with this new start, the ant's own position. The exact comparison
    // holds because the ant has not moved since.
    EXPECT_EQ(brain.start_pos, p.transform().position());
    EXPECT_TRUE(tick.get<Collider>()->enabled()) << "it can be sensed again";
    EXPECT_TRUE(tick.get<Rigidbody>()->is_kinematic()) << "its body as it was";
}

// Whatever the action works on may go during its wait: the action then ends at its next step,
// the ant free, the mandibles not armed, nothing taken.
TEST_F(PlayerActions, AnActionWhoseObjectWentMeanwhileEndsCleanly) {
    struct Case {
        const char* what;
        // Starts the action and hands back a Ref to the object that the loop will destroy while
        // the action is still waiting.
        std::function<Ref<SceneObject>(PlayerActions&)> start;  // returns what goes
        // Seconds to run after the object is gone, chosen by the kind of action: 0.6 for taking,
        // 3.1 for the consume button, 4.2 for bites and digging.
        double wait;
        bool holds_afterwards;
    } cases[] = {
        {"fruit gone while biting", [](PlayerActions& w) {
             SceneObject& f = w.fruit();
             w.focus(f);
             ui::press(w.scene, "Mandible Button");
             return Ref<SceneObject>(&f);
         }, 4.2, false},
        {"piece gone while being taken", [](PlayerActions& w) {
             SceneObject& o = w.piece(5.0f, w.ahead());
             w.focus(o);
             ui::press(w.scene, "Mandible Button");
             return Ref<SceneObject>(&o);
         }, 0.6, false},
        {"piece gone while being eaten", [](PlayerActions& w) {
             SceneObject& o = w.take_piece();
             ui::press(w.scene, "Consume Button");
             return Ref<SceneObject>(&o);
         }, 3.1, false},
        {"dirt gone while building", [](PlayerActions& w) {
             SceneObject& o = w.take_piece();
             // The case relies on the piece's name to make the press build rather than eat, so it
             // needs no digging beforehand.
             o.get<Grabable_Object>()->piece_name = "Dirt";
             ui::press(w.scene, "Consume Button");
             return Ref<SceneObject>(&o);
         }, 3.1, false},
        {"wall gone while breaking", [](PlayerActions& w) {
             // Only the tag makes this a wall; it is not entered in the colony's list, which is
             // therefore expected to be empty afterwards.
             SceneObject& o = w.thing("Wall", w.ahead());
             o.set_tag("Obstacle");
             w.focus(o);
             ui::press(w.scene, "Mandible Button");
             return Ref<SceneObject>(&o);
         }, 4.2, false},
        {"block gone while digging", [](PlayerActions& w) {
             SceneObject& o = w.dirt_block();
             w.focus(o);
             ui::press(w.scene, "Mandible Button");
             return Ref<SceneObject>(&o);
         }, 4.2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<SceneObject> doomed = c.start(*this);
        // Proves that the action really began; without it a press that did nothing would pass the
        // checks below.
        ASSERT_TRUE(stopped());
        // Shorter than the shortest action, so the object goes in the middle of the wait and not
        // after it.
        seconds(0.2);
        scene.destroy(*doomed);
        seconds(c.wait);
        EXPECT_FALSE(stopped());
        EXPECT_EQ(p.current_object_in_mandibuala.get() != nullptr, c.holds_afterwards);
        EXPECT_FALSE(p.mandibles_armed());
        EXPECT_FALSE(fm::shown(p.consume_button.get()));
        // A bite disables the consume button while it runs, so an action that breaks off must
        // enable it again or the ant could not eat any more.
        EXPECT_TRUE(p.consume_button->interactable);
        EXPECT_FALSE(p.is_grubing);
        EXPECT_EQ(p.current_effect.get(), nullptr);
        EXPECT_TRUE(colony.nest_wall.empty());
        // Gives a late step of this action time to run out before the next case begins.
        seconds(3.5);
    }
}

TEST_F(PlayerActions, TheDeadAntActsNoMoreAndAnActionEndingMeanwhileDoesNotFreeIt) {
    SceneObject& apple = fruit();
    focus(apple);
    ASSERT_TRUE(press("Mandible Button"));
    p.health_level = 0.0f;
    p.die();
    // The bite begun before the death would have ended by now and freed a living ant.
    seconds(4.2);
    EXPECT_TRUE(stopped()) << "still dead";
    // Sets a known animation by hand, so that a snap or a bite after it would show as a changed
    // name.
    p.animator->play("die");
    // The results are ignored: whether the buttons can still be pressed is open, only the lack of
    // any effect is checked.
    press("Mandible Button");
    press("Consume Button");
    EXPECT_EQ(animation(), "die") << "the dead ant neither snaps nor eats";
    EXPECT_TRUE(stopped());
}

TEST_F(PlayerActions, WhatTheMandiblesHoldGoesWithTheBodyAndIsForgottenWhenTakenAway) {
    SceneObject& held = take_piece();
    // Changes the body while the piece is held, so it has to move from the old body's mandibles to
    // the queen's.
    p.set_player_character(Player_Brain::queen);
    frames(1);
    EXPECT_EQ(p.current_object_in_mandibuala.get(), &held);
    EXPECT_TRUE(held.transform().is_child_of(p.mandibula_queen->transform())) << "the queen's mandibles hold it now";
    EXPECT_TRUE(held.active_in_hierarchy()) << "seen with the body shown";

    SceneObject& thief = scene.create("Thief");
    // The parent is changed without telling the player, which has to notice by itself within a
    // frame that the piece is no longer in its mandibles.
    held.transform().set_parent(&thief.transform());
    frames(1);
    EXPECT_EQ(p.current_object_in_mandibuala.get(), nullptr);
    scene.destroy(held);
    frames(2);
    EXPECT_FALSE(p.mandibles_armed()) << "nothing held, nothing in focus";
}

}  // namespace
}  // namespace fm::test
