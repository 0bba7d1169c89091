#pragma once
// The real game scene with its nest: build points, the build panel and the piece list, and what
// the ants can reach in it.

#include <string>
#include <vector>

#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/ui/ui_actions.hpp"
#include "nest/build_initiator.hpp"
#include "nest/build_panel.hpp"
#include "nest/chamber.hpp"
#include "nest/nest_info.hpp"
#include "persistence/data_manager.hpp"
#include "scenario/game_fixture.hpp"

namespace fm::test {

// Whether an ant at the nest entrance finds a whole path to the point.
inline bool reachable_from_entrance(Scene& scene, const AntColony& colony, const Vec3& point) {
    NavMeshWorld& nav = *scene.system<NavMeshWorld>();
    nav.wait_until_ready();
    const NavPath path = nav.calculate_path(colony.nest_entrance->transform().position(), point);
    return path.status == NavPathStatus::complete && !path.corners.empty() &&
           glm::distance(path.corners.back(), point) < 1.0f;
}

// The points inside a piece that the ants walk to.
inline std::vector<Vec3> points_of(const SceneObject& piece) {
    std::vector<Vec3> out;
    for (Transform* c : piece.transform().children())
        if (c->object().compare_tag("pos_point")) out.push_back(c->position());
    return out;
}

struct NestGame : GameFixture {
    Build_Panel* panel = nullptr;
    Nest_Info* nest = nullptr;

    void start(int size, bool sandbox = false) {
        start_game(size);
        panel = scene.find_component<Build_Panel>(true);
        nest = scene.find_component<Nest_Info>();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(nest, nullptr);
        scene.find_component<Data_Manager>()->is_sandbox_mode = sandbox ? 1 : 0;
    }

    static Build_Initiator* end_point(const SceneObject& piece) {
        Transform* t = piece.transform().find("Dock_out_1/Build_Starter");
        return t ? t->object().get<Build_Initiator>() : nullptr;
    }
    Build_Initiator* starting_point() const { return end_point(*nest->chmaber_list[2]); }

    // Opens the panel at the point, presses the type's button and waits for the piece.
    Chamber* build(Build_Initiator& at, const std::string& type) {
        at.show_build_panel(*panel);
        const std::size_t before = nest->chmaber_list.size();
        if (!ui::press(scene, "Build " + type)) return nullptr;
        seconds(0.5);
        if (nest->chmaber_list.size() != before + 1) return nullptr;
        return nest->chmaber_list.back()->get<Chamber>();
    }

    bool reachable(const Vec3& point) { return reachable_from_entrance(scene, *colony, point); }
};

}  // namespace fm::test
