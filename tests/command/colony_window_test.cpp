// The colony window as the player uses it: the Colony button opens it on the statistics, the tabs
// switch its panels, the control panel takes effect only when it is left or the window closes,
// and the return to the start asks first.

#include <gtest/gtest.h>

#include "command/colony_window_fixture.hpp"
#include "command/living_ants.hpp"
#include "content/player/canvas_widgets.hpp"
#include "frontend/game_info.hpp"

namespace fm::test {
namespace {

// Works the window through named buttons and sliders, then reads back the pages' flags, the tab
// colours, the labels and the colony's caste lists. Ants are put into those lists first, a press
// changes the manager or the control panel, and the living nest ants or foragers tell what reached
// the colony. One numbering ties the helpers to show_panel: 0 is the statistics, 1 the nest, 2 the
// control panel. The window has to be opened before a tab, a slider or the return question can be
// used.
struct ColonyWindow : ::testing::Test, ColonyWindowWorld {
    int nest_ants() const { return count_living(colony.nest_ant); }
    const ui::Button& tab(int i) const {
        const Ref<ui::Button>* tabs[] = {&manager.stat_panelbtn, &manager.nest_panlbtn, &manager.control_panelbtn};
        return **tabs[i];
    }
    // Reads the page's own flag and not the window's, so i must be 0 to 2 and a page can be told
    // apart from the window around it.
    bool page_shown(int i) const {
        const Ref<SceneObject>* pages[] = {&manager.Statistic_Panel, &manager.Nest_Panel, &manager.Control_Panel};
        return (*pages[i])->active_self();
    }
};

TEST_F(ColonyWindow, OpensOnTheStatisticsWithTheirTabGreen) {
    EXPECT_FALSE(window.active_self()) << "hidden at the start";
    ASSERT_TRUE(press("Colony Button"));
    EXPECT_TRUE(window.active_self());
    EXPECT_EQ(manager.oldColor, content::button_colour) << "the close button's colour";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page_shown(i), i == 0) << i;
        EXPECT_EQ(tab(i).color, i == 0 ? Color::green() : content::button_colour) << i;
    }
    EXPECT_EQ(label("Stat Queens"), "1 Queen");
    ASSERT_TRUE(press("Colony Close Button"));
    EXPECT_FALSE(window.active_self());
}

TEST_F(ColonyWindow, EachTabShowsItsPanelAloneAndAnyOtherNumberHidesThemAll) {
    ASSERT_TRUE(press("Colony Button"));
    const struct {
        int i;
        int shown;  // -1: none
    } cases[] = {{1, 1}, {2, 2}, {0, 0}, {7, -1}, {2, 2}, {-1, -1}, {1, 1}};
    // For {7, -1} no p equals -1, so all three pages must be off and all tabs back in oldColor;
    // the {2, 2} after it checks that a page still comes back from there.
    for (const auto& c : cases) {
        manager.show_panel(c.i);
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(page_shown(p), p == c.shown) << "show_panel(" << c.i << ") panel " << p;
            EXPECT_EQ(tab(p).color, p == c.shown ? Color::green() : manager.oldColor)
                << "show_panel(" << c.i << ") tab " << p;
        }
    }
    // The tab buttons are those calls.
    const char* names[] = {"Statistics Tab", "Nest Tab", "Control Tab"};
    // The cases end on page 1, so starting with 2 makes each press change the page; a button that
    // did nothing would be noticed.
    for (int p : {2, 1, 0}) {
        ASSERT_TRUE(press(names[p]));
        EXPECT_TRUE(page_shown(p)) << names[p];
    }
}

TEST_F(ColonyWindow, TheControlPanelTakesEffectWhenItIsLeftOrTheWindowCloses) {
    ants(6, 4);
    open_control();
    ASSERT_TRUE(slide("Nest Ant Share", 7.0f));
    // Gives any per-frame update a full second in which it could apply the slider too early.
    seconds(1.0);
    EXPECT_EQ(nest_ants(), 4) << "nothing changes while the player chooses";
    ASSERT_TRUE(press("Nest Tab"));
    EXPECT_EQ(nest_ants(), 7) << "leaving the panel applies it";

    ASSERT_TRUE(press("Control Tab"));
    EXPECT_EQ(slider("Nest Ant Share").value(), 7.0f);
    // The first change raised the count from 4 to 7; this one lowers it, so that both directions
    // are covered.
    ASSERT_TRUE(slide("Nest Ant Share", 5.0f));
    ASSERT_TRUE(press("Colony Close Button"));
    EXPECT_EQ(nest_ants(), 5) << "closing the window applies it";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tab(i).color, manager.oldColor) << i;

    // The in-game menu hides the window the same way, and applies nothing a second time.
    manager.adjust_ant_ratio();
    EXPECT_EQ(nest_ants(), 5);
    // Reopened, the window is back on the statistics.
    ASSERT_TRUE(press("Colony Button"));
    // The control page was the last one shown, so page 0 here means that opening chooses the page
    // and does not restore it.
    EXPECT_TRUE(page_shown(0));
    EXPECT_FALSE(page_shown(2));
    EXPECT_EQ(label("Stat Nest Ants"), "5 Nest Ants");
}

TEST_F(ColonyWindow, OpeningFillsTheStatisticsAfreshAndPutsTheCharacterPanelAway) {
    ants(3, 2);
    ASSERT_TRUE(press("Colony Button"));
    // 3 foragers, 2 nest ants and the queen make 6; the two foragers added while the window is
    // shut make it 8.
    EXPECT_EQ(label("Stat Ants"), "6 Ants");
    ASSERT_TRUE(press("Colony Close Button"));
    ants(2, 0);
    me.chracter_change_panel->set_active(true);
    ASSERT_TRUE(press("Colony Button"));
    EXPECT_EQ(label("Stat Ants"), "8 Ants");
    EXPECT_FALSE(me.chracter_change_panel->active_self()) << "the two lie in the same place";
    // Closing with the statistics showing changes nothing in the colony.
    ASSERT_TRUE(press("Colony Close Button"));
    EXPECT_EQ(count_living(colony.fouragier_ant), 5);
}

TEST_F(ColonyWindow, ReturningToTheStartAsksFirstThenLeavesWithoutTheGameChoice) {
    engine.scenes().add("starter", [](Scene&) {});
    // The choice has to exist beforehand, or the check for its absence at the end would prove
    // nothing.
    SceneObject& choice = scene.create("Game_Info");
    choice.add<Game_Info>();
    frames(1);
    ASSERT_TRUE(press("Colony Button"));
    ASSERT_TRUE(press("Return Button"));
    EXPECT_TRUE(scene.find("Return Dialog"));
    EXPECT_FALSE(engine.pending_scene()) << "not before the player says so";
    ASSERT_TRUE(press("Return Cancel Button"));
    EXPECT_FALSE(scene.find("Return Dialog"));
    // The question goes with the window.
    ASSERT_TRUE(press("Return Button"));
    ASSERT_TRUE(press("Colony Close Button"));
    ASSERT_TRUE(press("Colony Button"));
    EXPECT_FALSE(scene.find("Return Dialog"));
    frames(1);
    EXPECT_FALSE(engine.pending_scene());

    ASSERT_TRUE(press("Return Button"));
    ASSERT_TRUE(press("Return Confirm Button"));
    // The press only leaves a request; the frame run next carries it out, so the scene's index is
    // read after that frame.
    EXPECT_EQ(engine.pending_scene(), 0);
    frames(1);
    EXPECT_EQ(scene.index(), 0);
    // The second argument widens the search to inactive objects, so a choice that was merely
    // hidden would fail here.
    EXPECT_EQ(scene.find("Game_Info", true), nullptr) << "the menu makes a new choice";
}

}  // namespace
}  // namespace fm::test
