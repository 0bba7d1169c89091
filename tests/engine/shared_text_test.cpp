#include <gtest/gtest.h>

#include <string>

#include "engine/shared_text.hpp"

namespace fm {
namespace {

TEST(SharedText, EqualTextsShareOneCopyAndOthersKeepTheirOwn) {
    const std::string built = std::string("food") + "_source";  // made at run time, not a literal
    const std::string& first = shared_text("food_source");
    EXPECT_EQ(&shared_text(built), &first);
    EXPECT_EQ(first, "food_source");
    const std::string& other = shared_text("food_sourc");  // a prefix is another text
    EXPECT_NE(&other, &first);
    EXPECT_EQ(other, "food_sourc");
    EXPECT_EQ(shared_text(""), "");
    EXPECT_EQ(first, "food_source") << "adding texts leaves the earlier ones where they were";
}

}  // namespace
}  // namespace fm
