/*
 * Checks the path from opening the build panel to a placed piece. Showing the panel stores the
 * build point as the current dock, activates the panel and sets up its buttons by asking whether
 * each type fits there; a press then either starts the point and hides the panel, or writes a
 * notice and leaves it open. The tests depend on the order of the panel's children and on each
 * checker's cave_type being an index into cave_types.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_actions.hpp"
#include "nest/build_fixture.hpp"

namespace fm {
namespace {

// The panel's children: a title, three type buttons (the piece, a missing template, a piece that
// would land on an existing one), a notice line, and a last button that carries a checker too.
struct Panel : test::BuildFixture {
    SceneObject& canvas = scene.create("Canvas");
    SceneObject& panel_object = scene.create("Build Panel", &canvas);
    Build_Panel& panel = panel_object.add<Build_Panel>();
    SceneObject& crowded = make_template("Crowded");
    std::vector<cave_intersecton_checker*> checkers;

    Panel() {
        panel_object.add<ui::Panel>();
        panel.nest = &nest;
        scene.create("Title", &panel_object).add<ui::Text>();
        // The crowded piece's dock lies further out, so that its reference point is filed apart.
        crowded.transform().find("Dock_in")->set_local_position({0.0f, 1.0f, -60.0f});
        panel.cave_types = {&piece, nullptr, &crowded};
        for (int kind : {0, 1, 2, 0}) {
            // Made after the third button so that it comes before the fourth in child order.
            // Set-up passes over the last child, and that has to be the extra button, not this
            // line.
            if (checkers.size() == 3) panel.notice = &scene.create("Notice", &panel_object).add<ui::Text>();
            SceneObject& b = scene.create("Button " + std::to_string(checkers.size()), &panel_object);
            b.add<ui::Button>();
            auto& checker = b.add<cave_intersecton_checker>();
            checker.builder_panel = &panel;
            checker.cave_type = kind;
            checker.caption = "Kind " + std::to_string(kind);
            checker.label = &scene.create("Label", &b).add<ui::Text>();
            checkers.push_back(&checker);
        }
        panel_object.set_active(false);
        // The crowded piece would stand at (100, -1, -10): something is filed in that cell already.
        existing_piece({105.0f, 0.0f, -5.0f});
        frames(1);
    }
    ui::Button& button(std::size_t i) { return *checkers[i]->object().get<ui::Button>(); }
};

// Kind 1 has no template, yet its label also says "no room", because the fit check reports a null
// template as a collision. The fourth button has the buildable kind 0, so its being left alone is
// due to its place and not to its type.
TEST_F(Panel, ShowingItSetsUpEveryTypeButtonButTheLastChild) {
    point.show_build_panel(panel);
    EXPECT_EQ(panel.current_dock.get(), &point_object);
    EXPECT_TRUE(panel_object.active_self());
    struct Case {
        std::size_t button;
        bool clickable;
        const char* label;
    };
    for (const Case& c : {Case{0, true, "Kind 0"}, Case{1, false, "Kind 1  (no room)"}, Case{2, false, "Kind 2  (no room)"}}) {
        EXPECT_EQ(checkers[c.button]->builder.get(), &point) << c.button;
        EXPECT_EQ(button(c.button).interactable, c.clickable) << c.button;
        EXPECT_EQ(checkers[c.button]->label->text, c.label);
        EXPECT_EQ(button(c.button).on_click.listener_count(), 1u);
    }
    EXPECT_FALSE(checkers[3]->btn) << "the last child is never set up";
    EXPECT_EQ(button(3).on_click.listener_count(), 0u);

    point.show_build_panel(panel);
    // A second handler left on the button would make one press run the choice twice.
    EXPECT_EQ(button(0).on_click.listener_count(), 1u) << "set up again, it replaces its old handler";
}

TEST_F(Panel, APressBuildsOnceAndHidesThePanel) {
    point.show_build_panel(panel);
    EXPECT_TRUE(ui::press(button(0)));
    EXPECT_FALSE(panel_object.active_self());
    EXPECT_FALSE(ui::press(button(0))) << "the second quick press finds the panel gone";
    panel.selected_build_type(0);  // and a press that gets through anyway
    seconds(0.5);
    EXPECT_EQ(count_named("Piece(Clone)"), 1u);
    // One entry is the piece filed by the constructor, the other the newly built one.
    EXPECT_EQ(nest.chmaber_list.size(), 2u);
}

TEST_F(Panel, RefusedChoicesSayWhyAndBuildNothing) {
    point.show_build_panel(panel);
    EXPECT_FALSE(ui::press(button(2))) << "a type that does not fit cannot be clicked";
    struct Case {
        std::int32_t kind;
        const char* notice;
    };
    // Kind 2 has a template but an occupied cell, kind 1 has an empty slot, and kind 7 lies past
    // the three entries of cave_types. The last two share one notice.
    for (const Case& c : {Case{2, Build_Panel::no_room_text}, Case{1, Build_Panel::no_template_text},
                          Case{7, Build_Panel::no_template_text}}) {
        engine.log().clear();
        // Goes round the button, which is not clickable for such kinds, to show that the choice is
        // checked again when it is made.
        checkers[0]->selected_build_type(c.kind);
        EXPECT_EQ(panel.notice->text, c.notice) << c.kind;
        EXPECT_TRUE(engine.log().contains("buil btn clicked"));
        EXPECT_TRUE(panel_object.active_self()) << "the panel stays open for another choice";
    }
    EXPECT_TRUE(engine.log().contains("no template for build kind 7"));
    seconds(0.5);
    EXPECT_EQ(nest.chmaber_list.size(), 1u);
    EXPECT_FALSE(point.is_building());
}

// The panel was never shown, so it has no current dock to test the types against, and the checkers
// must keep their empty button references.
TEST_F(Panel, WithoutADockNothingIsSetUp) {
    panel.configure_buttons();
    for (auto* c : checkers) EXPECT_FALSE(c->btn);
}

}  // namespace
}  // namespace fm
