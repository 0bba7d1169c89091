/*
 * Checks the insects as content builds them: the templates, the models and the spawners set out
 * over the terrain. The first tests look at the parts of each template and the size of each model
 * without running time. The spawner test checks sites, ranges and numbers against each other. The
 * last test copies each template, clears its template mark, switches the copy on and lets five
 * seconds pass to see it walk.
 */
#include <gtest/gtest.h>

#include <set>

#include "agents/agent_fixture.hpp"
#include "agents/insect_behaviour.hpp"
#include "agents/insect_brain.hpp"
#include "content/insects/insect_content.hpp"
#include "content/insects/insect_models.hpp"
#include "engine/navigation/nav_agent.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "world/carrying_object.hpp"
#include "world/grabable_object.hpp"
#include "world/insect_body_part.hpp"
#include "world/spawner.hpp"

namespace fm {
namespace {

using content::InsectKind;

// The third reference stays null in these tests; the colony and the terrain come from the agents'
// world.
struct InsectContent : test::AgentWorld, ::testing::Test {
    content::InsectRefs refs() { return {&colony, &terrain, nullptr}; }
};

TEST_F(InsectContent, EveryKindIsAnInactiveTemplateOfACompleteInsect) {
    const content::InsectTemplates t = content::build_insect_templates(scene, refs());
    // Counts the kinds whose body is itself the protein. Just one may be so, and the checks in the
    // loop tie it to the enemy ant.
    int protein_direct = 0;
    for (int k = 0; k < content::insect_kind_count; ++k) {
        SceneObject* root = t.insect[static_cast<std::size_t>(k)].get();
        ASSERT_NE(root, nullptr) << k;
        const std::string& name = root->name();
        EXPECT_FALSE(root->active_self()) << name;
        Insect_Brain* brain = root->get<Insect_Brain>();
        ASSERT_NE(brain, nullptr) << name;
        EXPECT_TRUE(brain->is_template) << name;
        EXPECT_TRUE(brain->is_updating) << name;
        // The kind stored in the brain must equal the template's place in the array, since both
        // are used as the same index.
        EXPECT_EQ(brain->insect_kind, k) << name;
        EXPECT_EQ(brain->colony.get(), &colony);
        EXPECT_GT(brain->damge_faktor, 0.0f) << name;
        EXPECT_LT(brain->min_attack_dist, 20.0f) << name << " bites from closer than an ant";
        EXPECT_NE(root->get<Insect_Behaviour>(), nullptr) << name;
        EXPECT_NE(root->get<NavAgent>(), nullptr) << name;
        EXPECT_NE(root->get<CapsuleCollider>(), nullptr) << name;
        // A trigger sphere is needed besides the capsule.
        ASSERT_NE(root->get<SphereCollider>(), nullptr) << name;
        EXPECT_TRUE(root->get<SphereCollider>()->is_trigger()) << name;
        ASSERT_NE(brain->animator.get(), nullptr) << name;
        EXPECT_NE(brain->animator->object().get<Animator>(), nullptr) << name;
        // Compares two truths, so it fails both ways: a tick without this name, or another kind
        // that has it.
        EXPECT_EQ(brain->animator->object().name() == "Insect Tick FBX", k == static_cast<int>(InsectKind::tick))
            << name << ": ants tell a tick by its driver's object";

        const Carrying_Object* load = root->get<Carrying_Object>();
        ASSERT_NE(load, nullptr) << name;
        EXPECT_EQ(load->animator.get(), brain->animator.get()) << name;
        // At least four places at which carriers can take hold of the body.
        EXPECT_GE(load->carryier_transform.size(), 4u) << name;
        ASSERT_NE(load->food_source_object.get(), nullptr) << name;
        const Grabable_Object* piece = load->food_source_object->get<Grabable_Object>();
        ASSERT_NE(piece, nullptr) << name;
        EXPECT_EQ(piece->piece_name, "Insect protein");
        EXPECT_TRUE(piece->is_food);
        EXPECT_TRUE(piece->is_edible());
        EXPECT_FALSE(load->food_source_object->active_self());

        // Only direct children of the root are looked at. One body part is enough, but each one
        // found must point back to this root and have a collider.
        bool limbs = false;
        for (Transform* child : root->transform().children())
            if (const auto* part = child->object().get<Insect_Body_Part>()) {
                limbs = true;
                EXPECT_EQ(part->insect_main_body.get(), root) << name;
                EXPECT_NE(child->object().get<Collider>(), nullptr) << name;
            }
        EXPECT_TRUE(limbs) << name;

        if (brain->is_protein_direct) {
            ++protein_direct;
            EXPECT_TRUE(brain->is_ant) << name;
            EXPECT_NE(root->get<BoxCollider>(), nullptr) << name << ": the corpse's shape";
        }
        EXPECT_EQ(brain->is_ant, k == static_cast<int>(InsectKind::enemy_ant)) << name;
    }
    EXPECT_EQ(protein_direct, 1);
}

TEST_F(InsectContent, ModelsAreFourToTwentyFiveUnitsLongAndLowPoly) {
    for (auto model : {content::InsectModel::mantis, content::InsectModel::spider, content::InsectModel::scorpion,
                       content::InsectModel::wasp, content::InsectModel::ladybug, content::InsectModel::enemy_ant,
                       content::InsectModel::tick}) {
        const content::InsectMeshes m = content::make_insect_meshes(model);
        // The longer of the two ground extents counts as length; height is left out, so a tall
        // insect doesn't pass for a long one.
        const float length = std::max(m.size().x, m.size().z);
        EXPECT_GE(length, 4.0f) << static_cast<int>(model);
        EXPECT_LE(length, 25.0f) << static_cast<int>(model);
        EXPECT_LE(m.near_triangles(), 900) << static_cast<int>(model);
        // The lowest point must lie within 0.2 of zero, or the insect would hover or sink in.
        EXPECT_NEAR(m.min.y, 0.0f, 0.2f) << static_cast<int>(model) << ": feet on the ground";
    }
}

TEST_F(InsectContent, SpawnersStandSpreadOverTheTerrainAwayFromTheNest) {
    content::build_insects_and_spawners(scene, refs());
    const std::vector<Spawner*> spawners = scene.find_components<Spawner>();
    ASSERT_EQ(spawners.size(), content::spawner_sites().size());
    // A set keeps each radius once, so its size tells how many different ranges there are; at
    // least five are wanted below.
    std::set<float> radii;
    int scattering = 0, total = 0;
    std::set<const SceneObject*> kinds;
    for (const Spawner* s : spawners) {
        const Vec3 p = s->transform().position();
        ASSERT_NE(s->col.get(), nullptr);
        EXPECT_TRUE(s->col->is_trigger());
        radii.insert(s->col->radius());
        // Adds 1 for each spawner with the flag set. The checks below want some of them, but not
        // all.
        scattering += s->is_generator;
        total += s->N;
        EXPECT_GE(s->N, 1);
        EXPECT_LE(s->N, 6);
        // A spawner starts with its full number still to give.
        EXPECT_EQ(s->current_N, s->N);
        ASSERT_NE(s->spawn_template.get(), nullptr);
        EXPECT_NE(s->spawn_template->get<Insect_Brain>(), nullptr);
        // Kinds are told apart by the template's address, so two spawners of one kind count once.
        kinds.insert(s->spawn_template.get());
        EXPECT_FLOAT_EQ(p.y, terrain.sample_height(p));
        EXPECT_EQ(s->colony.get(), &colony);
    }
    for (const content::SpawnerSite& a : content::spawner_sites()) {
        EXPECT_GT(glm::distance(Vec2(a.x, a.z), Vec2(481.0f, 18.0f)), 140.0f) << a.x << "," << a.z;
        // Compares every site with every other by address; each pair comes up twice, which does no
        // harm.
        for (const content::SpawnerSite& b : content::spawner_sites()) {
            if (&a != &b) {
                EXPECT_GT(glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z)), 100.0f);
            }
        }
    }
    EXPECT_GE(radii.size(), 5u);
    EXPECT_GT(scattering, 0);
    EXPECT_LT(scattering, static_cast<int>(spawners.size()));
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(content::insect_kind_count)) << "every kind somewhere";
    EXPECT_GE(total, 20);
    EXPECT_LE(total, 60);
}

TEST_F(InsectContent, ASpawnedCopyComesToLifeOnTheTerrain) {
    const content::InsectTemplates t = content::build_insect_templates(scene, refs());
    for (int k = 0; k < content::insect_kind_count; ++k) {
        SceneObject& copy = scene.instantiate(*t.insect[static_cast<std::size_t>(k)]);
        copy.transform().set_position({50, 5, 50});
        Insect_Brain& brain = *copy.get<Insect_Brain>();
        // The mark and the start position are set while the copy is still inactive, so the brain
        // has both when it comes to life.
        brain.is_template = false;
        brain.start_pos = {50, 5, 50};
        copy.set_active(true);
    }
    seconds(5.0);
    const std::vector<Insect_Brain*> living = scene.find_components<Insect_Brain>();
    // The inactive templates are still in the scene, so this also shows that the search returns
    // only active brains.
    ASSERT_EQ(living.size(), static_cast<std::size_t>(content::insect_kind_count)) << "one living copy of each kind";
    std::set<int> kinds;
    for (Insect_Brain* b : living) {
        kinds.insert(b->insect_kind);
        EXPECT_EQ(b->state, ST_WALK_AROUND) << b->object().name();
        // Copies of every kind start on the same point, and each must have left it by more than a
        // unit within the five seconds.
        EXPECT_GT(glm::distance(b->transform().position(), Vec3(50, 5, 50)), 1.0f) << b->object().name() << " walks";
        // A copy that still referred to its template's slots would lead to the template's root,
        // whose name differs from the copy's.
        EXPECT_EQ(b->carrying_object->carryier_transform.front()->transform().root().object().name(),
                  b->object().name())
            << "its slots are its own";
    }
    EXPECT_EQ(kinds.size(), living.size()) << "every kind came to life";
}

}  // namespace
}  // namespace fm
