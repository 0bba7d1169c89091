// Ants bite what their mandibles reach: every ant of every species, at the sizes the game gives
// them, bites a spider once its mandibles touch the spider's flank and not from further out.

#include <gtest/gtest.h>

#include "agents/agent_fixture.hpp"
#include "agents/insect_brain.hpp"
#include "content/ant_templates.hpp"
#include "content/insects/insect_content.hpp"
#include "engine/physics/capsule_collider.hpp"

namespace fm {
namespace {

struct AntBiteReach : test::AgentWorld, ::testing::Test {
    // Templates are inactive, so the copy is moved to its place first and switched on after that.
    SceneObject& bring_into_play(const SceneObject& t, const Vec3& at) {
        SceneObject& copy = scene.instantiate(t);
        copy.transform().set_position(at);
        copy.set_active(true);
        return copy;
    }
    // How far the mandibles stand out from the body's origin, measured flat: height is left out,
    // as the gap to the prey is set along the ground.
    static float mandibles_out(const Ant_Brain& ant) {
        const Vec3 d = ant.mandidel_transform->transform().position() - ant.transform().position();
        return glm::length(Vec2{d.x, d.z});
    }
};

TEST_F(AntBiteReach, ABiteLandsWhenTheMandiblesTouchThePreyAndNotBefore) {
    // One spider template serves all species; the ant templates are built anew for each.
    const content::InsectTemplates insects = content::build_insect_templates(scene, {&colony, &terrain, nullptr});
    const SceneObject& spider_template = *insects.of(content::InsectKind::spider);
    for (const content::Species& species : content::species_list()) {
        content::ColonyRefs refs;
        refs.colony = &colony;
        refs.terrain = &terrain;
        const content::AntTemplates ants = content::build_ant_templates(scene, species, refs);
        struct Case {
            const char* what;
            const SceneObject* ant;
            float scale;  // the sizes new games and hatching give
        };
        for (const Case& c : {Case{"small worker", ants.worker.get(), 0.7f}, Case{"worker", ants.worker.get(), 1.0f},
                              Case{"big soldier-headed worker", ants.soldier.get(), 1.5f},
                              Case{"hatched soldier", ants.worker.get(), 2.7f}, Case{"male", ants.male.get(), 1.0f},
                              Case{"queen", ants.queen.get(), 1.0f}}) {
            const Vec3 at{50, 5, 50};
            SceneObject& spider = bring_into_play(spider_template, at);
            Insect_Brain& prey = *spider.get<Insect_Brain>();
            prey.is_template = false;
            // Neither animal is to update itself, so the one blow is the perform_attack call below
            // and the positions stay as set.
            prey.is_updating = false;
            const float flank = spider.get<CapsuleCollider>()->radius();
            SceneObject& body = bring_into_play(*c.ant, at);
            Ant_Brain& ant = *body.get<Ant_Brain>();
            ant.is_updating = false;
            // The factor goes on top of the template's own scale, so a hatched soldier is 2.7
            // times the worker as built.
            ant.set_body_scale(body.transform().local_scale() * c.scale);
            // The ant's core is needed below, and the frame gives the new copy its chance to set
            // it up.
            frames(1);
            ASSERT_TRUE(ant.ant_core);

            // Facing the spider along x, the mandibles `gap` short of its flank.
            for (const float gap : {1.0f, -0.1f}) {
                ant.transform().set_forward({1, 0, 0});
                // Mandibles 3 out and a flank of 2 would put the ant 6 units from the spider's
                // middle for the gap of 1, and 4.9 for the gap of -0.1, where the mandibles reach
                // just inside.
                ant.transform().set_position(at - Vec3{mandibles_out(ant) + flank + gap, 0, 0});
                // Health, energy and the attack's progress are set afresh for each gap, so the
                // second try owes nothing to the first.
                prey.health_level = 1.0f;
                ant.enegy_level = 1.0f;
                ant.ant_core->state_attack = 1;
                ant.ant_core->beat_timer = 0.0f;
                ant.ant_core->perform_attack(&spider, 1.0f / 60.0f);
                if (gap > 0.0f) {
                    EXPECT_FLOAT_EQ(prey.health_level, 1.0f) << species.name << " " << c.what << " bites from afar";
                } else {
                    EXPECT_LT(prey.health_level, 1.0f) << species.name << " " << c.what << " touching the prey";
                }
            }
            // The next pair is placed on the same spot, so this one has to go first.
            scene.destroy(spider);
            scene.destroy(body);
            frames(1);
        }
    }
}

}  // namespace
}  // namespace fm
