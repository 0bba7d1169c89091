/*
 * Plays the player's side of the interaction panel: an ant is put in focus, interact() presses the
 * button that opens the panel or closes it again, and the tests press the panel's own buttons.
 * They then check the labels, the plan in the ant's state_list and the marker above it. Focus,
 * panel and marker belong to Player_Brain and last from one press to the next, so each test has to
 * keep track of whether the panel is open.
 */
#include <gtest/gtest.h>

#include <string>

#include "agents/ant_behaviour_queen.hpp"
#include "agents/ant_queen_brain.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_actions.hpp"
#include "player/ant_panel.hpp"
#include "player/player_fixture.hpp"
#include "world/grabable_object.hpp"

namespace fm::test {
namespace {

struct InteractionPanel : PlayerWorld, ::testing::Test {
    Player_Brain& p = make_player();

    // Serves plain texts and button labels alike, hence the search through the children. A failed
    // lookup returns a marker text, so the comparison fails with a readable message and not on a
    // null pointer.
    std::string text(const char* name) const {
        const SceneObject* o = scene.find(name, true);
        const ui::Text* t = o ? o->get_in_children<ui::Text>(true) : nullptr;
        return t ? t->text : "<missing>";
    }
    bool panel_shown() const { return p.intertact_panel->active_self(); }
    // Both lookups are dereferenced directly, so the name has to belong to an existing object with
    // a button.
    ui::Button& button(const char* name) { return *scene.find(name, true)->get<ui::Button>(); }
    Ant_Panel& orders() { return *p.intertact_panel->get<Ant_Panel>(); }

    // A nest mate just in front of the player, in the focus as a tap puts it there.
    Ant_Brain& mate(std::int32_t caste = CASTE_SCOUT, bool soldier = false) {
        Ant_Brain& a = make_ant(position() + Vec3{0.0f, 0.0f, 3.0f}, caste, false);
        a.is_soldier = soldier;
        frames(1);
        focus(a);
        return a;
    }
    Ant_Queen_Brain& queen() {
        SceneObject& body = scene.create("Queen");
        body.transform().set_position(position() + Vec3{0.0f, 0.0f, 3.0f});
        body.add<Animator>();
        body.add<Animator_Object>();
        body.add<Ant_Behaviour_Queen>();
        Ant_Queen_Brain& q = body.add<Ant_Queen_Brain>();
        // Colony and terrain are set before the first frame runs with the new brain.
        q.colony = &colony;
        q.terrain = &terrain;
        frames(1);
        focus(q);
        return q;
    }
    void focus(Ant_Brain& a) { p.set_on_focus_object(&a.object(), 20.0f, p.interact_button.get()); }
    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test goes
    // on.
    void interact() { ASSERT_TRUE(ui::press(*p.interact_button)); }
};

// What the panel says about the mate, from the edge cases of its values, castes and states.
TEST_F(InteractionPanel, ShowsTheMatesValuesCasteAndStatus) {
    struct Case {
        const char* what;
        std::int32_t caste;
        bool soldier, is_queen;
        std::int32_t state;
        float health, energy;
        const char *health_text, *energy_text, *caste_text, *state_text, *feed_text;
    };
    // Percentages are cut, not rounded: 0.999 shows 99 % and 0.019 shows 1 %. The nest worker row
    // has the soldier flag set as well, so that caste takes precedence over the flag. A state
    // without a text of its own, such as ST_EAT, reads "sleeping...", and for a queen the state
    // makes no difference.
    const Case cases[] = {
        {"health 0.999 truncates", CASTE_SCOUT, false, false, ST_WALK_AROUND, 0.999f, 0.5f, "Health: 99 %", "Energy: 50 %",
         "Caste: Scout", "Status: walking around and searching for food...", "Feed Queen"},
        {"a soldier patrolling", CASTE_SCOUT, true, false, ST_PATROL, 1.0f, 0.0f, "Health: 100 %", "Energy: 0 %", "Caste: Soldier",
         "Status: patrolling and guarding...", "Feed Queen"},
        {"a nest worker on its way", CASTE_NEST_WORKER, true, false, ST_GO_TO, 0.25f, 0.019f, "Health: 25 %", "Energy: 1 %",
         "Caste: Nest Worker", "Status: following trace...", "Feed Queen"},
        {"a fighter", CASTE_SCOUT, false, false, ST_ATTACK_ENEMY, 0.5f, 0.5f, "Health: 50 %", "Energy: 50 %", "Caste: Scout",
         "Status: fight against insect", "Feed Queen"},
        {"any other state", CASTE_SCOUT, false, false, ST_EAT, 0.5f, 0.5f, "Health: 50 %", "Energy: 50 %", "Caste: Scout",
         "Status: sleeping...", "Feed Queen"},
        {"a queen on patrol is still a queen laying eggs", CASTE_SCOUT, false, true, ST_PATROL, 0.8f, 0.3f, "Health: 80 %",
         "Energy: 30 %", "Caste: QUEEN", "Status: laying eggs...", "Receive Food"},
        {"a queen in a fight", CASTE_SCOUT, false, true, ST_ATTACK_ENEMY, 0.8f, 0.3f, "Health: 80 %", "Energy: 30 %",
         "Caste: QUEEN", "Status: laying eggs...", "Receive Food"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cast gives both branches of the conditional one type, so the result can bind to a
        // reference.
        Ant_Brain& a = c.is_queen ? static_cast<Ant_Brain&>(queen()) : mate(c.caste, c.soldier);
        // Set after the helper has run its frame and right before the press, so no frame can
        // change the values before the panel reads them.
        a.state = c.state;
        a.health_level = c.health;
        a.enegy_level = c.energy;
        interact();
        EXPECT_TRUE(panel_shown());
        EXPECT_EQ(text("Mate Health"), c.health_text);
        EXPECT_EQ(text("Mate Energy"), c.energy_text);
        EXPECT_EQ(text("Mate Caste"), c.caste_text);
        EXPECT_EQ(text("Mate State"), c.state_text);
        EXPECT_EQ(text("Feed Queen Button"), c.feed_text);
        EXPECT_EQ(text("Follow Button"), "Follow");
        // The second press closes the panel, so the next round's first press opens it again. The
        // ant is then removed before another is placed at the same spot.
        interact();
        EXPECT_FALSE(panel_shown());
        scene.destroy(a.object());
        frames(1);
    }
}

TEST_F(InteractionPanel, TheMateTurnsToThePlayerForTenSecondsUnderAMarker) {
    Ant_Brain& a = mate();
    a.state = ST_WALK_AROUND;
    // A plan the ant already has, so the check below shows that turning to the player goes in
    // front of it.
    a.state_list = {ST_WALK_AROUND, ST_WAIT};
    interact();
    EXPECT_EQ(a.state_list.front(), ST_TURN_TO);
    EXPECT_EQ(a.look_at_object.get(), &p.object());
    EXPECT_FLOAT_EQ(a.sleep_timer, 10.0f);
    // A Ref becomes empty once its object is destroyed. This copy therefore shows that the marker
    // itself is gone, while p.interact_marker shows only that the player has let go of it.
    const Ref<SceneObject> marker = p.interact_marker;
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->transform().is_child_of(a.transform()));
    EXPECT_NEAR(marker->transform().position().y - a.transform().position().y, 2.0f, 1e-4f);

    // The order matters: the first pass closes the panel that is already open, and the second has
    // to open it again before it can try the close button.
    for (bool by_close : {false, true}) {
        SCOPED_TRACE(by_close ? "the close button" : "the interact button again");
        if (by_close) interact();
        const Ref<SceneObject> shown_marker = p.interact_marker;
        ASSERT_TRUE(shown_marker);
        if (by_close)
            ASSERT_TRUE(ui::press(button("Interaction Close Button")));
        else
            interact();
        frames(1);
        EXPECT_FALSE(panel_shown());
        EXPECT_EQ(p.interact_marker.get(), nullptr);
        EXPECT_FALSE(shown_marker) << "closing takes the marker away";
    }
    EXPECT_FALSE(marker);
}

TEST_F(InteractionPanel, AFollowerKeepsFollowingAndIsOfferedUnfollow) {
    Ant_Brain& a = mate();
    interact();
    ui::press(button("Follow Button"));
    // Closes the panel, so that the next interact() opens it for an ant that is already following.
    interact();
    ASSERT_TRUE(a.is_following_player);
    const auto plan = a.state_list;
    // For other ants, opening puts ST_TURN_TO at the front of the plan; a follower's plan has to
    // stay exactly as it was.
    interact();
    EXPECT_EQ(text("Follow Button"), "Unfollow");
    EXPECT_EQ(a.state_list, plan) << "opening the panel must not drop the follow order";
}

TEST_F(InteractionPanel, OpeningItPutsTheNewsAway) {
    // An ant has to be in focus, or interact() would have nothing to open.
    mate();
    ASSERT_TRUE(ui::press(scene, "Message Line"));
    SceneObject& news = *scene.find("News Panel", true);
    ASSERT_TRUE(news.active_self()) << "a tap on the message line opens the news";
    interact();
    EXPECT_TRUE(panel_shown());
    EXPECT_FALSE(news.active_self()) << "the panels would lie over each other";
}

TEST_F(InteractionPanel, OpeningTheNewsPutsItAway) {
    mate();
    interact();
    ASSERT_TRUE(panel_shown());
    // Taken before the news opens, so the test can still ask about the marker after the player has
    // dropped its own reference.
    const Ref<SceneObject> marker = p.interact_marker;
    ASSERT_TRUE(ui::press(scene, "Message Line"));
    EXPECT_TRUE(scene.find("News Panel", true)->active_self());
    EXPECT_FALSE(panel_shown()) << "the news would lie over the mate's values";
    frames(1);
    EXPECT_FALSE(marker) << "the marker goes with the panel";
}

TEST_F(InteractionPanel, WithoutANestMateInFocusNothingOpens) {
    SceneObject& stone = scene.create("Stone");
    stone.add<Grabable_Object>();
    // The cast gives the list a single element type, which a bare nullptr beside a pointer would
    // not allow.
    for (SceneObject* focus : {static_cast<SceneObject*>(nullptr), &stone}) {
        p.focused_object = focus;
        p.interact_button_clicked(nullptr);  // a shortcut reaches the hidden button
        EXPECT_FALSE(panel_shown());
        EXPECT_EQ(p.interact_marker.get(), nullptr);
    }
    Ant_Brain& dead = mate();
    // The ant dies after it came into focus, so the check has to be made at the click and not only
    // when the focus is set.
    dead.is_dead = true;
    p.interact_button_clicked(nullptr);
    EXPECT_FALSE(panel_shown());
}

TEST_F(InteractionPanel, FollowTogglesTheOrderAndItsLabel) {
    Ant_Brain& a = mate();
    interact();
    ui::press(button("Follow Button"));
    EXPECT_TRUE(a.is_following_player);
    EXPECT_TRUE(a.follow_loop);
    EXPECT_EQ(a.state_list.front(), ST_GO_TO_OBJECT);
    // Pressing the button writes its label in lower case, while opening the panel writes "Follow"
    // or "Unfollow" with a capital.
    EXPECT_EQ(text("Follow Button"), "unfollow");
    ui::press(button("Follow Button"));
    EXPECT_FALSE(a.is_following_player);
    EXPECT_FALSE(a.follow_loop);
    EXPECT_EQ(text("Follow Button"), "follow");
    EXPECT_TRUE(panel_shown()) << "follow keeps the panel open";
}

TEST_F(InteractionPanel, TrophallaxisAndFeedingTheQueenCloseThePanel) {
    Ant_Brain& a = mate();
    a.enegy_level = 0.9f;
    p.enegy_level = 0.2f;
    interact();
    ui::press(button("Trophallaxis Button"));
    EXPECT_FALSE(panel_shown());
    // The player is full at once, with no frame run since the press, although the ant still has
    // the feeding state ahead of it.
    EXPECT_FLOAT_EQ(p.enegy_level, 1.0f) << "a mate with energy to spare feeds the player";
    EXPECT_EQ(a.state_list.front(), ST_FEED_OTHER);

    SceneObject& piece = scene.create("Berry");
    piece.add<Grabable_Object>();
    // The piece has to be in the colony's food before the button is pressed, since the order
    // reserves one from there.
    colony.food.push_back(&piece);
    // Trophallaxis has closed the panel, so this press opens it again.
    interact();
    ui::press(button("Feed Queen Button"));
    EXPECT_FALSE(panel_shown());
    EXPECT_TRUE(piece.get<Grabable_Object>()->is_reservated) << "the mate fetches food for the queen";
}

TEST_F(InteractionPanel, PatrolStartsWithTheSlidersRangeOrStopsAPatrol) {
    Ant_Brain& a = mate(CASTE_SCOUT, true);
    interact();
    ui::Slider& range = *scene.find("Patrol Range", true)->get<ui::Slider>();
    ASSERT_TRUE(ui::set_value(range, 30.0f));
    EXPECT_EQ(text("Patrol Range Label"), "Range: 30");
    ui::press(button("Patrol Button"));
    // Looks anywhere in the plan, as other states may come before the patrol.
    EXPECT_NE(std::find(a.state_list.begin(), a.state_list.end(), ST_PATROL), a.state_list.end());
    EXPECT_FLOAT_EQ(a.current_range, 30.0f);
    // The patrol is centred on the spot where the ant stands when the order is given.
    EXPECT_EQ(a.current_center_pos, a.transform().position());
    EXPECT_TRUE(panel_shown()) << "patrol keeps the panel as it is";

    // The label follows the ant's current state and not its plan, so it is unchanged while the
    // patrol is only planned. Setting the state by hand and running a frame brings up "Stop
    // Patrol".
    EXPECT_EQ(text("Patrol Button"), "Patrol");
    a.state = ST_PATROL;
    frames(1);
    EXPECT_EQ(text("Patrol Button"), "Stop Patrol") << "the button says what it will do";
    // With the ant in ST_PATROL the same button ends the patrol and empties the plan.
    ui::press(button("Patrol Button"));
    EXPECT_EQ(a.state, ST_STOP);
    EXPECT_TRUE(a.state_list.empty());

    ui::press(button("Follow Button"));
    ui::press(button("Patrol Button"));
    EXPECT_FALSE(a.is_following_player) << "a follower sent on patrol stops following";
    EXPECT_FALSE(a.follow_loop);
    EXPECT_EQ(text("Follow Button"), "follow");

    Ant_Queen_Brain& q = queen();
    q.state_list = {ST_LAY_EGG};
    // Calls the handler directly with the slider, so the rule is tested without going through the
    // button.
    orders().partol_button_clicked(range);
    EXPECT_EQ(q.state_list, std::vector<std::int32_t>{ST_LAY_EGG}) << "a queen is never sent to patrol";
}

}  // namespace
}  // namespace fm::test
