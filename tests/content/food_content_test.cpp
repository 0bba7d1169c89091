// The scene's food as content builds it: templates, the generator's start points, berries, and
// how the pieces and sources behave in the physics world.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colony/ant_colony.hpp"
#include "content/food/food_content.hpp"
#include "content/nest/nest_site.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/physics_fixture.hpp"
#include "world/food.hpp"
#include "world/food_source.hpp"
#include "world/food_source_generator.hpp"
#include "world/grabable_object.hpp"

namespace fm::content {
namespace {

// Ground rising gently towards +x (about 6 degrees), as most of the game's terrain does.
struct FoodScene : test::PhysicsFixture {
    // The height grows by 1 for every 10 units of x, enough for a round piece to start rolling if
    // nothing holds it.
    Terrain& ground = *terrain({0.0f, 120.0f, 0.0f}, 1000.0f, 51, [](float x, float) { return 0.1f * x; }).get<Terrain>();
    // Ground and colony must stay declared before the food, whose initialiser passes their
    // addresses to build_food.
    AntColony& colony = scene.create("Colony").add<AntColony>();
    FoodContent food = build_food(scene, {&colony, &ground});

    float height(const Vec3& p) const { return ground.sample_height(p); }
    // Something can be seen only if it has a mesh with at least one triangle and a renderer to
    // draw it.
    static bool drawn(const SceneObject& o) {
        const MeshFilter* f = o.get<MeshFilter>();
        return f && f->mesh && f->mesh->triangle_count() > 0 && o.get<MeshRenderer>();
    }
};

// The piece is named by a pointer to a member, so one loop can run the same checks on each
// template of the content under test.
struct PieceCase {
    const char* label;
    Ref<SceneObject> FoodContent::*piece;
    const char* piece_name;
};

TEST(FoodContent, PieceTemplatesAreInactiveFallingFoodThatComesBackToTheColony) {
    // FoodScene isn't a gtest fixture, so each test builds its own, with a fresh scene and fresh
    // food.
    FoodScene s;
    const PieceCase cases[] = {{"apple", &FoodContent::apple, "Apple piece"},
                               {"berry", &FoodContent::berry, "Berry"},
                               {"protein", &FoodContent::protein, "Insect protein"}};
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.label);
        const SceneObject* piece = (s.food.*c.piece).get();
        ASSERT_NE(piece, nullptr);
        EXPECT_FALSE(piece->active_self());
        const Grabable_Object* g = piece->get<Grabable_Object>();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->piece_name, c.piece_name);
        EXPECT_TRUE(g->is_food);
        EXPECT_EQ(g->type, "default");
        EXPECT_TRUE(g->is_edible());
        EXPECT_EQ(g->colony.get(), &s.colony);
        EXPECT_NE(piece->get<Food>(), nullptr);
        EXPECT_NE(piece->get<Rigidbody>(), nullptr);
        EXPECT_TRUE(s.drawn(*piece));
        EXPECT_FALSE(piece->compare_tag("obj")) << "ants pick up loose food, not loose dirt";
    }
}

TEST(FoodContent, SourceTemplatesAreInactiveFruitOfTheirKindGivingFruitPieces) {
    FoodScene s;
    // Apple sources have type 1 and orange sources type 0. The piece checked at the end is the
    // same for both: an orange also gives an "Apple piece".
    const struct {
        Ref<SceneObject> FoodContent::*source;
        std::int32_t type;
    } cases[] = {{&FoodContent::apple_source, 1}, {&FoodContent::orange_source, 0}};
    for (const auto& c : cases) {
        const SceneObject* source = (s.food.*c.source).get();
        ASSERT_NE(source, nullptr);
        SCOPED_TRACE(source->name());
        EXPECT_FALSE(source->active_self());
        EXPECT_TRUE(source->compare_tag("food_source"));
        EXPECT_TRUE(s.drawn(*source));
        const Food_Source* f = source->get<Food_Source>();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->type, c.type);
        // Each source knows the generator that the content built, not one of its own.
        EXPECT_EQ(f->food_soruce_gen.get(), s.food.generator.get());
        ASSERT_TRUE(f->food_piece);
        EXPECT_EQ(f->food_piece->get<Grabable_Object>()->piece_name, "Apple piece");
    }
}

TEST(FoodContent, TheNewGamesTwoSourcesStandOnTheSurfaceInFrontOfTheEntrance) {
    FoodScene s;
    FoodSourceGenerator& g = *s.food.generator;
    EXPECT_EQ(g.terrain.get(), &s.ground);
    for (const Ref<SceneObject>& point : {g.first_one, g.second_one}) {
        ASSERT_TRUE(point);
        const Vec3 p = point->transform().position();
        // Distance from the nest's mouth in the ground plane; the points must lie in a ring from
        // 60 to 120 units.
        const float out = glm::length(Vec2{p.x - nest_site::entrance_x, p.z - nest_site::mouth_z});
        EXPECT_GE(out, 60.0f);
        EXPECT_LE(out, 120.0f);
        EXPECT_GT(p.z, 30.0f) << "out of the nest zone";
        EXPECT_NEAR(p.y, s.height(p), 1e-3f);
    }
}

TEST(FoodContent, BerriesLieStillOnTheGroundInFrontOfTheEntrance) {
    FoodScene s;
    std::vector<SceneObject*> berries;
    // Berries are found by their piece name among the active objects, which leaves out the
    // inactive berry template.
    for (const auto& o : s.scene.objects())
        if (o->active_in_hierarchy())
            if (const auto* g = o->get<Grabable_Object>(); g && g->piece_name == "Berry") berries.push_back(o.get());
    ASSERT_GE(berries.size(), 5u);
    std::vector<Vec3> placed;
    // The places are noted before any time passes, so that three seconds of physics can be
    // measured against them.
    for (SceneObject* b : berries) placed.push_back(b->transform().position());
    s.seconds(3.0);
    for (std::size_t i = 0; i < berries.size(); ++i) {
        SCOPED_TRACE(i);
        const Vec3 p = berries[i]->transform().position();
        EXPECT_GE(p.z, 30.0f);
        EXPECT_LT(distance(p, placed[i]), 1.0f) << "a berry does not roll down the slope";
        EXPECT_NEAR(p.y, s.height(p), 1.0f);
    }
}

// The piece an ant puts down drops onto the ground and stays there.
TEST(FoodContent, AReleasedPieceFallsAndLands) {
    FoodScene s;
    SceneObject& piece = s.scene.instantiate(*s.food.apple);
    // The copy of an inactive template starts inactive too and wouldn't fall without this.
    piece.set_active(true);
    const Vec3 start{500.0f, 0.0f, 300.0f};
    // Starts 4 units above the ground at its own spot, since the slope makes the height depend on
    // x.
    piece.transform().set_position(start + Vec3{0.0f, s.height(start) + 4.0f, 0.0f});
    s.seconds(3.0);
    const Vec3 p = piece.transform().position();
    EXPECT_NEAR(p.y, s.height(p), 0.6f);
    EXPECT_LT(glm::length(Vec2{p.x - start.x, p.z - start.z}), 1.0f);
    // Either the physics has put the piece to sleep, or it is down to a crawl below 0.05.
    EXPECT_TRUE(piece.get<Rigidbody>()->is_sleeping() || glm::length(piece.get<Rigidbody>()->velocity()) < 0.05f);
}

// An ant's senses are a sphere trigger; walking up to a fruit they touch it, and the fruit goes on
// shrinking to nothing under twenty bites without upsetting the physics.
TEST(FoodContent, AntSensesTouchASourceThatShrinksToNothing) {
    FoodScene s;
    s.food.generator->generate_for_first_time();
    // The new game's first call makes eight sources; the test takes the second of them.
    ASSERT_EQ(s.food.generator->food_sources.size(), 8u);
    SceneObject& fruit = *s.food.generator->food_sources[1];
    const Vec3 at = fruit.transform().position();
    // The senses start 15 units to the side. With 0.25 a frame for at most 60 frames they travel
    // 15 units, just enough to reach the fruit's middle, and the loop stops at the first touch.
    SphereCollider& senses = s.sphere("Senses", at + Vec3{15.0f, 1.0f, 0.0f}, 2.0f, layers::ants, true);
    auto& log = senses.object().add<test::TriggerLog>();
    for (int i = 0; i < 60 && log.entered.empty(); ++i) {
        senses.transform().translate({-0.25f, 0.0f, 0.0f});
        s.frames(1);
    }
    // Exactly one entry: the fruit is reported once, and nothing else, such as the ground, is.
    ASSERT_EQ(log.entered, std::vector<std::string>{fruit.name()});

    // This Ref turns empty when the fruit is destroyed. The loop asks it before each bite, because
    // the plain reference would then point to nothing.
    const Ref<SceneObject> alive = &fruit;
    for (int piece = 0; piece < 20 && alive; ++piece) {
        fruit.get<Food_Source>()->eat_piece();
        // Two frames after each bite let the physics work with the smaller fruit before it shrinks
        // again.
        s.frames(2);
    }
    EXPECT_FALSE(alive);
    // The list has grown from eight to nine by the time the fruit is eaten up.
    EXPECT_EQ(s.food.generator->food_sources.size(), 9u);
}

}  // namespace
}  // namespace fm::content
