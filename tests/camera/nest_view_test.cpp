// The nest view's rules: opening and closing, moving and zooming, layers, picks, relocations and
// deletion.
#include "camera/nest_view_fixture.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/ui_actions.hpp"
#include "engine/ui/world_label.hpp"
#include "frontend/control_bindings.hpp"
#include "nest/build_panel.hpp"

namespace fm::test {
namespace {

// Opens and closes the view through its own buttons, with a frame after each press before the
// results are read. Opening swaps the two canvases and sets out the place markers; closing has to
// undo both and also drop what was picked and moved in between.
TEST_F(NestView, OpeningShowsTheNestViewAndClosingGoesBackToTheAnt) {
    ASSERT_TRUE(ui::press(scene, "Nest View Button"));
    frames(1);
    EXPECT_TRUE(view->is_moving);
    EXPECT_TRUE(cameras().camera_nest->active_self());
    EXPECT_TRUE(nest_canvas->active_self());
    EXPECT_FALSE(canvas.active_self()) << "the player's controls go while the nest view is open";
    EXPECT_LT(glm::distance(view->start_pos, home), 1e-4f) << "the position the camera opened at is the view's home";
    for (const Ref<SceneObject>* m : {&view->target_queen, &view->target_larva, &view->target_food, &view->target_protein,
                                      &view->target_puppae})
        EXPECT_TRUE(*m) << "a place marker for each of the five places";
    EXPECT_LT(glm::distance(view->target_larva->transform().position(), colony.larva_chamber->transform().position()), 1e-4f);
    // The label is made to follow its marker by hand, so in_view() is read for the camera as it
    // stands now.
    view->label_larva->follow();
    EXPECT_TRUE(view->label_larva->in_view()) << "the larva chamber's label is over its marker on screen";

    // A pick and a move come before closing so that there is something to undo. Without them the
    // camera would still be at home and the hit point still zero, and the checks below would pass
    // even if closing reset nothing.
    pick(floor_at(0.0f, 0.0f));
    view->move_right();
    ASSERT_TRUE(ui::press(scene, "Nest Close Button"));
    frames(1);
    EXPECT_FALSE(view->is_moving);
    EXPECT_FALSE(cameras().camera_nest->active_self());
    EXPECT_TRUE(canvas.active_self());
    EXPECT_FALSE(nest_canvas->active_self());
    EXPECT_LT(glm::distance(cameras().camera_nest->transform().position(), home), 1e-4f) << "back where it opened";
    EXPECT_FALSE(view->target_queen) << "the place markers go";
    // Zero is how current_hit_pos says that nothing is picked. The marker object outlives the
    // close, so its presence alone does not mean that there is a pick.
    EXPECT_EQ(view->current_hit_pos, Vec3{0.0f}) << "the picked point is forgotten";
    EXPECT_TRUE(view->current_marker) << "the pick marker itself stays";
}

// The camera object is switched off directly, without the close button. The next set_nest_camera()
// has to start a fresh view all the same: a new home, no pick, and place markers present.
TEST_F(NestView, AViewLeftOpenWhenItsCameraWasSwitchedOffOpensAfresh) {
    cameras().set_nest_camera(Camera_Manager::nest_home);
    pick(floor_at(0.0f, 0.0f));
    cameras().camera_nest->set_active(false);
    p.transform().set_position({60.0f, 5.0f, 40.0f});
    cameras().set_nest_camera(Camera_Manager::map_over_player);
    EXPECT_TRUE(view->is_moving);
    EXPECT_TRUE(cameras().camera_nest->active_self());
    // For a player at x 60, z 40 the camera opens at x 10, z 40: 50 units lower in x, level in z,
    // and at the height of home whatever the player's own height is.
    const Vec3 over_player{10.0f, home.y, 40.0f};
    EXPECT_LT(glm::distance(nest_camera().transform().position(), over_player), 1e-3f);
    EXPECT_LT(glm::distance(view->start_pos, over_player), 1e-3f) << "home is where it opened this time";
    EXPECT_EQ(view->current_hit_pos, Vec3{0.0f});
    EXPECT_TRUE(view->target_food) << "its place markers are there";
}

// The tap goes first because it leaves a pick behind, which the drag must then keep exactly as it
// was. With no earlier pick, a drag that wrongly cleared it would go unnoticed.
TEST_F(NestView, AFingerTapPicksAndAFingerDragPansWithoutPicking) {
    open();
    input.tap(engine.time().time(), pixel_of(floor_at(0.0f, 3.0f)));
    frames(3);
    ASSERT_LT(glm::distance(view->current_hit_pos, floor_at(0.0f, 3.0f)), 0.05f) << "a tap picks where it lands";
    const Vec3 picked = view->current_hit_pos;
    const Vec3 before = nest_camera().transform().position();
    input.drag(engine.time().time(), pixel_of(floor_at(-25.0f, 0.0f)), pixel_of(floor_at(-25.0f, 0.0f)) + Vec2{200.0f, 100.0f}, 0.3);
    frames(30);
    EXPECT_EQ(view->current_hit_pos, picked) << "the drag panned, it did not pick";
    // The finger travels 200 by 100 pixels, which is 20 by 10 units, and the camera moves by minus
    // those amounts.
    const Vec3 moved = nest_camera().transform().position() - before;
    // 10 pixels a unit, less the stretch of the frame in which the finger lifts.
    EXPECT_NEAR(moved.x, -20.0f, 1.5f) << "the picture follows the finger";
    EXPECT_NEAR(moved.z, -10.0f, 0.75f);
    // The stretch lost at the end shortens both axes in the same proportion, so the 2 to 1 ratio
    // of the drag holds far more closely than either length does.
    EXPECT_NEAR(moved.x, 2.0f * moved.z, 1e-3f);
    EXPECT_FLOAT_EQ(moved.y, 0.0f);
}

// A table of member pointers puts the four direction methods through the same checks. They are
// called directly, with no frame in between, so the frame time, and with it the step, stays the
// same for the 200 calls of a case.
TEST_F(NestView, ButtonsMoveTheCameraUpToAHundredUnitsFromHome) {
    open();
    struct Case {
        const char* name;
        void (Nest_Camer_Mover::*move)();
        Vec3 direction;
    } cases[] = {
        {"right", &Nest_Camer_Mover::move_right, {1.0f, 0.0f, 0.0f}},
        {"left", &Nest_Camer_Mover::move_left, {-1.0f, 0.0f, 0.0f}},
        {"up", &Nest_Camer_Mover::move_up, {0.0f, 0.0f, 1.0f}},
        {"down", &Nest_Camer_Mover::move_down, {0.0f, 0.0f, -1.0f}},
    };
    Transform& camera = nest_camera().transform();
    Nest_Camer_Mover& mover = *view;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit is measured from home and the previous case has left the camera close to it,
        // so each case has to start from home again.
        camera.set_position(home);
        frames(1);
        (mover.*c.move)();
        const float step = Nest_Camer_Mover::button_speed * engine.time().delta();
        EXPECT_LT(glm::distance(camera.position(), home + c.direction * step), 1e-3f) << "100 units a second of frame time";
        // With a frame of 0.02 s, say, a step is 2 units and 200 calls would go 400 units if
        // nothing stopped them. The bounds below ask for an end within one step of 100 and not
        // beyond it, whether the last step is cut short or not made at all.
        for (int i = 0; i < 200; ++i) (mover.*c.move)();
        const float reach = glm::distance(camera.position(), home);
        EXPECT_LE(reach, 100.0f);
        EXPECT_GT(reach, 100.0f - step) << "the camera stops at the limit";
    }
    camera.set_position(home);
    // 30 calls raise the camera by 120, so one call is worth 4 units and the single zoom_in()
    // brings it to 116. At 120 it is further from home than the buttons may take it sideways, so
    // height is not held to that limit.
    for (int i = 0; i < 30; ++i) view->zoom_out();
    EXPECT_FLOAT_EQ(camera.position().y, home.y + 120.0f) << "zooming has no limit";
    view->zoom_in();
    EXPECT_FLOAT_EQ(camera.position().y, home.y + 116.0f) << "zooming in comes closer to the nest";
}

// Wheel and pinch are judged by the field of view, whereas zoom_in() and zoom_out() are judged by
// the camera's height.
TEST_F(NestView, WheelAndPinchKeepTheFieldOfViewWithinTenAndSixtyDegrees) {
    open();
    Camera& camera = nest_camera();
    ASSERT_FLOAT_EQ(camera.field_of_view, 60.0f);
    input.wheel(engine.time().time(), 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(camera.field_of_view, 57.0f) << "a notch forward zooms in by 10 x zoom speed";
    // A notch is worth 3 degrees, so 30 more from 57 would end at -33 without the lower limit. On
    // the way back each event carries two notches, and 30 of them would go far past 60.
    for (int i = 0; i < 30; ++i) {
        input.wheel(engine.time().time(), 1.0f);
        frames(1);
    }
    EXPECT_FLOAT_EQ(camera.field_of_view, 10.0f);
    for (int i = 0; i < 30; ++i) {
        input.wheel(engine.time().time(), -2.0f);
        frames(1);
    }
    EXPECT_FLOAT_EQ(camera.field_of_view, 60.0f);
    // Two fingers spread apart: they zoom in, down to the limit, and never past it.
    input.drag(engine.time().time(), {600.0f, 360.0f}, {100.0f, 360.0f}, 0.5);
    // Both drags have the same start time and length, which makes them two fingers of one gesture.
    // The distance between them grows from 80 to 1080 pixels.
    input.drag(engine.time().time(), {680.0f, 360.0f}, {1180.0f, 360.0f}, 0.5);
    float smallest = 60.0f;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        // The check in each frame catches a value that dips under the limit only for a moment. The
        // smallest value seen proves that the limit was also reached, since a pinch that did
        // nothing would pass the first check.
        smallest = std::min(smallest, camera.field_of_view);
        ASSERT_GE(camera.field_of_view, 10.0f);
    }
    EXPECT_FLOAT_EQ(smallest, 10.0f);
}

TEST_F(NestView, LayerTogglesShowTheirLayersInGreenAndHideThemInTheirOldColour) {
    const Color old = view->old_btn_color;
    // If the old colour were green, the colour checks below could not tell a shown layer from a
    // hidden one.
    ASSERT_FALSE(old == Color::green());
    open();
    // Each layer is a bit of the culling mask. With the insects' bit cleared before
    // prepare_mover() runs, that button has a hidden layer to start from.
    nest_camera().culling_mask &= ~layers::bit(layers::insects);
    // Preparing twice must give the same colours as preparing once. A second run that took a
    // button already painted green for the old colour could break the comparison with the colour
    // saved at the top.
    view->prepare_mover();
    view->prepare_mover();
    EXPECT_TRUE(button("Nest Pheromones Button").color == Color::green()) << "the pheromone layer is drawn";
    EXPECT_TRUE(button("Nest Terrain Button").color == old) << "the terrain is hidden at the nest's home";
    EXPECT_TRUE(button("Nest Insects Button").color == old) << "the insects were hidden when the view opened";
    struct Case {
        const char* button;
        // A list, because the terrain button stands for two layers that have to be shown and
        // hidden together.
        std::vector<int> layers;
    } cases[] = {
        {"Nest Pheromones Button", {layers::pheromones}},
        {"Nest Terrain Button", {layers::terrain, layers::terrain_detail}},
        {"Nest Insects Button", {layers::insects}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Two presses take each layer out and back, so both directions are covered whether the
        // layer starts shown, like the pheromones, or hidden, like the terrain and the insects.
        // The expected result is worked out from the colour just before the press.
        for (int press = 0; press < 2; ++press) {
            const bool was_green = button(c.button).color == Color::green();
            ASSERT_TRUE(ui::press(scene, c.button));
            EXPECT_TRUE(button(c.button).color == (was_green ? old : Color::green()));
            for (int layer : c.layers) EXPECT_EQ(view->IsLayerRendered(layer), !was_green) << "layer " << layer;
        }
    }
    // The whole mask is compared, so a change to any layer would show, not only to the three that
    // have buttons.
    const std::uint32_t mask = nest_camera().culling_mask;
    view->clickedShow(button("Nest Close Button"));
    EXPECT_EQ(nest_camera().culling_mask, mask) << "another button stands for no layer";
}

// A piece must be both built and an open end to be deletable. The four cases are the four
// combinations of these two conditions, and only the last one enables the button.
TEST_F(NestView, APickMarksAFloorAndOnlyABuiltOpenEndCanBeDeleted) {
    SceneObject& built = piece("Built", floor_at(25.0f, 20.0f), true);
    SceneObject& closed_off = piece("Built Onto", floor_at(0.0f, 20.0f), false);
    open();
    struct Case {
        const char* what;
        Vec3 at;
        SceneObject* piece;
        bool end, deletable;
    } cases[] = {
        {"a starting piece", floor_at(-25.0f, 3.0f), nest.chmaber_list[1].get(), false, false},
        {"the starting open end", floor_at(25.0f, -3.0f), nest.chmaber_list[3].get(), true, false},
        {"a built piece without an open end", floor_at(0.0f, 20.0f), &closed_off, false, false},
        {"a built open end", floor_at(26.0f, 18.0f), &built, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click(c.at);
        EXPECT_EQ(view->current_selcted_chamber.get(), c.piece);
        EXPECT_LT(glm::distance(view->current_hit_pos, c.at), 0.05f);
        ASSERT_TRUE(marked());
        EXPECT_LT(glm::distance(view->current_marker->transform().position(), c.at), 0.05f);
        EXPECT_EQ(view->is_end_chamber(), c.end);
        EXPECT_EQ(button("Nest Delete Button").interactable, c.deletable);
    }
    const Vec3 kept = view->current_hit_pos;
    // This pointer is only compared by address later on and never followed, so it does not matter
    // whether the marker still exists by then.
    const SceneObject* kept_marker = view->current_marker.get();
    // Earth beside the nest, a piece under the left fifth of the screen, and a build point in
    // normal play leave the pick as it was.
    click(floor_at(-25.0f, 22.0f));
    const Vec2 left_piece = pixel_of(floor_at(-50.0f, 0.0f));
    // The strip is the left 256 of 1280 pixels. If the point fell outside it, the click would be
    // an ordinary pick and the case would test something else, so the test stops here.
    ASSERT_LT(left_piece.x, 0.2f * 1280.0f);
    input.click(engine.time().time(), 0, left_piece);
    frames(2);
    click(nest.chmaber_list[3]->transform().find("Dock_out_1/Build_Starter")->position());
    EXPECT_EQ(view->current_hit_pos, kept);
    EXPECT_EQ(view->current_marker.get(), kept_marker);

    // A piece built onto loses its open end's build point: it is no longer deletable.
    click(floor_at(26.0f, 18.0f));
    ASSERT_TRUE(button("Nest Delete Button").interactable);
    // The frame after destroy() lets the build point really go before the piece is picked again.
    scene.destroy(built.transform().find("Dock_out_1/Build_Starter")->object());
    frames(1);
    // The same point is picked once more, so the two checks read a pick made after the build point
    // went and not the state left by the earlier one.
    click(floor_at(26.0f, 18.0f));
    EXPECT_FALSE(view->is_end_chamber());
    EXPECT_FALSE(button("Nest Delete Button").interactable);
}

// The game mode is known once the world builder has run.
struct NestViewMode : NestView {
    // Sets the mode first and reports the world as built afterwards, because the mode is read at
    // that moment; the frame lets the view act on it. 1 is sandbox play and 0 is normal play.
    void decide(int mode) {
        data.is_sandbox_mode = mode;
        loader.set_world_built();
        frames(1);
    }
    // With true the search also finds an inactive panel, so a null result means that the panel is
    // gone and not merely hidden.
    SceneObject* panel() const { return scene.find("Nest Build Panel", true); }
};

TEST_F(NestViewMode, ABuildPointTappedInSandboxPlayOpensTheBuildPanel) {
    decide(1);
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(nest_camera().draws_layer(layers::builder)) << "the build points' signs show";
    EXPECT_FALSE(cameras().get_current_camer()->draws_layer(layers::builder)) << "to the nest view only";
    EXPECT_FALSE(panel()->active_self()) << "hidden until a build point is tapped";
    open();
    SceneObject& point = nest.chmaber_list[3]->transform().find("Dock_out_1/Build_Starter")->object();
    click(point.transform().position());
    // Active in the hierarchy asks more than active_self(): the objects above the panel must be
    // active too, which needs the nest view to be open.
    EXPECT_TRUE(panel()->active_in_hierarchy());
    EXPECT_EQ(view->build_panel->current_dock.get(), &point);
    EXPECT_EQ(view->current_hit_pos, Vec3{0.0f}) << "a build point is no place to pick";
}

TEST_F(NestViewMode, InNormalPlayTheNestViewsBuildPanelIsGone) {
    // A second passes without the world being reported as built. The panel must survive it, since
    // removing it this early would also take it away from sandbox play.
    seconds(1.0);
    EXPECT_NE(panel(), nullptr) << "the mode is read only once the world is built";
    decide(0);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(nest_camera().draws_layer(layers::builder)) << "no signs for what cannot be built here";
    open();
    click(nest.chmaber_list[3]->transform().find("Dock_out_1/Build_Starter")->position());
    EXPECT_EQ(view->current_hit_pos, Vec3{0.0f});
}

TEST_F(NestView, RelocationsMoveTheirPlaceToThePickedPointAndNeedAPick) {
    open();
    // Each row ties a button to the colony's place and to the view's marker for it, both as member
    // pointers, so a button wired to the wrong place or marker fails under its own name.
    struct Case {
        const char* button;
        Ref<SceneObject> AntColony::*place;
        Ref<SceneObject> Nest_Camer_Mover::*marker;
    } cases[] = {
        {"Nest Larvae Here Button", &AntColony::larva_chamber, &Nest_Camer_Mover::target_larva},
        {"Nest Protein Here Button", &AntColony::protein_chamber, &Nest_Camer_Mover::target_protein},
        {"Nest Pupae Here Button", &AntColony::puppae_chamber, &Nest_Camer_Mover::target_puppae},
        {"Nest Food Here Button", &AntColony::food_chamber, &Nest_Camer_Mover::target_food},
    };
    // This pass runs before anything is picked. The buttons can be pressed, but the places must
    // keep their exact positions.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const Vec3 before = (colony.*c.place)->transform().position();
        ASSERT_TRUE(ui::press(scene, c.button));
        EXPECT_EQ((colony.*c.place)->transform().position(), before) << "nothing happens without a pick";
    }
    const Vec3 spot = floor_at(1.0f, -2.0f);
    click(spot);
    ASSERT_TRUE(marked());
    // All four buttons use the one pick made above. The first press already hides the pick marker,
    // so the later ones only work if the picked point is kept apart from its marker.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(ui::press(scene, c.button));
        frames(1);
        EXPECT_LT(glm::distance((colony.*c.place)->transform().position(), spot), 0.05f)
            << "a second button moves another place to the same point";
        EXPECT_LT(glm::distance(((*view).*c.marker)->transform().position(), spot), 0.05f) << "its marker follows";
        EXPECT_FALSE(marked()) << "the pick marker goes";
    }
    // The queen's place is an ant and not a chamber, so she needs an ant of her own and is checked
    // outside the table. The point picked above is still in force.
    Ant_Brain& queen = make_ant(floor_at(-25.0f, 0.0f), CASTE_NEST_WORKER);
    colony.ant_queen = &queen.object();
    frames(1);
    ASSERT_TRUE(ui::press(scene, "Nest Queen Here Button"));
    EXPECT_LT(glm::distance(view->target_queen->transform().position(), spot), 0.05f);
}

TEST_F(NestView, MovingTheFoodChamberQueuesATransportTaskPerStoredPiece) {
    for (int i = 0; i < 5; ++i) colony.food.push_back(&scene.create("Berry"));
    SceneObject& eaten = scene.create("Eaten Berry");
    // A sixth entry whose object is destroyed stays in the food list, so the list holds six
    // entries but only five pieces; a task for each entry would give one too many.
    colony.food.push_back(&eaten);
    scene.destroy(eaten);
    frames(1);
    open();
    ASSERT_TRUE(ui::press(scene, "Nest Food Here Button"));
    EXPECT_TRUE(tasks.internal_task_list.empty()) << "no pick, no move, no task";
    click(floor_at(0.0f, 0.0f));
    // The count is taken just before the press, so tasks already waiting for another reason do not
    // disturb the comparison.
    const std::size_t before = tasks.internal_task_list.size();
    ASSERT_TRUE(ui::press(scene, "Nest Food Here Button"));
    ASSERT_EQ(tasks.internal_task_list.size(), before + 5) << "one task per piece still stored";
    for (std::size_t i = before; i < tasks.internal_task_list.size(); ++i)
        EXPECT_EQ(tasks.internal_task_list[i], TASK_TRANSPORT_FOOD);
}

TEST_F(NestView, DeletingABuiltEndPieceSendsTheAntsNearItToTheEntrance) {
    // A Ref turns false once its object is destroyed, which is how the test sees that the piece
    // has gone; a plain pointer could not tell.
    const Ref<SceneObject> built_ref = &piece("Built", floor_at(25.0f, 20.0f), true);
    // By their floor coordinates the two near ants stand 10 and 15 units from the piece and the
    // far one about 54. One near ant is in each of the colony's two lists, so both lists have to
    // be searched.
    Ant_Brain& near_nest_ant = make_ant(floor_at(25.0f, 30.0f), CASTE_NEST_WORKER, false);
    Ant_Brain& near_forager = make_ant(floor_at(10.0f, 20.0f), CASTE_SCOUT, false);
    Ant_Brain& far_ant = make_ant(floor_at(-25.0f, 0.0f), CASTE_NEST_WORKER, false);
    colony.nest_ant = {&near_nest_ant, &far_ant};
    colony.fouragier_ant = {&near_forager};
    open();
    ASSERT_TRUE(ui::press(scene, "Nest Delete Button") == false) << "nothing picked, nothing to delete";
    click(floor_at(25.0f, 3.0f));
    // Called directly, since the button is disabled for a starting piece. The method has to refuse
    // by itself and not rely on the button.
    view->delete_chamber();
    frames(1);
    EXPECT_EQ(nest.chmaber_list.size(), 5u) << "a starting piece stays, open end or not";
    click(floor_at(25.0f, 20.0f));
    ASSERT_TRUE(ui::press(scene, "Nest Delete Button"));
    frames(1);
    EXPECT_EQ(nest.chmaber_list.size(), 4u);
    EXPECT_FALSE(built_ref) << "the piece is gone";
    const Vec3 entrance = colony.nest_entrance->transform().position();
    EXPECT_LT(glm::distance(near_nest_ant.transform().position(), entrance), 0.5f);
    EXPECT_LT(glm::distance(near_forager.transform().position(), entrance), 0.5f);
    EXPECT_GT(glm::distance(far_ant.transform().position(), entrance), 20.0f);
    EXPECT_FALSE(marked());
    EXPECT_FALSE(button("Nest Delete Button").interactable);
}

}  // namespace
}  // namespace fm::test

namespace fm::test {
namespace {

TEST_F(NestView, TheHintNamesTheControllerButtonThatPicksAsItIsBound) {
    // Gives a readable text when the hint or its text component is missing, so a failed check
    // prints that instead of following a null pointer.
    auto hint = [&] {
        const SceneObject* o = scene.find("Nest Hint", true);
        return o && o->get<ui::Text>() ? o->get<ui::Text>()->text : std::string("(no hint)");
    };
    ASSERT_TRUE(ui::press(scene, "Nest View Button"));
    frames(1);
    EXPECT_NE(hint().find("left stick, then A)"), std::string::npos) << hint();
    // The controls screen stores a new fly button while the view is open.
    const auto& actions = control_actions();
    // set_pad() takes the action's position in control_actions(), so the position is looked up by
    // id and stays right if the list is reordered.
    const auto fly = std::find_if(actions.begin(), actions.end(), [](const ControlAction& a) { return a.id == "fly"; });
    ASSERT_NE(fly, actions.end());
    ControlBindings moved;
    moved.set_pad(static_cast<std::size_t>(fly - actions.begin()), PadButton::guide);
    // The new button reaches the view only through the stored preferences; the test tells the view
    // nothing, and one frame must be enough for the hint to change.
    moved.save(engine.preferences());
    frames(1);
    EXPECT_NE(hint().find("left stick, then Guide)"), std::string::npos) << hint();
}

}  // namespace
}  // namespace fm::test
