// The nest view on the real game scene: opened from the player's screen, it picks points on the
// starting nest's floors, moves the queen and the food chamber there, and in a sandbox game adds
// creatures at the picked point.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "agents/ant_brain.hpp"
#include "agents/larva_brain.hpp"
#include "camera/nest_camer_mover.hpp"
#include "colony/colony_task_manager.hpp"
#include "engine/camera.hpp"
#include "engine/input.hpp"
#include "engine/ui/ui_actions.hpp"
#include "engine/ui/button.hpp"
#include "nest/chamber.hpp"
#include "nest/nest_info.hpp"
#include "persistence/loader.hpp"
#include "persistence/data_manager.hpp"
#include "scenario/nest_fixture.hpp"

namespace fm {
namespace {

struct NestViewGame : test::GameFixture {
    Nest_Camer_Mover* view = nullptr;

    void start(bool sandbox) {
        start_game(0, 1, sandbox);
        view = scene.find_component<Nest_Camer_Mover>();
        ASSERT_NE(view, nullptr);
        seconds(1.0);  // the game mode is settled
        ASSERT_TRUE(ui::press(scene, "Nest View Button"));
        frames(1);
        ASSERT_TRUE(view->is_moving);
    }
    // Picks where the nest camera sees a point of the world.
    void pick(const Vec3& world) {
        const Vec3 p = view->camera_my->world_to_screen_point(world, 1280.0f, 720.0f);
        view->pick_at({p.x, p.y});
    }
    // A point on the home chamber's floor, a little beside the queen's place.
    Vec3 home_floor() const { return colony->nest->transform().position() + Vec3{4.0f, 0.0f, 3.0f}; }
};

TEST_F(NestViewGame, APickOnAChamberFloorMovesTheQueenAndTheFoodThere) {
    start(false);
    pick(home_floor());
    ASSERT_NE(view->current_selcted_chamber.get(), nullptr);
    EXPECT_EQ(view->current_selcted_chamber->name(), "Chamber_Home") << "the floor seen through the ceiling";
    EXPECT_LT(glm::distance(view->current_hit_pos, home_floor()), 0.5f) << "the point lies on the floor";

    // The stored food moves with its chamber: one task per piece, handled one by one.
    Loader& loader = *scene.find_component<Loader>();
    for (int i = 0; i < 5; ++i) loader.generate_berry(1, colony->food_chamber->transform().position());
    const std::size_t stored = colony->food.size();
    ASSERT_GE(stored, 5u);
    ColonyTaskManager& tasks = *colony->task_manager;
    const std::size_t queued = tasks.internal_task_list.size();
    ASSERT_TRUE(ui::press(scene, "Nest Food Here Button"));
    EXPECT_LT(glm::distance(colony->food_chamber->transform().position(), view->current_hit_pos), 1e-3f);
    EXPECT_EQ(tasks.internal_task_list.size(), queued + stored);

    ASSERT_TRUE(ui::press(scene, "Nest Queen Here Button"));
    seconds(20.0);
    EXPECT_TRUE(tasks.internal_task_list.empty()) << "the manager has handed the tasks out";
    EXPECT_LT(glm::distance(colony->ant_queen->transform().position(), view->current_hit_pos), 6.0f) << "she walked there";
}

// A controller alone: the left stick and the fly button (A, which the game reads as Space), and
// a mouse that can be moved.
struct PadInput : InputSource {
    Vec2 stick{0.0f}, mouse{0.0f};
    bool fly = false;
    void poll(InputState& state, double /*time*/) override {
        state.set_screen_size({1280.0f, 720.0f});
        state.set_joystick(stick);
        state.set_key(Key::space, fly);
        state.set_mouse_position(mouse);
    }
};

TEST_F(NestViewGame, AControllerPicksAFloorPointWithItsOwnPointer) {
    start(false);
    PadInput pad;
    engine.input().set_source(&pad);
    frames(2);
    const SceneObject* shown = scene.find("Nest Pad Pointer", true);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(view->pointer()) << "no pointer before the stick moves";
    EXPECT_FALSE(shown->active_in_hierarchy());

    // Steer the pointer onto the home chamber's floor, as a player would, watching it.
    const Vec3 aim = view->camera_my->world_to_screen_point(home_floor(), 1280.0f, 720.0f);
    const Vec2 target{aim.x, aim.y};
    pad.stick = {0.0f, 0.5f};
    frames(1);
    ASSERT_TRUE(view->pointer());
    for (int i = 0; i < 600 && glm::distance(*view->pointer(), target) > 3.0f; ++i) {
        const Vec2 off = target - *view->pointer();
        pad.stick = glm::normalize(off) * std::clamp(glm::length(off) / 60.0f, 0.2f, 1.0f);  // past the dead zone
        frames(1);
    }
    pad.stick = Vec2{0.0f};
    ASSERT_LT(glm::distance(*view->pointer(), target), 3.0f);
    EXPECT_TRUE(shown->active_in_hierarchy()) << "the pointer shows";
    EXPECT_EQ(view->current_selcted_chamber.get(), nullptr) << "moving picks nothing";

    pad.fly = true;
    frames(1);
    pad.fly = false;
    ASSERT_NE(view->current_selcted_chamber.get(), nullptr);
    EXPECT_EQ(view->current_selcted_chamber->name(), "Chamber_Home");
    EXPECT_LT(glm::distance(view->current_hit_pos, home_floor()), 0.5f) << "picked where the pointer was";

    // The pointer stays within the part of the screen that picks, clear of the buttons' column.
    pad.stick = {-1.0f, 0.0f};
    seconds(3.0);
    EXPECT_GE(view->pointer()->x, 1280.0f * 0.2f - 1e-3f);
    pad.stick = Vec2{0.0f};

    pad.mouse = {700.0f, 300.0f};
    frames(2);
    EXPECT_FALSE(view->pointer()) << "the mouse takes over";
    EXPECT_FALSE(shown->active_in_hierarchy());
    engine.input().set_source(nullptr);
}

TEST_F(NestViewGame, TheSandboxCreatorAddsEachKindAboveThePickedPoint) {
    start(true);
    ASSERT_NE(scene.find("Creator Panel"), nullptr) << "a sandbox game keeps its creator";
    struct Case {
        const char* button;
        std::vector<Ref<Ant_Brain>> AntColony::*list;
        bool male, soldier;
    } cases[] = {
        {"Add Worker Button", &AntColony::nest_ant, false, false},
        {"Add Big-headed ant Button", &AntColony::fouragier_ant, false, false},
        {"Add Soldier Button", &AntColony::fouragier_ant, false, true},
        {"Add Young queen Button", &AntColony::queen_ant, true, false},
        {"Add Male Button", &AntColony::male_ant, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        view->remove_marker();
        const std::size_t before = (colony->*c.list).size();
        ASSERT_TRUE(ui::press(scene, c.button));
        EXPECT_EQ((colony->*c.list).size(), before) << "nothing without a picked point";
        pick(home_floor());
        ASSERT_TRUE(view->current_marker);
        ASSERT_TRUE(ui::press(scene, c.button));
        ASSERT_EQ((colony->*c.list).size(), before + 1);
        const Ant_Brain& added = *(colony->*c.list).back();
        EXPECT_LT(glm::distance(added.transform().position(), view->current_marker->transform().position() + Vec3{0.0f, 4.0f, 0.0f}),
                  1e-3f);
        EXPECT_EQ(added.caste, CASTE_NEST_WORKER);
        EXPECT_EQ(added.is_male, c.male);
        EXPECT_EQ(added.is_soldier, c.soldier);
        EXPECT_TRUE(added.is_updating);
        if (c.soldier) {
            const Transform& worker = scene.find_component<Loader>()->ant->transform();
            EXPECT_LT(glm::distance(added.transform().local_scale(), worker.local_scale() + 1.7f * worker.lossy_scale()), 1e-4f)
                << "the worker, enlarged";
        }
    }
    const std::size_t larvae = colony->larva.size();
    ASSERT_TRUE(ui::press(scene, "Add Larva Button"));
    frames(2);
    ASSERT_EQ(colony->larva.size(), larvae + 1) << "the larva lists itself, once";
    EXPECT_FALSE(colony->larva.back()->get<Larva_Brain>()->is_template);
}

TEST_F(NestViewGame, ANormalGameHasNoCreator) {
    start(false);
    EXPECT_EQ(scene.find("Creator Panel"), nullptr);
    EXPECT_FALSE(ui::press(scene, "Add Worker Button"));
}

TEST_F(NestViewGame, InASandboxGameTheNestViewBuildsAtATappedBuildPoint) {
    start(true);
    Nest_Info& nest = *scene.find_component<Nest_Info>();
    Transform* point = nest.chmaber_list[2]->transform().find("Dock_out_1/Build_Starter");
    ASSERT_NE(point, nullptr);
    pick(point->position());
    SceneObject* panel = scene.find("Nest Build Panel");
    ASSERT_NE(panel, nullptr) << "the nest view's own build panel opened";
    EXPECT_TRUE(panel->active_in_hierarchy());
    ASSERT_TRUE(ui::press(scene, "Build Chamber_Small"));
    seconds(0.5);
    ASSERT_EQ(nest.chmaber_list.size(), 5u);
    EXPECT_FALSE(panel->active_self()) << "the panel closes once a type is chosen";
    SceneObject& built = *nest.chmaber_list.back();
    EXPECT_TRUE(built.get<Chamber>()->is_active) << "in sandbox play a piece arrives open";

    // The new piece is the nest's open end: it can be deleted, the starting pieces cannot.
    Vec3 inside{0.0f};
    for (const Transform* c : built.transform().children())
        if (c->object().compare_tag("pos_point")) inside = c->position();
    pick(inside);
    EXPECT_EQ(view->current_selcted_chamber.get(), &built);
    EXPECT_TRUE(scene.find("Nest Delete Button")->get<ui::Button>()->interactable);
    pick(home_floor());
    EXPECT_FALSE(scene.find("Nest Delete Button")->get<ui::Button>()->interactable);
}

TEST_F(NestViewGame, DeletingTheBuiltEndPieceSavesAndRebuildsTheNestWithoutIt) {
    start(true);
    Nest_Info& nest = *scene.find_component<Nest_Info>();
    // A tunnel down and a chamber behind it, deep enough, built from the nest view: the chamber
    // is the end.
    const auto build_at = [&](const SceneObject& piece, const char* type) {
        pick(piece.transform().find("Dock_out_1/Build_Starter")->position());
        SceneObject* popup = scene.find("Nest Build Panel");
        ASSERT_TRUE(popup && popup->active_in_hierarchy()) << "the build panel opens at " << piece.name();
        ASSERT_TRUE(ui::press(scene, std::string("Build ") + type));
        seconds(0.5);
    };
    build_at(*nest.chmaber_list[2], "Tunnel_Down");
    ASSERT_EQ(nest.chmaber_list.size(), 5u);
    build_at(*nest.chmaber_list[4], "Chamber_Small");
    ASSERT_EQ(nest.chmaber_list.size(), 6u);
    const std::string tunnel = nest.chmaber_list[4]->name();
    SceneObject& end = *nest.chmaber_list[5];
    const Ref<SceneObject> deleted = &end;
    const std::vector<Vec3> inside = test::points_of(end);
    ASSERT_FALSE(inside.empty());

    // A nest ant in the chamber (the points inside a piece lie well within 20 units of its place),
    // another far away in the home chamber.
    Ant_Brain& near = *colony->nest_ant[0];
    Ant_Brain& far = *colony->nest_ant[1];
    near.transform().set_position(inside.front());
    far.transform().set_position(home_floor());
    frames(1);
    const Vec3 far_before = far.transform().position();

    pick(inside.front());
    ASSERT_EQ(view->current_selcted_chamber.get(), &end);
    ASSERT_TRUE(ui::press(scene, "Nest Delete Button"));
    const Vec3 entrance = colony->nest_entrance->transform().position();
    EXPECT_LT(glm::distance(near.transform().position(), entrance), 2.0f) << "sent out of the piece before it goes";
    EXPECT_LT(glm::distance(far.transform().position(), far_before), 2.0f);

    seconds(1.0);
    ASSERT_EQ(nest.chmaber_list.size(), 5u) << "the starting nest and the tunnel, rebuilt";
    EXPECT_EQ(nest.chmaber_list[4]->name(), tunnel);
    EXPECT_FALSE(deleted) << "the deleted piece is gone, not rebuilt";
    const Data_Manager& data = *scene.find_component<Data_Manager>();
    const std::optional<std::string> saved = Data_Manager::read_save_file(engine.data(), engine.log(), data.save_game_path);
    ASSERT_TRUE(saved);
    std::size_t pieces = 0;
    for (std::size_t at = saved->find("\nn;"); at != std::string::npos; at = saved->find("\nn;", at + 1)) ++pieces;
    EXPECT_EQ(pieces, 1u) << "the save holds the tunnel alone";
}

}  // namespace
}  // namespace fm
