/*
 * Checks the caption over an enemy: its name without any "(Clone)" endings, or "Enemy" if nothing
 * is left, then its health as a whole percentage, with 0 for negative or undefined health.
 */
#include <gtest/gtest.h>

#include <limits>

#include "content/player/enemy_caption.hpp"

namespace fm::content {
namespace {

TEST(EnemyCaption, NamesTheKindAndGivesItsHealthInWholePercent) {
    struct Case {
        const char* name;
        float health;
        const char* caption;
    };
    // 0.625 is 62.5 percent, and cutting off the fraction gives 62.
    for (const Case& c : {Case{"Spider(Clone)", 0.625f, "Spider 62 %"}, Case{"Wasp", 1.0f, "Wasp 100 %"},
                          Case{"Enemy Ant (Clone)(Clone)", 0.999f, "Enemy Ant 99 %"},  // truncated, as the mate panel does
                          Case{"Mantis(Clone)", -0.2f, "Mantis 0 %"},               // a blow past death
                          Case{"Tick", std::numeric_limits<float>::quiet_NaN(), "Tick 0 %"},
                          Case{"(Clone)", 0.5f, "Enemy 50 %"}})
        EXPECT_EQ(enemy_caption_text(c.name, c.health), c.caption) << c.name << " at " << c.health;
}

}  // namespace
}  // namespace fm::content
