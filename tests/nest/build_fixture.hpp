#pragma once
// A build point on flat ground, a nest record and a small piece template: a root with its
// Chamber, "Dock_in" two units in front of it, one interior point, one wall block with its end
// marker, and an open end with its own build point. The nest view's sandbox flag sits on "Saver".

#include <gtest/gtest.h>

#include <string>

#include "colony/ant_colony.hpp"
#include "engine/fixture.hpp"
#include "engine/navigation/nav_link.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/scene.hpp"
#include "nest/build_initiator.hpp"
#include "nest/build_panel.hpp"
#include "nest/chamber.hpp"
#include "nest/dirt_block.hpp"
#include "nest/nest_info.hpp"
#include "persistence/data_manager.hpp"

namespace fm::test {

struct BuildFixture : EngineFixture, ::testing::Test {
    AntColony& colony = scene.create("Colony").add<AntColony>();
    Nest_Info& nest = scene.create("Nest_Info").add<Nest_Info>();
    Data_Manager& saver = scene.create("Saver").add<Data_Manager>();
    SceneObject& dirt = scene.create("Dirt");
    SceneObject& piece = make_template("Piece");
    SceneObject& point_object = scene.create("Build_Starter");
    Build_Initiator& point = point_object.add<Build_Initiator>();

    BuildFixture() {
        dirt.set_active(false);
        point_object.set_tag("builder");
        point.stick_point = &point_object;
        point_object.transform().set_position({100.0f, 0.0f, 50.0f});
    }

    SceneObject& make_template(const std::string& name) {
        SceneObject& root = scene.create(name);
        SceneObject& dock = scene.create("Dock_in", &root);
        dock.transform().set_local_position({0.0f, 1.0f, 2.0f});
        SceneObject& inside = scene.create("Inside", &root);
        inside.set_tag("pos_point");
        inside.transform().set_local_position({0.0f, 0.3f, -3.0f});
        SceneObject& wall = scene.create("Wall", &root);
        wall.set_tag("dirt");
        wall.transform().set_local_position({0.0f, 2.0f, 1.0f});
        SceneObject& end = scene.create("End", &root);
        end.transform().set_local_position({0.0f, 2.0f, -6.0f});
        DirtBlock& block = wall.add<DirtBlock>();
        block.end_pos = &end;
        block.dirt_pice = &dirt;
        SceneObject& open_end = scene.create("Dock_out_1", &root);
        open_end.transform().set_local_position({0.0f, 1.0f, -8.0f});
        SceneObject& far_point = scene.create("Build_Starter", &open_end);
        far_point.add<Build_Initiator>().stick_point = &far_point;
        root.add<NavLink>().set_enabled(false);
        Chamber& chamber = root.add<Chamber>();
        chamber.colony = &colony;
        chamber.rock.push_back(&wall);
        chamber.builder = &far_point;
        root.set_active(false);
        return root;
    }

    // An existing piece of the nest with its reference point there.
    SceneObject& existing_piece(const Vec3& at) {
        SceneObject& o = scene.create("Existing");
        o.transform().set_position(at);
        nest.chmaber_list.push_back(&o);
        return o;
    }

    std::size_t count_named(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& o : scene.objects()) n += o->name() == name && !o->is_destroying() ? 1 : 0;
        return n;
    }
    Chamber* built() const {
        for (const auto& o : scene.objects())
            if (o->name() == "Piece(Clone)" && !o->is_destroying()) return o->get<Chamber>();
        return nullptr;
    }
};

}  // namespace fm::test
