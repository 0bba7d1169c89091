#pragma once
// The nest view on a small world: the player's cameras and canvases as the game builds them, the
// nest view built by the content over them, and a few flat nest pieces under the nest camera.

#include <gtest/gtest.h>

#include <string>

#include "camera/nest_camer_mover.hpp"
#include "colony/colony_task_manager.hpp"
#include "content/nest/nest_templates.hpp"
#include "content/nest_view/nest_canvas.hpp"
#include "content/player/game_screens.hpp"
#include "engine/camera.hpp"
#include "engine/layers.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_actions.hpp"
#include "nest/build_initiator.hpp"
#include "nest/chamber.hpp"
#include "nest/nest_info.hpp"
#include "player/player_fixture.hpp"

namespace fm::test {

struct NestView : PlayerWorld, ::testing::Test {
    Player_Brain& p = make_player();
    Nest_Info& nest = scene.create("Nest_Info").add<Nest_Info>();
    ColonyTaskManager& tasks = scene.create("Task Manager").add<ColonyTaskManager>();
    content::NestTemplates templates;  // no piece types: the build panel only opens here
    Nest_Camer_Mover* view = nullptr;
    SceneObject* nest_canvas = nullptr;
    Vec3 home{0.0f};  // where the nest camera stands when the view opens at home

    NestView() {
        colony.nest_info = &nest;
        colony.task_manager = &tasks;
        tasks.colony = &colony;
        // The starting nest: four pieces, the last with an open end, all under the camera's home.
        home = cameras().camera_nest_start + Vec3{-50.0f, 0.0f, 20.0f};
        for (int i = 0; i < 4; ++i) piece("Start " + std::to_string(i), floor_at(-50.0f + 25.0f * static_cast<float>(i), 0.0f), i == 3);
        for (const char* name : {"Food Chamber", "Larva Chamber", "Protein Chamber", "Pupa Chamber"}) scene.create(name);
        colony.food_chamber = scene.find("Food Chamber");
        colony.larva_chamber = scene.find("Larva Chamber");
        colony.protein_chamber = scene.find("Protein Chamber");
        colony.puppae_chamber = scene.find("Pupa Chamber");
        colony.larva_chamber->transform().set_position(floor_at(-25.0f, 0.0f));
        view = &content::build_nest_view({&colony, &cameras(), &data, &loader, &nest, &templates, &canvas});
        nest_canvas = scene.find("Nest Canvas", true);
        content::build_game_screens(canvas, p, data);
        frames(1);
    }

    // A point on the floor of the pieces, relative to the camera's home above them.
    Vec3 floor_at(float dx, float dz) const { return {home.x + dx, 0.0f, home.z + dz}; }

    // A flat piece of 16 x 16 with its floor at y = 0 and, at an open end, a build point.
    SceneObject& piece(const std::string& name, const Vec3& at, bool open_end) {
        SceneObject& root = scene.create(name);
        root.set_layer(layers::nest);
        root.transform().set_position(at);
        SceneObject& floor = scene.create("Floor", &root);
        floor.set_layer(layers::nest);
        floor.set_tag("environment");
        floor.transform().set_local_position({0.0f, -0.5f, 0.0f});
        floor.add<BoxCollider>().set_size({16.0f, 1.0f, 16.0f});
        if (open_end) {
            SceneObject& dock = scene.create("Dock_out_1", &root);
            dock.transform().set_local_position({0.0f, 1.0f, 8.0f});
            SceneObject& point = scene.create("Build_Starter", &dock);
            point.set_layer(layers::builder);
            point.set_tag("builder");
            point.add<Build_Initiator>().stick_point = &point;
            SphereCollider& reach = point.add<SphereCollider>();
            reach.set_radius(1.5f);
            reach.set_trigger(true);
        }
        root.add<Chamber>().colony = &colony;
        nest.chmaber_list.push_back(&root);
        return root;
    }

    Camera& nest_camera() { return *cameras().camera_nest->get<Camera>(); }
    void open() {
        ASSERT_TRUE(ui::press(scene, "Nest View Button"));
        frames(1);
    }
    // The pixel where the nest camera sees a world point.
    Vec2 pixel_of(const Vec3& world) {
        const Vec3 p = nest_camera().world_to_screen_point(world, 1280.0f, 720.0f);
        return {p.x, p.y};
    }
    void pick(const Vec3& world) {
        view->pick_at(pixel_of(world));
        frames(1);
    }
    void click(const Vec3& world) {
        input.click(engine.time().time(), 0, pixel_of(world));
        frames(2);
    }
    ui::Button& button(const char* name) { return *scene.find(name, true)->get<ui::Button>(); }
    bool marked() const { return view->current_marker && view->current_marker->active_in_hierarchy(); }
};

}  // namespace fm::test
