// The food source generator: the sources of a new game, random replacements, restored sources and
// how every source stands on the terrain.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "food_fixture.hpp"

namespace fm::test {
namespace {

void expect_near(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(FoodSourceGenerator, NewGameHasAnOrangeAndAnAppleAtTheFixedPointsAndSixFarFromTheOrigin) {
    FoodWorld w;
    w.generator.generate_for_first_time();
    const std::vector<SceneObject*> sources = w.live_sources();
    // Two fixed sources and six random ones, listed in the order they were placed; the count must
    // hold before the indexing below.
    ASSERT_EQ(sources.size(), 8u);
    EXPECT_TRUE(w.is_copy_of(*sources[0], w.orange));
    EXPECT_EQ(sources[0]->get<Food_Source>()->type, 0);
    expect_near(sources[0]->transform().position(), w.generator.first_one->transform().position());
    EXPECT_TRUE(w.is_copy_of(*sources[1], w.apple));
    EXPECT_EQ(sources[1]->get<Food_Source>()->type, 1);
    expect_near(sources[1]->transform().position(), w.generator.second_one->transform().position());
    for (std::size_t i = 2; i < sources.size(); ++i) {
        SCOPED_TRACE(i);
        const Vec3 p = sources[i]->transform().position();
        // The ranges alone would allow a point such as (30, 30), about 42 units from the origin,
        // so the distance is a condition of its own.
        EXPECT_GT(glm::length(p), 200.0f);
        EXPECT_GE(p.x, 30.0f);
        EXPECT_LE(p.x, 900.0f);
        EXPECT_GE(p.z, 30.0f);
        EXPECT_LE(p.z, 900.0f);
        EXPECT_NEAR(p.y, w.terrain.sample_height(p), 1e-3f) << "on the ground";
        EXPECT_TRUE(sources[i]->active_in_hierarchy());
        EXPECT_EQ(sources[i]->compare_tag("food_source"), true);
    }
}

// 1 of {0, 1, 2} gives an orange: apples come twice as often, and each copy's type says which.
TEST(FoodSourceGenerator, RandomSourcesAreApplesTwiceAsOftenAsOranges) {
    FoodWorld w;
    const int n = 600;
    int apples = 0;
    for (int i = 0; i < n; ++i) {
        SceneObject* s = w.generator.generate_new_food_source(w.ground(500.0f, 500.0f));
        ASSERT_NE(s, nullptr);
        const bool apple = w.is_copy_of(*s, w.apple);
        EXPECT_EQ(s->get<Food_Source>()->type, apple ? 1 : 0);
        apples += apple ? 1 : 0;
        // Keeps 600 sources from piling up in the scene.
        w.scene.destroy(*s);
    }
    // The share of 600 draws has a standard deviation of about 0.019, so 0.06 is roughly three of
    // them: 364 to 436 apples pass.
    EXPECT_NEAR(static_cast<double>(apples) / n, 2.0 / 3.0, 0.06);
}

TEST(FoodSourceGenerator, SourcesStandUpAlongTheTerrainNormal) {
    FoodWorld w;
    SceneObject& loaded = *w.generator.load_food_source(w.ground(300.0f, 600.0f), 1);
    expect_near(loaded.transform().up(), w.slope_normal());
    // Asked at height zero: x and z decide the normal, not y.
    expect_near(w.generator.GetTerrainNormal({300.0f, 0.0f, 600.0f}), w.slope_normal());
    // Without a terrain the answer is straight up.
    w.generator.terrain = nullptr;
    expect_near(w.generator.GetTerrainNormal({300.0f, 0.0f, 600.0f}), axis::up);
}

// `i` is the kind asked for: 0 gives the orange and the other values tried give the apple. Kind 3
// matches neither template's own type, which tells a type kept from the template apart from one
// that is set.
struct LoadCase {
    std::int32_t i;
    bool apple;           // which template the copy comes from
    std::int32_t type;    // the copy's type when only a position is given
};

TEST(FoodSourceGenerator, LoadingPicksTheTemplateByKindAndARestoreSetsSizeScaleAndType) {
    const LoadCase cases[] = {{0, false, 0}, {1, true, 1}, {3, true, 1}};
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.i);
        FoodWorld w;
        // Half a unit above the ground, to show that loading keeps the given height and does not
        // drop the source onto the terrain.
        const Vec3 at = w.ground(250.0f, 350.0f) + Vec3{0.0f, 0.5f, 0.0f};
        SceneObject& plain = *w.generator.load_food_source(at, c.i);
        EXPECT_EQ(w.is_copy_of(plain, w.apple), c.apple);
        EXPECT_EQ(plain.get<Food_Source>()->type, c.type) << "keeps its template's type";
        expect_near(plain.transform().position(), at);

        SceneObject& restored = *w.generator.load_food_source(at, c.i, 0.4f, {1.5f, 2.0f, 1.5f});
        EXPECT_EQ(w.is_copy_of(restored, w.apple), c.apple);
        Food_Source& food = *restored.get<Food_Source>();
        // Unlike the position-only load above, a restore writes the kind into the copy: 3 stays 3,
        // where the plain copy has 1.
        EXPECT_EQ(food.type, c.i);
        EXPECT_FLOAT_EQ(food.size, 0.4f);
        expect_near(restored.transform().local_scale(), {1.5f, 2.0f, 1.5f});
        // Gives the source a frame to take reduce_scale from the restored scale: 1.5 * 0.05 =
        // 0.075.
        w.frames(1);
        EXPECT_FLOAT_EQ(food.reduce_scale, 1.5f * 0.05f) << "5 % of the restored scale per piece";
        EXPECT_EQ(w.generator.food_sources.size(), 2u);
    }
}

TEST(FoodSourceGenerator, SavedValuesNoGameCanHaveRestoreNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each row spoils one value, so a refusal can be traced to it; the label names the value.
    struct Bad {
        const char* label;
        Vec3 pos;
        float size;
        Vec3 scale;
    };
    const Bad cases[] = {
        {"position not a number", {nan, 0.0f, 100.0f}, 1.0f, Vec3{1.0f}},
        {"size infinite", {100.0f, 0.0f, 100.0f}, inf, Vec3{1.0f}},
        {"scale not a number", {100.0f, 0.0f, 100.0f}, 1.0f, {1.0f, nan, 1.0f}},
        {"scale negative", {100.0f, 0.0f, 100.0f}, 1.0f, {-1.0f, 1.0f, 1.0f}},
    };
    // One world for the whole table, so the empty list at the end speaks for every row.
    FoodWorld w;
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(w.generator.load_food_source(c.pos, 1, c.size, c.scale), nullptr);
    }
    EXPECT_TRUE(w.generator.food_sources.empty());
}

TEST(FoodSourceGenerator, MissingTemplatesPlaceNothing) {
    FoodWorld w;
    w.generator.apple = w.generator.orange = nullptr;
    EXPECT_EQ(w.generator.load_food_source(w.ground(100.0f, 100.0f), 1), nullptr);
    EXPECT_EQ(w.generator.load_food_source(w.ground(100.0f, 100.0f), 0, 1.0f, Vec3{1.0f}), nullptr);
    EXPECT_EQ(w.generator.generate_new_food_source(Vec3{0.0f}), nullptr);
    // Every placement fails here, and the new game has to come through that without a source or an
    // entry in the list.
    w.generator.generate_for_first_time();
    EXPECT_TRUE(w.generator.food_sources.empty());
}

// Ranges with no point farther than 200 units from the old source: the search still ends, with
// the farthest point it drew.
TEST(FoodSourceGenerator, RangesTooSmallForTheDistanceStillPlaceASourceInThem) {
    FoodWorld w;
    // From the middle of this square the farthest corner is about 7 units away, so the distance
    // wished for cannot be met.
    w.generator.x_range = {100.0f, 110.0f};
    w.generator.z_range = {100.0f, 110.0f};
    SceneObject* s = w.generator.generate_new_food_source(w.ground(105.0f, 105.0f));
    ASSERT_NE(s, nullptr);
    const Vec3 p = s->transform().position();
    EXPECT_GE(p.x, 100.0f);
    EXPECT_LE(p.x, 110.0f);
    EXPECT_GE(p.z, 100.0f);
    EXPECT_LE(p.z, 110.0f);
}

}  // namespace
}  // namespace fm::test
