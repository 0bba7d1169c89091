/*
 * Checks the player's ant through its own methods and the canvas: what it focuses by touch or tap,
 * how it loses that focus, the health step with its dialogs, death and respawn, blows, character
 * bodies and status bars. Each test gets a fresh world with one player, sets fields or places
 * objects, lets frames or seconds pass and reads the state back. Touches are handed straight to
 * contact(), and the health step is often called directly, so a test decides when they happen.
 * Tables of cases share one player, so every round has to clear away what could disturb the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "agents/insect_brain.hpp"
#include "agents/larva_brain.hpp"
#include "engine/camera.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_actions.hpp"
#include "player/player_fixture.hpp"
#include "world/animator_object.hpp"
#include "world/food_source.hpp"
#include "world/grabable_object.hpp"
#include "world/insect_body_part.hpp"

namespace fm::test {
namespace {

// PlayerWorld is the first base, so the scene, colony, loader and canvas exist before the
// initializer of p calls make_player(), which hands them to the content builders.
struct PlayerBrain : PlayerWorld, ::testing::Test {
    // One frame has already run when a test body starts, because make_player() ends with
    // frames(1).
    Player_Brain& p = make_player();

    // An object that does not exist counts as hidden too, so a false result alone does not prove
    // that the name is right. Checking the whole hierarchy means that a closed parent hides its
    // children.
    bool shown(const char* name) const {
        const SceneObject* o = scene.find(name, true);
        return o && o->active_in_hierarchy();
    }
    // Gives the object a collider, which contact() takes as its argument, but no tag or brain. The
    // caller adds whatever decides the kind. The scene owns the result.
    SceneObject& thing(const char* name, const Vec3& at) {
        SceneObject& o = scene.create(name);
        o.transform().set_position(at);
        o.add<SphereCollider>().set_radius(0.3f);
        return o;
    }
    // Just in front of the mandibles.
    Vec3 ahead(float d = 1.0f) const { return p.mandibula_trans->transform().position() + p.transform().forward() * d; }
};

// What touches the ant, and what it focuses: the object (or another one), the reach and button.
struct ContactCase {
    const char* what;
    // Takes the fixture as a parameter because the lambdas in the table capture nothing.
    std::function<SceneObject&(PlayerBrain&)> make;
    bool focused;
    // Compared only when the object is focused; the 0 in the other rows is a filler.
    float reach;
    // Chooses between two outcomes for a focused object: true arms the mandibles, false shows the
    // Interact Button instead, as for the nest mate.
    bool on_mandibles;
};

// All kinds go through the same player in turn. Since armed mandibles keep their focus, a round
// that left them armed would make the next contact fail for the wrong reason.
TEST_F(PlayerBrain, ContactsFocusByTheirKind) {
    const ContactCase cases[] = {
        {"loose object", [](PlayerBrain& w) -> SceneObject& {
             SceneObject& o = w.thing("Stone", w.ahead());
             o.set_tag("obj");
             return o;
         }, true, 4.0f, true},
        {"wall block", [](PlayerBrain& w) -> SceneObject& {
             SceneObject& o = w.thing("Block", w.ahead());
             o.set_tag("dirt");
             return o;
         }, true, 10.0f, true},
        {"food piece", [](PlayerBrain& w) -> SceneObject& {
             SceneObject& o = w.thing("Piece", w.ahead());
             o.add<Grabable_Object>().piece_name = "Berry";
             return o;
         }, true, 4.0f, true},
        {"built wall", [](PlayerBrain& w) -> SceneObject& {
             SceneObject& o = w.thing("Wall", w.ahead());
             o.set_tag("Obstacle");
             return o;
         }, true, 4.0f, true},
        {"fruit", [](PlayerBrain& w) -> SceneObject& {
             SceneObject& o = w.thing("Apple", w.ahead());
             o.set_tag("food_source");
             return o;
         }, true, 16.0f, true},
        {"build point", [](PlayerBrain& w) -> SceneObject& {
             SceneObject& o = w.thing("Build Point", w.ahead());
             o.set_tag("builder");
             return o;
         }, true, 10.0f, true},
        {"living insect", [](PlayerBrain& w) -> SceneObject& {
             SceneObject& o = w.thing("Beetle", w.ahead());
             o.add<Insect_Brain>().is_template = true;
             return o;
         }, true, 18.0f, true},
        {"dead insect", [](PlayerBrain& w) -> SceneObject& {
             SceneObject& o = w.thing("Beetle", w.ahead());
             // An insect counts as dead here when its brain component is disabled; the object and
             // its collider are still there to be touched.
             o.add<Insect_Brain>().set_enabled(false);
             return o;
         }, false, 0.0f, false},
        {"nest mate", [](PlayerBrain& w) -> SceneObject& { return w.make_ant(w.ahead(), CASTE_SCOUT, false).object(); }, true,
         10.0f, false},
        {"dead nest mate", [](PlayerBrain& w) -> SceneObject& {
             Ant_Brain& a = w.make_ant(w.ahead(), CASTE_SCOUT, false);
             // For an ant it is the is_dead flag, with the component left enabled, that makes the
             // contact count for nothing.
             a.is_dead = true;
             return a.object();
         }, false, 0.0f, false},
        {"nest floor", [](PlayerBrain& w) -> SceneObject& {
             SceneObject& o = w.thing("Floor", w.ahead());
             o.set_tag("environment");
             return o;
         }, false, 0.0f, false},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& other = c.make(*this);
        frames(1);
        p.contact(*other.get<Collider>());
        // For a kind that takes no focus this says only that the focus is not this object; the
        // checks after the removal ask for no focus at all.
        EXPECT_EQ(p.focused_object.get() == &other, c.focused);
        EXPECT_EQ(p.mandibles_armed(), c.on_mandibles);
        if (c.focused) {
            EXPECT_FLOAT_EQ(p.min_focus_distance, c.reach);
            EXPECT_EQ(shown("Interact Button"), !c.on_mandibles);
        }
        // Out of play: the frame after it went drops the focus and disarms the button.
        scene.destroy(other);
        frames(2);
        EXPECT_EQ(p.focused_object.get(), nullptr);
        EXPECT_FALSE(p.mandibles_armed());
        EXPECT_FALSE(shown("Interact Button"));
    }
}

// Touching a limb has to act like touching the insect: the leg's collider goes in, and the body it
// names comes out as the focus, with the 18 units of a directly touched insect.
TEST_F(PlayerBrain, InsectLimbFocusesItsBodyAndShowsTheEnemyDisplay) {
    // The body stands 3 units ahead and the leg 1 unit, so the two are apart but the body is well
    // inside the reach of 18 and the focus lasts through the next frame.
    SceneObject& body = thing("Spider", ahead(3.0f));
    body.add<Insect_Brain>().is_template = true;
    SceneObject& leg = thing("Leg", ahead());
    leg.add<Insect_Body_Part>().insect_main_body = &body;
    frames(1);
    p.contact(*leg.get<Collider>());
    EXPECT_EQ(p.focused_object.get(), &body);
    EXPECT_FLOAT_EQ(p.min_focus_distance, 18.0f);
    frames(1);
    EXPECT_TRUE(shown("Enemy Display")) << "a living insect in focus shows its health over it";
    ASSERT_NE(p.interact_marker.get(), nullptr) << "a creature in focus carries the marker";
    // The body stays in the scene with only its brain switched off, so the display has to follow
    // the insect's life and not just the object's existence.
    body.get<Insect_Brain>()->set_enabled(false);
    frames(1);
    EXPECT_FALSE(shown("Enemy Display"));
}

// Three things block a new focus, each tested with the same stone: armed mandibles, digging and a
// stopped mover.
TEST_F(PlayerBrain, ArmedMandiblesAndDiggingTakeNoNewFocus) {
    SceneObject& fruit = thing("Apple", ahead());
    fruit.set_tag("food_source");
    frames(1);
    p.contact(*fruit.get<Collider>());
    ASSERT_EQ(p.focused_object.get(), &fruit);
    // Half as far away as the fruit, so a rule that preferred the nearer object would show up
    // here.
    SceneObject& stone = thing("Stone", ahead(0.5f));
    stone.set_tag("obj");
    frames(1);
    p.contact(*stone.get<Collider>());
    EXPECT_EQ(p.focused_object.get(), &fruit) << "the armed mandibles keep their focus";

    scene.destroy(fruit);
    frames(2);
    // Must hold before going on: with the mandibles still armed, the next two checks would pass
    // without testing digging or stopping.
    ASSERT_FALSE(p.mandibles_armed());
    p.is_grubing = true;
    p.contact(*stone.get<Collider>());
    EXPECT_EQ(p.focused_object.get(), nullptr) << "digging takes no new focus";
    p.is_grubing = false;
    p.mover->is_stop = true;
    p.contact(*stone.get<Collider>());
    EXPECT_EQ(p.focused_object.get(), nullptr) << "a stopped ant takes no new focus";
    p.mover->is_stop = false;
    // The counter-check: with both flags cleared the very same contact is accepted, so the two
    // refusals above came from the flags.
    p.contact(*stone.get<Collider>());
    EXPECT_EQ(p.focused_object.get(), &stone);
}

TEST_F(PlayerBrain, FocusIsLostOffTheHeadingOrOutOfReach) {
    // A true result from calc_heading_angle() means the focus is lost. The 60 degree row sits 1
    // ahead and 1.74 aside, about 2 units away and inside the reach of 4, so only the angle can
    // lose it. Fruit is kept at the side and even behind, so for it only distance counts, and the
    // last row shows that a distance equal to the reach is already too far.
    struct Case {
        const char* what;
        const char* tag;
        float reach, ahead, aside;
        bool lost;
    } cases[] = {
        {"piece ahead in reach", "obj", 4.0f, 2.0f, 0.0f, false},
        {"piece in reach, 60 degrees off", "obj", 4.0f, 1.0f, 1.74f, true},
        {"piece out of reach", "obj", 4.0f, 4.5f, 0.0f, true},
        {"fruit at the side in reach", "food_source", 16.0f, 0.0f, 10.0f, false},
        {"fruit behind in reach", "food_source", 16.0f, -8.0f, 0.0f, false},
        {"fruit at 16 units", "food_source", 16.0f, 16.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& o = scene.create("Target");
        o.set_tag(c.tag);
        // The tag is a plain char pointer, so it is wrapped in a string to compare the text and
        // not the addresses.
        if (std::string(c.tag) == "food_source") o.add<Food_Source>();
        const Transform& mouth = p.mandibula_trans->transform();
        o.transform().set_position(mouth.position() + p.transform().forward() * c.ahead + p.transform().right() * c.aside);
        // No contact() runs in this test, so the reach that it would have stored is set by hand.
        p.min_focus_distance = c.reach;
        EXPECT_EQ(p.calc_heading_angle(o), c.lost);
        scene.destroy(o);
    }
}

// The wall stands at 6 units, between the player and the mate at 12, and is 20 units wide and
// high, so a ray that hit walls would stop there.
TEST_F(PlayerBrain, TapsFocusAntsBehindWallsButNotWithArmedMandibles) {
    Ant_Brain& mate = make_ant(position() + Vec3{0.0f, 0.0f, 12.0f}, CASTE_SCOUT, false);
    SceneObject& wall = scene.create("Wall");
    wall.transform().set_position(position() + Vec3{0.0f, 1.0f, 6.0f});
    wall.add<BoxCollider>().set_size({20.0f, 20.0f, 1.0f});
    frames(1);
    const Camera* cam = cameras().get_current_camer();
    ASSERT_NE(cam, nullptr);
    const Vec2 screen = engine.input().screen_size();
    // Aims 0.4 above the mate's origin, and turns that point into the screen position that the
    // click uses.
    const Vec3 at = cam->world_to_screen_point(mate.transform().position() + Vec3{0.0f, 0.4f, 0.0f}, screen.x, screen.y);
    // A point behind the camera could still give x and y values, so the depth has to be positive
    // before they are used for a click.
    ASSERT_GT(at.z, 0.0f);
    input.click(engine.time().time(), 0, {at.x, at.y});
    frames(2);
    EXPECT_EQ(p.focused_object.get(), &mate.object()) << "the tap ray sees only the ants";
    // A tap gives a longer reach than a touch: 20 units against the 10 of a nest mate in contact.
    EXPECT_FLOAT_EQ(p.min_focus_distance, 20.0f);
    EXPECT_TRUE(shown("Interact Button"));

    p.focused_object.reset();
    // The green colour alone is enough to make the mandibles count as armed for this check. The
    // focus was cleared first, so a tap that got through would be seen.
    p.mandibel_button->color = Color::green();
    input.click(engine.time().time(), 0, {at.x, at.y});
    frames(2);
    EXPECT_EQ(p.focused_object.get(), nullptr) << "armed mandibles ignore taps";
}

// The health step once a second: energy falls by 0.002; at 0 health falls by 0.005 unless in
// sandbox mode; near 0 health the ant dies, in sandbox mode it is made whole again.
TEST_F(PlayerBrain, HealthStep) {
    // Worked rows: 0.501 - 0.002 = 0.499 drops below half and warns. An energy of 0.001 stops at 0
    // instead of going negative, and health loses 0.005 in that same step. Health 0.014 - 0.005 =
    // 0.009 is near enough to 0 to die. In the last row sandbox mode lifts health from 0.005 to 1,
    // while energy still falls to 0.798.
    struct Case {
        const char* what;
        float energy, health;
        bool sandbox;
        float energy_after, health_after;
        bool warned, dead;
    } cases[] = {
        {"full", 1.0f, 1.0f, false, 0.998f, 1.0f, false, false},
        {"falling below half", 0.501f, 1.0f, false, 0.499f, 1.0f, true, false},
        {"spent", 0.001f, 1.0f, false, 0.0f, 0.995f, true, false},
        {"spent, sandbox", 0.0f, 1.0f, true, 0.0f, 1.0f, true, false},
        {"dying", 0.0f, 0.014f, false, 0.0f, 0.009f, true, true},
        {"bitten to the end, sandbox", 0.8f, 0.005f, true, 0.798f, 1.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.is_sandbox_mode = c.sandbox ? 1 : 0;
        p.enegy_level = c.energy;
        p.health_level = c.health;
        // The warning comes once per fall and several rows in a row are low on energy, so the flag
        // and the dialog are reset before every step.
        p.is_okay = true;
        p.close_info_diag();
        // Called directly with no time passing, so exactly one step lies between the values set
        // and the values read.
        p.upadte_health_params();
        EXPECT_NEAR(p.enegy_level, c.energy_after, 1e-6f);
        EXPECT_NEAR(p.health_level, c.health_after, 1e-6f);
        EXPECT_EQ(shown("Information Dialog"), c.warned);
        if (c.warned) {
            EXPECT_EQ(p.infodiagtxt->text, "Your energy level is too low. Eat some food!");
        }
        EXPECT_EQ(p.is_dead(), c.dead);
        // The step winds its own timer up again, which gives the one-second rhythm after the
        // longer first wait.
        EXPECT_FLOAT_EQ(p.update_health_timer, 1.0f);
        // Only the dialog is put away; no respawn runs, so the next row starts from whatever else
        // death left behind.
        if (p.is_dead()) p.die_diag->set_active(false);
    }
}

TEST_F(PlayerBrain, LowEnergyWarningComesOncePerFall) {
    p.enegy_level = 0.4f;
    p.upadte_health_params();
    EXPECT_TRUE(shown("Information Dialog"));
    ASSERT_TRUE(ui::press(scene, "Information OK Button"));
    // Five more steps take off just 0.01 in all, so energy stays below half throughout and no new
    // fall takes place.
    for (int i = 0; i < 5; ++i) p.upadte_health_params();
    EXPECT_FALSE(shown("Information Dialog")) << "not every second";
    p.enegy_level = 0.9f;
    // The step has to see the high level once. Without this call the drop back to 0.4 would look
    // like the same long fall and bring no warning.
    p.upadte_health_params();
    p.enegy_level = 0.4f;
    p.upadte_health_params();
    EXPECT_TRUE(shown("Information Dialog")) << "again after the next fall";
}

// The sums bracket the steps: after 9.9 s none has run, after 10.1 s one has (1 - 0.002 = 0.998),
// and after 11.1 s a second (0.996).
TEST_F(PlayerBrain, FirstHealthStepComesTenSecondsIn) {
    seconds(9.9);
    EXPECT_FLOAT_EQ(p.enegy_level, 1.0f);
    seconds(0.2);
    EXPECT_NEAR(p.enegy_level, 0.998f, 1e-6f);
    seconds(1.0);
    EXPECT_NEAR(p.enegy_level, 0.996f, 1e-6f);
}

TEST_F(PlayerBrain, DeathDialogRespawnsAtTheStartAfterTwoSeconds) {
    const Vec3 start = position();
    // Moved well away, so that standing at the start later can only come from the respawn.
    player->transform().set_position(start + Vec3{20.0f, 0.0f, 20.0f});
    // Below full on purpose, so that the refill to 1 on respawn can be seen.
    p.enegy_level = 0.2f;
    p.health_level = 0.0f;
    p.upadte_health_params();
    ASSERT_TRUE(p.is_dead());
    EXPECT_TRUE(mover().is_stop);
    EXPECT_EQ(p.animator->animate_string, "die");
    input.joystick(engine.time().time(), {0.0f, 1.0f}, 0.5);
    seconds(0.5);
    EXPECT_NEAR(glm::distance(position(), start + Vec3{20.0f, 0.0f, 20.0f}), 0.0f, 0.3f) << "the dead do not walk";

    ASSERT_TRUE(ui::press(scene, "Respawn Button"));
    // The levels are refilled at the press, but the ant stays dead, hidden and without movement
    // until the wait is over. Full health therefore does not mean that it is alive.
    EXPECT_FLOAT_EQ(p.enegy_level, 1.0f);
    EXPECT_FLOAT_EQ(p.health_level, 1.0f);
    EXPECT_FALSE(mover().enabled());
    EXPECT_FALSE(p.current_body()->active_self());
    // 1.9 s and then 2.1 s after the press enclose the two seconds of waiting.
    seconds(1.9);
    EXPECT_TRUE(p.is_dead());
    seconds(0.2);
    EXPECT_FALSE(p.is_dead());
    EXPECT_TRUE(mover().enabled());
    EXPECT_FALSE(mover().is_stop);
    EXPECT_TRUE(p.current_body()->active_self());
    EXPECT_LT(glm::distance(position(), start), 0.3f);
}

TEST_F(PlayerBrain, BlowStopsTheAntForABitButNotTheDead) {
    p.player_hited();
    EXPECT_TRUE(mover().is_stop);
    EXPECT_EQ(p.animator->animate_string, "hit");
    seconds(1.7);
    EXPECT_FALSE(mover().is_stop);

    p.player_hited();
    // Death comes while the blow is still running. The end of the blow normally clears is_stop,
    // and must not do so now.
    p.die();
    seconds(1.7);
    EXPECT_TRUE(mover().is_stop) << "a blow's end does not raise the dead";
}

// Two characters share the Queen Body, so the wings and the egg and fly buttons are what tell them
// apart.
TEST_F(PlayerBrain, CharactersShowTheirBodyAndButtons) {
    struct Case {
        std::int32_t code;
        const char* body;
        bool egg, fly, wings;
    } cases[] = {
        {Player_Brain::worker, "Worker Body", false, false, false},
        {Player_Brain::queen, "Queen Body", true, false, false},
        {Player_Brain::male, "Male Body", false, true, false},
        {Player_Brain::winged_queen, "Queen Body", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Set before every switch, as otherwise the check at the end of the round would pass
        // without the switch resetting anything.
        mover().is_flying = true;
        p.set_player_character(c.code);
        EXPECT_EQ(p.current_chracter, c.code);
        for (const char* body : {"Worker Body", "Queen Body", "Male Body"})
            EXPECT_EQ(scene.find(body, true)->active_self(), std::string(body) == c.body) << body;
        EXPECT_EQ(p.current_body(), scene.find(c.body, true));
        // Brain and mover must use the same animator after a switch, or one of them would go on
        // driving a hidden body.
        EXPECT_EQ(mover().animator.get(), p.animator.get());
        // Focus distances and headings are measured from the mandibles, so they have to belong to
        // the body now shown.
        EXPECT_TRUE(p.mandibula_trans->transform().is_child_of(p.current_body()->transform()));
        EXPECT_EQ(shown("Egg Button"), c.egg);
        EXPECT_EQ(shown("Fly Button"), c.fly);
        EXPECT_EQ(p.wing->active_self(), c.wings);
        EXPECT_FALSE(mover().is_flying) << "a new character starts on the ground";
    }
    // A code outside the four characters shows no body and leaves mandibula_trans null, so callers
    // must not count on it after such a switch.
    p.set_player_character(7);
    for (const char* body : {"Worker Body", "Queen Body", "Male Body"}) EXPECT_FALSE(scene.find(body, true)->active_self());
    EXPECT_EQ(p.mandibula_trans.get(), nullptr);
}

TEST_F(PlayerBrain, CharacterPanelSwitchesAndCloses) {
    ASSERT_TRUE(ui::press(scene, "Character Button"));
    EXPECT_TRUE(shown("Character Panel"));
    ASSERT_TRUE(ui::press(scene, "Character Male"));
    EXPECT_EQ(p.current_chracter, Player_Brain::male);
    EXPECT_FALSE(shown("Character Panel"));
    // Switching without the panel goes from male to queen and from there to worker.
    p.change_character();
    EXPECT_EQ(p.current_chracter, Player_Brain::queen);
    p.change_character();
    EXPECT_EQ(p.current_chracter, Player_Brain::worker);
}

// The first health step is ten seconds away, so the levels set here stay untouched while the bars
// refresh.
TEST_F(PlayerBrain, BarsShowEnergyAndHealthTwiceASecond) {
    p.enegy_level = 0.375f;
    p.health_level = 0.8f;
    seconds(0.25);
    EXPECT_EQ(scene.find("Energy Value")->get<ui::Text>()->text, "100 %") << "not refreshed yet";
    seconds(0.35);
    // 37.5 is cut down to 37 in the text, while the bar gets the unrounded 0.375.
    EXPECT_EQ(scene.find("Energy Value")->get<ui::Text>()->text, "37 %");
    EXPECT_FLOAT_EQ(scene.find("Energy Bar")->get<ui::Image>()->fill_amount(), 0.375f);
    EXPECT_EQ(scene.find("Health Value")->get<ui::Text>()->text, "80 %");
    p.health_level = -0.2f;
    seconds(0.5);
    EXPECT_EQ(scene.find("Health Value")->get<ui::Text>()->text, "0 %") << "an overdrawn level shows as empty";
}

// ui::press() returns false for a button that is not shown. A fresh worker has none of these five
// on screen.
TEST_F(PlayerBrain, HiddenButtonsDoNothing) {
    for (const char* name : {"Fly Button", "Egg Button", "Respawn Button", "Interact Button", "Consume Button"})
        EXPECT_FALSE(ui::press(scene, name)) << name;
    EXPECT_FALSE(mover().is_flying);
}

}  // namespace
}  // namespace fm::test
