// The nest grows on the real game scene: build points offer what fits, pieces arrive closed (or
// open in sandbox play), the colony digs them open and moves in.
#include <algorithm>
#include <string>

#include "agents/ant_brain.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "nest/dirt_block.hpp"
#include "player/player_brain.hpp"
#include "player/player_movement.hpp"
#include "scenario/nest_fixture.hpp"

namespace fm {
namespace {

using test::points_of;

struct NestBuilding : test::NestGame {
    std::size_t dirt_beyond_entrance() const {
        std::size_t n = 0;
        for (const auto& o : scene.objects())
            if (o->name() == "Dirt(Clone)" && !o->is_destroying() && o->active_in_hierarchy() &&
                o->transform().position().z > colony->nest_entrance->transform().position().z + 5.0f)
                ++n;
        return n;
    }
};

TEST_F(NestBuilding, ABuildPointOffersOnlyTheTypesThatFitTheGrid) {
    start(0, true);
    Build_Initiator* at = starting_point();
    ASSERT_NE(at, nullptr);
    // Three left turns lead back towards the food chamber, whose cell every type would land in.
    for (int i = 0; i < 3; ++i) {
        at->show_build_panel(*panel);
        for (std::size_t k = 0; k < panel->cave_types.size(); ++k) {
            const auto* button = scene.find("Build " + panel->cave_types[k]->name())->get<ui::Button>();
            EXPECT_EQ(button->interactable, panel->fits(static_cast<std::int32_t>(k)));
            EXPECT_TRUE(button->interactable) << "open ground at turn " << i << " for " << panel->cave_types[k]->name();
        }
        Chamber* piece = build(*at, "Tunnel_Left");
        ASSERT_NE(piece, nullptr) << "turn " << i;
        at = end_point(piece->object());
        ASSERT_NE(at, nullptr);
    }
    at->show_build_panel(*panel);
    EXPECT_EQ(panel->transform().children().back()->object().name(), "Build Close Button")
        << "the pop-up's close button stays its last child, never a type's button";
    for (const Ref<SceneObject>& type : panel->cave_types) {
        const auto* button = scene.find("Build " + type->name())->get<ui::Button>();
        EXPECT_FALSE(button->interactable) << type->name();
        EXPECT_FALSE(ui::press(scene, "Build " + type->name())) << "a refused type cannot be clicked";
    }
    // Chosen all the same (the grid changed under an open panel, say): refused with a word why.
    panel->selected_build_type(0);
    seconds(0.5);
    EXPECT_EQ(nest->chmaber_list.size(), 7u);
    EXPECT_EQ(panel->notice->text, Build_Panel::no_room_text);
    EXPECT_TRUE(panel->object().active_in_hierarchy());
}

TEST_F(NestBuilding, AChamberArrivesClosedTheColonyDigsItOpenAndMovesIn) {
    start(3);
    Build_Initiator* at = starting_point();
    ASSERT_NE(at, nullptr);
    const std::size_t points_before = colony->nest_chambers.size();
    Chamber* chamber = build(*at, "Chamber_Small");
    ASSERT_NE(chamber, nullptr);
    EXPECT_EQ(chamber->object().name(), "Chamber_Small(Clone)");
    EXPECT_FALSE(at->object().active_in_hierarchy()) << "a starting piece's point is put away, not destroyed";
    EXPECT_FALSE(at->is_destroying());

    ASSERT_FALSE(chamber->is_active);
    ASSERT_EQ(chamber->rock.size(), 1u);
    EXPECT_EQ(colony->nest_chambers.size(), points_before);
    const std::vector<Vec3> points = points_of(chamber->object());
    ASSERT_EQ(points.size(), 5u);
    EXPECT_FALSE(reachable(points[0])) << "a closed piece is no ground to walk on";

    // The player digs once: the colony now lists that dig's dirt and knows the block.
    SceneObject* wall = chamber->rock[0].get();
    DirtBlock* block = wall->get<DirtBlock>();
    block->grub(colony);
    EXPECT_EQ(colony->current_dirt_block.get(), block);
    EXPECT_EQ(colony->dirt_pices.size(), 30u);
    EXPECT_EQ(block->get_build_process(), 10.0f);

    // Nest workers are sent to dig, as the commander and the digging-help button do, until the
    // wall is through; a few more carry the player's dirt out.
    std::vector<Ant_Brain*> workers;
    for (const Ref<Ant_Brain>& a : colony->nest_ant)
        if (a) workers.push_back(a.get());
    ASSERT_GE(workers.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) workers[workers.size() - 1 - i]->take_dirt(colony->dirt_pices[i]);
    double waited = 0.0;
    while (chamber->rock.size() == 1 && waited < 240.0) {
        for (std::size_t i = 0; i < 3; ++i)
            if (!workers[i]->is_busy() && chamber->rock.size() == 1) workers[i]->go_for_digging(wall, wall);
        seconds(2.0);
        waited += 2.0;
    }
    ASSERT_TRUE(chamber->rock.empty()) << "the wall was not dug through in " << waited << " s";
    EXPECT_TRUE(chamber->is_active);
    EXPECT_EQ(colony->nest_chambers.size(), points_before + 5);
    for (const Vec3& p : points) EXPECT_TRUE(reachable(p)) << "interior point " << p.x << " " << p.z;

    // The diggers carry what they dug out of the nest, and so do the ants sent for loose dirt.
    seconds(40.0);
    EXPECT_GE(dirt_beyond_entrance(), 4u);

    // The nest workers' walks between the chambers now lead into the new one too.
    const Vec3 centre = chamber->transform().position();
    auto someone_inside = [&] {
        for (const Ref<Ant_Brain>& a : colony->nest_ant) {
            if (!a || std::find(workers.begin(), workers.begin() + 3, a.get()) != workers.begin() + 3) continue;
            const Vec3 p = a->transform().position();
            if (std::abs(p.x - centre.x) < 10.0f && std::abs(p.z - centre.z) < 10.0f && std::abs(p.y - centre.y) < 3.0f)
                return true;
        }
        return false;
    };
    bool inside = false;
    for (int i = 0; i < 150 && !inside; ++i) {
        seconds(1.0);
        inside = someone_inside();
    }
    EXPECT_TRUE(inside) << "no nest worker walked into the new chamber";
}

TEST_F(NestBuilding, InSandboxPlayPiecesArriveOpenAndTunnelsLeadDownToASecondChamber) {
    start(0, true);
    Chamber* tunnel = build(*starting_point(), "Tunnel_Straight");
    ASSERT_NE(tunnel, nullptr);
    EXPECT_TRUE(tunnel->is_active);
    EXPECT_FALSE(tunnel->rock[0]) << "its wall burst into loose dirt";
    // Westwards the hills fall away: a chamber at this depth would break out of the hillside.
    Build_Initiator* end = end_point(tunnel->object());
    ASSERT_NE(end, nullptr);
    end->show_build_panel(*panel);
    EXPECT_STREQ(panel->refusal(4), Build_Panel::surface_text);
    EXPECT_FALSE(scene.find("Build Chamber_Small")->get<ui::Button>()->interactable);
    EXPECT_EQ(scene.find("Build Chamber_Small Label")->get<ui::Text>()->text, "Chamber  (too shallow)");

    Chamber* down = build(*end, "Tunnel_Down");
    ASSERT_NE(down, nullptr);
    const Ref<Build_Initiator> deeper = end_point(down->object());
    ASSERT_TRUE(deeper);
    Chamber* chamber = build(*deeper, "Chamber_Small");
    ASSERT_NE(chamber, nullptr) << "deeper down there is earth enough";
    EXPECT_TRUE(chamber->is_active);
    EXPECT_FALSE(deeper) << "a built piece's point goes when used";
    frames(2);
    for (const Vec3& p : points_of(chamber->object())) EXPECT_TRUE(reachable(p));
    const Vec3 far_end = down->object().transform().find("Dock_out_1")->position();
    EXPECT_NEAR(glm::distance(chamber->object().transform().find("Dock_in")->position(), far_end), 0.0f, 1e-3f)
        << "the chamber is fitted to the tunnel's end";
    EXPECT_LT(chamber->transform().position().y, tunnel->transform().position().y - 4.0f);
    EXPECT_EQ(nest->chmaber_list.size(), 7u);
}

TEST_F(NestBuilding, AHallOpensAtItsFirstHalfWallAndTheSecondStillStandsInTheWay) {
    start(0);
    Chamber* hall = build(*starting_point(), "Chamber_Hall");
    ASSERT_NE(hall, nullptr);
    ASSERT_EQ(hall->rock.size(), 2u);
    const Ref<SceneObject> first = hall->rock[0], second = hall->rock[1];
    const Vec3 second_at = second->transform().position();
    int steps = 0;
    while (first && steps < 20) {
        first->get<DirtBlock>()->grub();
        ++steps;
        frames(1);
    }
    EXPECT_EQ(steps, 6) << "the half walls give way at 60 % of their travel";
    EXPECT_TRUE(hall->is_active);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->transform().position(), second_at) << "each wall is dug on its own";
    for (const Vec3& p : points_of(hall->object())) EXPECT_TRUE(reachable(p));
    // The standing half blocks its side of the way in: a path through it goes round.
    NavMeshWorld& nav = *scene.system<NavMeshWorld>();
    EXPECT_FALSE(nav.sample_position(second_at - Vec3{0.0f, 1.9f, 0.0f}, 0.4f)) << "no ground under the wall";
}

TEST_F(NestBuilding, EveryTypeFitsTheOpenEndAndAntsReachAllOfIt) {
    start(0, true);
    Build_Initiator* at = starting_point();
    for (const Ref<SceneObject>& type : std::vector<Ref<SceneObject>>(panel->cave_types)) {
        SCOPED_TRACE(type->name());
        Chamber* piece = build(*at, type->name());
        ASSERT_NE(piece, nullptr);
        for (const Vec3& p : points_of(piece->object())) EXPECT_TRUE(reachable(p)) << p.x << " " << p.y << " " << p.z;
        const Vec3 far = piece->object().transform().find("Dock_out_1")->position();
        EXPECT_TRUE(reachable(far - piece->object().transform().find("Dock_out_1")->forward() * 1.5f +
                              Vec3{0.0f, -0.7f, 0.0f}))
            << "the way leads on to the open end";
        // Taken away again, and the starting point re-armed, as a reload does.
        nest->chmaber_list.pop_back();
        scene.destroy(piece->object());
        at->object().set_active(true);
        at->recheck();
        frames(2);
    }
}

TEST_F(NestBuilding, ThePlayersMandiblesOpenABuildPointAndTheAntDigsWhileThePieceComes) {
    start(0);
    Build_Initiator* at = starting_point();
    ASSERT_NE(at, nullptr);
    Player_Brain* player = scene.find("player")->get<Player_Brain>();
    ASSERT_NE(player, nullptr);
    // The ant walks up to the open end: its contact puts the build point in the mandibles' focus.
    player->transform().set_position(at->transform().position());
    for (int i = 0; i < 30 && player->focused_object.get() != &at->object(); ++i) frames(1);
    ASSERT_EQ(player->focused_object.get(), &at->object()) << "the build point is in focus";
    ASSERT_TRUE(ui::press(scene, "Mandible Button"));
    EXPECT_TRUE(panel->object().active_in_hierarchy()) << "the panel shows the point's choices";
    EXPECT_EQ(at->player.get(), &player->object());
    const std::size_t before = nest->chmaber_list.size();
    ASSERT_TRUE(ui::press(scene, "Build Chamber_Small"));
    seconds(3.5);
    EXPECT_EQ(nest->chmaber_list.size(), before) << "the piece comes after the ant's 4 seconds of digging";
    EXPECT_TRUE(player->mover->is_stop);
    seconds(1.0);
    ASSERT_EQ(nest->chmaber_list.size(), before + 1);
    EXPECT_FALSE(nest->chmaber_list.back()->get<Chamber>()->is_active) << "closed by its walls in normal play";
    EXPECT_FALSE(player->mover->is_stop);
    ASSERT_TRUE(player->current_object_in_mandibuala) << "the digging leaves dirt in the mandibles";
}

}  // namespace
}  // namespace fm
