#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../engine/fixture.hpp"
#include "app/render/vertex_weld.hpp"
#include "content/ant_templates.hpp"
#include "content/insects/insect_models.hpp"
#include "content/models/ant_model.hpp"
#include "content/models/ant_pose.hpp"
#include "content/models/plant_models.hpp"
#include "content/models/primitives.hpp"
#include "content/playable_ants.hpp"
#include "engine/animator.hpp"
#include "engine/layers.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/view_bound.hpp"

namespace fm::content {
namespace {

// Every triangle of a closed shape around `centre` faces away from it (clockwise seen from
// outside, as the renderer culls), and the stored normals agree.
void expect_outward(const Mesh& m, const Vec3& centre, const char* what) {
    ASSERT_FALSE(m.indices.empty()) << what;
    ASSERT_EQ(m.normals.size(), m.vertices.size()) << what;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-8f) continue;  // a sphere's pole slivers
        const Vec3 mid = (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(face, mid - centre), 0.0f) << what << ", triangle " << i / 3;
        EXPECT_GT(glm::dot(m.normals[m.indices[i]], mid - centre), -1e-4f) << what << ", normal of triangle " << i / 3;
    }
}

// The corners a mesh has once the copies at one place with one normal and colour are joined,
// as the GPU gets them.
std::size_t welded_corners(const Mesh& m) { return app::welded(m).vertices.size(); }

TEST(Primitives, FacesPointOutwards) {
    const Color c = Color::white();
    expect_outward(box_mesh({1, 2, 3}, c), Vec3{0.0f}, "box");
    expect_outward(cylinder_mesh(1, 0.5f, 2, 6, c), {0, 1, 0}, "cylinder");
    expect_outward(cylinder_mesh(1, 0, 2, 5, c), {0, 0.5f, 0}, "cone");
    expect_outward(sphere_mesh(1, 8, 5, c), Vec3{0.0f}, "sphere");
    Mesh mirrored;
    append(mirrored, box_mesh({1, 1, 1}, c), pose_matrix({5, 0, 0}, identity_rotation, {-1, 2, 1}));
    expect_outward(mirrored, {5, 0, 0}, "mirrored box");
    EXPECT_EQ(box_mesh({1, 1, 1}, c).triangle_count(), 12u);
    EXPECT_EQ(sphere_mesh(1, 8, 5, c).triangle_count(), 2u * 8u * 4u);
}

TEST(AntModel, FormsHaveTheirPartsSizesAndBudgets) {
    const AntLook look;
    struct Case {
        AntForm form;
        bool winged;
    } cases[] = {{AntForm::worker, false}, {AntForm::soldier, false}, {AntForm::male, true}, {AntForm::queen, false}, {AntForm::young_queen, true}};
    const AntMeshes worker = make_ant_meshes(look, AntForm::worker);
    EXPECT_GT(worker.layout.length, 2.2f);
    EXPECT_LT(worker.layout.length, 2.8f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        const AntMeshes m = make_ant_meshes(look, c.form);
        EXPECT_EQ(m.winged, c.winged);
        EXPECT_EQ(m.wings[0] != nullptr, c.winged);
        EXPECT_GT(m.near_triangles(), 200);
        EXPECT_LT(m.near_triangles(), 420);
        const auto far = m.head_far->triangle_count() + m.thorax_far->triangle_count() + m.abdomen_far->triangle_count();
        EXPECT_LE(far, 60u) << "far away an ant must stay cheap";
        // The feet stand on the ground under the model's origin.
        const Vec3 foot = m.layout.body + m.layout.hips[2] + m.legs[2]->bounds_min();
        EXPECT_NEAR(foot.y, 0.0f, 0.05f);
    }
    const AntMeshes soldier = make_ant_meshes(look, AntForm::soldier), queen = make_ant_meshes(look, AntForm::queen);
    EXPECT_GT(soldier.head_far->bounds_max().x, 1.3f * worker.head_far->bounds_max().x) << "soldiers have big heads";
    EXPECT_GT(queen.layout.length, 1.3f * worker.layout.length);
}

TEST(AntModel, SpeciesBuildsChangeTheLooksButNotTheLengthTheRulesMeasure) {
    const AntForm forms[] = {AntForm::worker, AntForm::soldier, AntForm::male, AntForm::queen, AntForm::young_queen};
    for (const Species& species : species_list()) {
        const AntLook look = look_of(species);
        AntLook common = look;
        common.build = {};
        for (AntForm form : forms) {
            SCOPED_TRACE(std::string(species.name) + ", form " + std::to_string(static_cast<int>(form)));
            const AntMeshes drawn = make_ant_meshes(look, form), plain = make_ant_meshes(common, form);
            // To the last bit: bite reach and the abdomen's anchor come from it.
            EXPECT_EQ(drawn.layout.rule_length, plain.layout.length);
            EXPECT_EQ(plain.layout.rule_length, plain.layout.length);
            EXPECT_LE(drawn.body_far->triangle_count(), 110u) << "far away an ant must stay cheap";
            EXPECT_LT(drawn.near_triangles(), 900);
            // Farther still the rough body costs at most half the far one, and stands as large
            // where it stands, legs included, so that the switch shows no jump.
            ASSERT_TRUE(drawn.body_coarse);
            EXPECT_LE(2 * drawn.body_coarse->triangle_count(), drawn.body_far->triangle_count());
            EXPECT_GT(drawn.coarse_distance, drawn.detail_distance);
            const Vec3 far_size = drawn.body_far->bounds_max() - drawn.body_far->bounds_min();
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(drawn.body_coarse->bounds_min()[k], drawn.body_far->bounds_min()[k], 0.1f * far_size[k]) << "axis " << k;
                EXPECT_NEAR(drawn.body_coarse->bounds_max()[k], drawn.body_far->bounds_max()[k], 0.1f * far_size[k]) << "axis " << k;
            }
            // Beyond that the distant body: an outline turned to face the camera, wound to face
            // it, an eighth of the triangles and at most a sixth of the corners, and as long as the
            // rough body where that stands, so that the ant stays where it is.
            ASSERT_TRUE(drawn.body_distant);
            const Mesh& distant = *drawn.body_distant;
            EXPECT_TRUE(distant.faces_camera);
            EXPECT_GT(drawn.distant_distance, drawn.coarse_distance);
            for (std::size_t i = 0; i < distant.indices.size(); i += 3) {
                const Vec3 a = distant.vertices[distant.indices[i]], b = distant.vertices[distant.indices[i + 1]],
                           c = distant.vertices[distant.indices[i + 2]];
                EXPECT_GT((b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x), 0.0f) << "distant triangle " << i / 3;
            }
            // Along the body (z): across, the legs widen the rough body and the outline turns.
            EXPECT_NEAR(distant.bounds_min().z, drawn.body_coarse->bounds_min().z, 0.1f * far_size.z);
            EXPECT_NEAR(distant.bounds_max().z, drawn.body_coarse->bounds_max().z, 0.1f * far_size.z);
            EXPECT_LE(8 * distant.triangle_count(), drawn.body_coarse->triangle_count());
            EXPECT_LE(welded_corners(distant) * 6, welded_corners(*drawn.body_coarse)) << "as the GPU shades them";
        }
    }
    // The leafcutter's majors carry heads far larger than its workers', beyond a common soldier's.
    const AntLook leafcutter = look_of(species_list()[2]);
    AntLook common = leafcutter;
    common.build = {};
    const auto head_width = [](const AntLook& l, AntForm f) { return make_ant_meshes(l, f).head->bounds_max().x; };
    EXPECT_GT(head_width(leafcutter, AntForm::soldier) / head_width(leafcutter, AntForm::worker),
              1.2f * head_width(common, AntForm::soldier) / head_width(common, AntForm::worker));
    EXPECT_GT(make_ant_meshes(leafcutter, AntForm::worker).size_max, 1.2f) << "its workers come in many sizes";
}

// The separate pieces of a mesh: triangles joined through shared corners, corners at one point
// taken as one (a sphere repeats its seam and poles).
int pieces(const Mesh& m) {
    std::vector<std::size_t> root(m.vertices.size());
    for (std::size_t i = 0; i < root.size(); ++i) root[i] = i;
    const auto find = [&root](std::size_t i) {
        while (root[i] != i) i = root[i] = root[root[i]];
        return i;
    };
    const auto join = [&](std::size_t a, std::size_t b) { root[find(a)] = find(b); };
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        join(m.indices[i], m.indices[i + 1]);
        join(m.indices[i], m.indices[i + 2]);
    }
    for (std::size_t i = 0; i < m.vertices.size(); ++i)
        for (std::size_t j = i + 1; j < m.vertices.size(); ++j)
            if (glm::length(m.vertices[i] - m.vertices[j]) < 1e-5f) join(i, j);
    int n = 0;
    for (std::size_t i = 0; i < root.size(); ++i) n += find(i) == i ? 1 : 0;
    return n;
}

TEST(AntModel, TheLeafcutterHeadsLobesGrowOutOfTheHeadItself) {
    // Lobes laid over the head as shapes of their own meet it in a seam that shows close up.
    AntLook lobed = look_of(species_list()[2]);
    lobed.build.spines = false;
    AntLook plain = lobed;
    plain.build.heart_head = false;
    for (AntForm form : {AntForm::worker, AntForm::soldier, AntForm::queen}) {
        SCOPED_TRACE(static_cast<int>(form));
        const AntMeshes a = make_ant_meshes(lobed, form), b = make_ant_meshes(plain, form);
        EXPECT_EQ(pieces(*a.head), pieces(*b.head)) << "near";
        EXPECT_EQ(pieces(*a.head_far), pieces(*b.head_far)) << "far";
    }
}

struct AntBody : test::EngineFixture, ::testing::Test {
    SceneObject& ant = scene.create("Ant");
    Animator& animator = ant.add<Animator>();
    AntPose* pose = nullptr;

    AntBody() {
        ant.set_layer(10);
        pose = build_ant_model(ant, AntLook{}, AntForm::male).get<AntPose>();
    }
    Quat leg(int i) const { return pose->legs[static_cast<std::size_t>(i)]->transform().local_rotation(); }
};

TEST_F(AntBody, TheModelHangsUnderItsAntOnItsLayer) {
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->animator.get(), &animator);
    int parts = 0;
    for (const auto& o : scene.objects())
        if (o->transform().is_child_of(ant.transform())) {
            EXPECT_EQ(o->layer(), 10) << o->name();
            parts += o->get<MeshRenderer>() ? 1 : 0;
        }
    EXPECT_EQ(parts, 3 + 6 + 2 + 2 + 1);  // body, legs, mandibles, wings, shadow

    // A copy shares the meshes and poses its own parts.
    SceneObject& copy = scene.instantiate(ant);
    AntPose* copied = copy.get_in_children<AntPose>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->legs[0]->transform().is_child_of(copy.transform()));
    EXPECT_EQ(copied->legs[0]->get<MeshFilter>()->mesh, pose->legs[0]->get<MeshFilter>()->mesh);
}

TEST_F(AntBody, UnseenAntsAreNotPosed) {
    animator.set_bool("walk", true);
    animator.set_float("Speed", 1.0f);
    const Quat rest = leg(0);
    frames(20);
    EXPECT_EQ(leg(0), rest) << "nobody drew it: no work";
    pose->body_renderer->mark_drawn(engine.time().frame_count());
    frames(10);
    EXPECT_NE(leg(0), rest);
}

TEST_F(AntBody, TheWalkCycleFollowsSpeedInATripodGait) {
    animator.set_bool("walk", true);
    animator.set_float("Speed", 1.0f);
    pose->animate(0.1f);
    const float slow = pose->walk_phase();
    pose->rest();
    animator.set_float("Speed", 2.0f);
    pose->animate(0.1f);
    EXPECT_NEAR(pose->walk_phase(), 2.0f * slow, 1e-4f);
    for (int i = 0; i < 30; ++i) pose->animate(1.0f / 60.0f);
    // L1 and R1 swing in opposite halves of the cycle; L1 and R2 together. Compare their forward
    // swings: yaw relative to rest, the right side mirrored.
    auto swing = [&](int i) {
        const float yaw = glm::degrees(glm::eulerAngles(leg(i)).y);
        return (i % 2 == 0 ? 1.0f : -1.0f) * (yaw - pose->leg_rest_yaw[static_cast<std::size_t>(i)]);
    };
    EXPECT_LT(swing(0) * swing(1), 0.0f);
    EXPECT_GT(swing(0) * swing(3), 0.0f);
}

TEST_F(AntBody, DeathTurnsItOverAndLaunchSpreadsTheWings) {
    const Quat folded = pose->wings[0]->transform().local_rotation();
    animator.set_bool("launch", true);
    for (int i = 0; i < 30; ++i) pose->animate(1.0f / 60.0f);
    EXPECT_GT(angle_between(pose->wings[0]->transform().local_rotation(), folded), 40.0f);
    animator.set_bool("die", true);
    for (int i = 0; i < 90; ++i) pose->animate(1.0f / 60.0f);
    EXPECT_LT(pose->body->transform().up().y, -0.9f) << "dead ants lie on their backs";
}

// A dying body falls in its own time rather than flipping at once, lands on its back with no part
// below the ground or above it, and then lies still: no breathing, no rocking.
TEST_F(AntBody, ADyingBodyFallsOverInHalfASecondAndLiesStillOnTheGround) {
    const struct {
        const char* what;
        AntMeshes meshes;
    } bodies[] = {{"worker", make_ant_meshes(AntLook{}, AntForm::worker)},
                  {"queen", make_ant_meshes(AntLook{}, AntForm::queen)},
                  {"spider", make_insect_meshes(InsectModel::spider).parts},
                  {"mantis", make_insect_meshes(InsectModel::mantis).parts},
                  {"scorpion", make_insect_meshes(InsectModel::scorpion).parts}};
    for (const auto& b : bodies) {
        SceneObject& creature = scene.create(b.what);
        Animator& driver = creature.add<Animator>();
        AntPose& dying = *build_ant_model(creature, b.meshes).get<AntPose>();
        auto up = [&] { return dying.body->transform().up().y; };
        driver.set_bool("die", true);
        for (int i = 0; i < 9; ++i) dying.animate(1.0f / 60.0f);
        EXPECT_GT(up(), 0.5f) << b.what << ": a sixth of a second in, it is still tipping over";
        EXPECT_GT(dying.lowest_point(), -0.02f) << b.what << ": no part goes into the ground as it falls";
        for (int i = 0; i < 21; ++i) dying.animate(1.0f / 60.0f);
        EXPECT_LT(up(), -0.9f) << b.what << ": half a second in, it has landed on its back";
        for (int i = 0; i < 30; ++i) dying.animate(1.0f / 60.0f);
        EXPECT_NEAR(dying.lowest_point(), 0.0f, 0.01f) << b.what << ": it lies on the ground, neither in it nor over it";
        const Vec3 at = dying.body->transform().position();
        const Quat lying = dying.abdomen->transform().rotation();
        for (int i = 0; i < 60; ++i) dying.animate(1.0f / 60.0f);
        EXPECT_LT(glm::distance(dying.body->transform().position(), at), 1e-5f) << b.what << ": and stays still";
        EXPECT_LT(angle_between(dying.abdomen->transform().rotation(), lying), 0.01f) << b.what << ": its abdomen no longer breathes";
    }
}

// Wherever its physical body bounces (a dead ant's is dropped from 3 units up), a dead body lying
// free is drawn on the ground under it; one held in a holder's mandibles hangs where it is held.
TEST_F(AntBody, ADeadBodyIsDrawnOnTheGroundUnderItUnlessItIsHeld) {
    SceneObject& ground = scene.create("Ground");
    ground.set_layer(layers::terrain);
    ground.add<BoxCollider>().set_size({40.0f, 2.0f, 40.0f});
    ground.transform().set_position({0.0f, 4.0f, 0.0f});  // its top at 5
    ant.add<CapsuleCollider>();
    ant.transform().set_position({1.0f, 7.5f, 2.0f});
    animator.set_bool("die", true);
    frames(1);
    for (int i = 0; i < 60; ++i) pose->animate(1.0f / 60.0f);
    EXPECT_NEAR(pose->lowest_height(), 5.0f, 0.02f) << "dropped above the ground, it is drawn lying on it";
    EXPECT_NEAR(pose->transform().position().x, 1.0f, 1e-4f) << "right under where it is";

    SceneObject& holder = scene.create("Holder");
    holder.transform().set_position({1.0f, 8.0f, 2.0f});
    ant.transform().set_parent(&holder.transform());
    pose->animate(1.0f / 60.0f);
    EXPECT_NEAR(pose->transform().position().y, 7.5f, 1e-4f) << "held, it hangs in the holder's mandibles";
    ant.transform().detach();
    pose->held = true;  // carriers place it themselves
    pose->animate(1.0f / 60.0f);
    EXPECT_NEAR(pose->transform().position().y, 7.5f, 1e-4f);
}

TEST_F(AntBody, AntsTakeSizesInTheirRangeWhenFirstDrawnAndKeepThem) {
    // Copies of one template spread over the ground, as a colony comes out.
    pose->size_min = 0.7f;
    pose->size_max = 1.3f;
    std::vector<AntPose*> poses;
    for (int i = 0; i < 12; ++i) {
        SceneObject& copy = scene.instantiate(ant);
        copy.transform().set_position({static_cast<float>(i) * 3.7f, 0.0f, static_cast<float>(i % 4) * 5.3f});
        poses.push_back(copy.get_in_children<AntPose>());
    }
    frames(2);
    EXPECT_EQ(poses[0]->transform().local_scale(), Vec3{1.0f}) << "not drawn yet: not sized";
    float lo = 2.0f, hi = 0.0f;
    for (AntPose* p : poses) {
        p->body_renderer->mark_drawn(engine.time().frame_count());
        frames(1);
        const Vec3 scale = p->transform().local_scale();
        EXPECT_GE(scale.x, 0.7f);
        EXPECT_LE(scale.x, 1.3f);
        EXPECT_EQ(scale.x, scale.z);
        lo = std::min(lo, scale.x);
        hi = std::max(hi, scale.x);
        // Only the drawn body: the ant's own object (its colliders' frame) keeps its size.
        EXPECT_EQ(p->transform().parent()->local_scale(), Vec3{1.0f});
    }
    EXPECT_GT(hi - lo, 0.2f) << "one colony, many sizes";
    const Vec3 first = poses[0]->transform().local_scale();
    poses[0]->transform().parent()->object().transform().translate({5.0f, 0.0f, 0.0f});
    poses[0]->body_renderer->mark_drawn(engine.time().frame_count());
    frames(1);
    EXPECT_EQ(poses[0]->transform().local_scale(), first) << "an ant keeps its size as it walks";
}

TEST_F(AntBody, ItsViewBoundHoldsEveryPartInEveryPose) {
    // A window skips the ant's parts when its cameras miss the bound: a part poking out of it
    // would vanish at the screen's edge.
    pose->size_min = 1.29f;  // the largest of its kind
    pose->size_max = 1.3f;
    ant.transform().set_position({4.0f, 2.0f, -3.0f});
    ant.transform().set_rotation(angle_axis(70.0f, axis::up));
    const ViewBound* bound = pose->object().get<ViewBound>();
    ASSERT_NE(bound, nullptr);
    auto expect_inside = [&](const char* when) {
        const Transform& model = pose->transform();
        const float radius = bound->radius * model.lossy_scale().x;
        for (const auto& o : scene.objects()) {
            if (!o->transform().is_child_of(model)) continue;
            const MeshRenderer* r = o->get<MeshRenderer>();
            for (const auto& mesh : {o->get<MeshFilter>() ? o->get<MeshFilter>()->mesh : nullptr, r ? r->far_mesh : nullptr}) {
                if (!mesh) continue;
                for (const Vec3& p : mesh->vertices)
                    ASSERT_LE(glm::length(o->transform().transform_point(p) - model.position()), radius) << o->name() << " " << when;
            }
        }
    };
    for (const char* action : {"walk", "eat", "attack", "attack0", "hit", "launch", "die"}) {
        animator.set_bool(action, true);
        animator.set_float("Speed", 2.0f);
        for (int i = 0; i < 40; ++i) {
            pose->body_renderer->mark_drawn(engine.time().frame_count());
            frames(1);
            expect_inside(action);
        }
        animator.set_bool(action, false);
    }
    EXPECT_GE(pose->transform().local_scale().x, 1.29f) << "sized as it was drawn";
    // Not so loose that an ant far out of view is still walked over.
    EXPECT_LT(bound->radius, 2.0f * make_ant_meshes(AntLook{}, AntForm::male).layout.length);
}

TEST(AntBodies, PastTheirBoundsDetailDistanceOnlyTheFarPartDraws) {
    // The window lists a far ant's far part alone: any other part still drawn there would vanish.
    test::EngineFixture f;
    for (const auto& species : species_list())
    for (const AntForm form : {AntForm::worker, AntForm::soldier, AntForm::male, AntForm::queen, AntForm::young_queen}) {
        SCOPED_TRACE(species.name);
        SceneObject& ant = f.scene.create("Ant");
        const ViewBound* bound = build_ant_model(ant, look_of(species), form).get<ViewBound>();
        ASSERT_NE(bound, nullptr);
        const MeshRenderer* far = bound->far_part.get();
        ASSERT_NE(far, nullptr) << "every build joins a far body";
        EXPECT_NE(far->far_mesh, nullptr) << "the far part has something to draw there";
        EXPECT_LE(far->far_distance, bound->detail_distance);
        for (const auto& o : f.scene.objects()) {
            const MeshRenderer* r = o->get<MeshRenderer>();
            if (!r || r == far || !o->transform().is_child_of(ant.transform())) continue;
            EXPECT_LE(r->far_distance, bound->detail_distance) << o->name();
            EXPECT_EQ(r->far_mesh, nullptr) << o->name() << " draws a far mesh past the detail distance";
        }
    }
}

TEST(PlantModels, AreSmallAndStandOnTheGround) {
    for (int kind = 0; kind < tree_kinds; ++kind) {
        const Mesh tree = tree_mesh(kind), board = tree_billboard_mesh(kind);
        EXPECT_LT(tree.triangle_count(), 180u);
        EXPECT_LT(board.triangle_count(), 16u);
        EXPECT_NEAR(tree.bounds_min().y, 0.0f, 0.02f);
        EXPECT_GT(tree.bounds_max().y, 0.7f);
        EXPECT_LT(tree.bounds_max().y, 1.05f);
    }
    EXPECT_EQ(grass_tuft_mesh().triangle_count(), 5u);
}

TEST(PlantModels, ABillboardsTrunkEndsWhereItsCrownBegins) {
    // Trunk and crown lie in one plane: where they overlapped, the two would flicker through each
    // other. The trunk is the darkest, reddest colour of the silhouette.
    for (int kind = 0; kind < tree_kinds; ++kind) {
        SCOPED_TRACE(kind);
        const Mesh board = tree_billboard_mesh(kind);
        float trunk_top = 0.0f, crown_bottom = 1.0f;
        for (std::size_t i = 0; i < board.vertices.size(); ++i) {
            const bool bark = board.colors[i].r > board.colors[i].g;
            if (bark)
                trunk_top = std::max(trunk_top, board.vertices[i].y);
            else
                crown_bottom = std::min(crown_bottom, board.vertices[i].y);
        }
        EXPECT_GT(trunk_top, 0.1f) << "a trunk below the crown";
        EXPECT_LE(trunk_top, crown_bottom + 1e-4f);
    }
}

}  // namespace
}  // namespace fm::content
