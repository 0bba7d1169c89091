// Food sources: twenty pieces a source, how it shrinks, and what becomes of it when used up.

#include <gtest/gtest.h>

#include "food_fixture.hpp"

namespace fm::test {
namespace {

TEST(FoodSource, TwentyPiecesUseItUpAndAReplacementGrowsMoreThan200UnitsAway) {
    FoodWorld w;
    SceneObject& first = *w.generator.load_food_source(w.ground(500.0f, 500.0f), 1);
    const Ref<SceneObject> source = &first;
    w.frames(1);
    Food_Source& food = *first.get<Food_Source>();
    for (int piece = 1; piece <= 19; ++piece) {
        food.eat_piece();
        w.frames(1);
        ASSERT_TRUE(source) << "gone after piece " << piece;
    }
    EXPECT_GT(food.size, 0.0f);
    food.eat_piece();
    EXPECT_LE(food.size, 0.0f);
    EXPECT_GE(first.transform().local_scale().x, 0.0f) << "the last piece leaves it flat, not mirrored";
    w.frames(1);
    EXPECT_FALSE(source);

    ASSERT_EQ(w.generator.food_sources.size(), 2u);
    EXPECT_TRUE(w.generator.food_sources[0].is_dead()) << "the list keeps the used-up entry";
    const std::vector<SceneObject*> live = w.live_sources();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_GT(distance(live[0]->transform().position(), w.ground(500.0f, 500.0f)), 200.0f);
    ASSERT_NE(live[0]->get<Food_Source>(), nullptr);
    EXPECT_FLOAT_EQ(live[0]->get<Food_Source>()->size, 1.0f);
}

struct ShrinkCase {
    const char* piece_name;
    float height_after_one_piece;
};

// reduce_scale is 5 % of the starting x scale, taken off x and z, and off y only for insect bodies.
TEST(FoodSource, APieceShrinksFruitAcrossAndAnInsectBodyAllOver) {
    const ShrinkCase cases[] = {{"Apple piece", 3.0f}, {"Insect protein", 2.9f}};
    for (const ShrinkCase& c : cases) {
        SCOPED_TRACE(c.piece_name);
        FoodWorld w;
        SceneObject& piece = w.make_piece(c.piece_name);
        SceneObject& body = w.scene.create("Body");
        body.transform().set_local_scale({2.0f, 3.0f, 2.0f});
        Food_Source& food = body.add<Food_Source>();
        food.food_piece = &piece;
        w.frames(1);
        food.eat_piece();
        const Vec3 s = body.transform().local_scale();
        EXPECT_FLOAT_EQ(s.x, 1.9f);
        EXPECT_FLOAT_EQ(s.z, 1.9f);
        EXPECT_FLOAT_EQ(s.y, c.height_after_one_piece);
        EXPECT_FLOAT_EQ(food.size, 0.95f);
    }
}

// A carried-home insect body has no generator; a generator may have lost its templates. Either
// way the used-up source goes and nothing takes its place.
TEST(FoodSource, UsedUpWithoutAWorkingGeneratorGoesWithoutReplacement) {
    for (const bool with_broken_generator : {false, true}) {
        SCOPED_TRACE(with_broken_generator ? "generator without templates" : "no generator");
        FoodWorld w;
        if (with_broken_generator) w.generator.apple = w.generator.orange = nullptr;
        SceneObject& body = w.scene.create("Insect");
        const Ref<SceneObject> alive = &body;
        Food_Source& food = body.add<Food_Source>();
        if (with_broken_generator) food.food_soruce_gen = &w.generator;
        food.size = 0.05f;
        w.frames(1);
        const std::size_t objects = w.scene.object_count();
        food.eat_piece();
        w.frames(1);
        EXPECT_FALSE(alive);
        EXPECT_EQ(w.scene.object_count(), objects - 1);
        EXPECT_TRUE(w.generator.food_sources.empty());
    }
}

}  // namespace
}  // namespace fm::test
