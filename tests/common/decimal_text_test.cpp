#include <gtest/gtest.h>

#include "common/decimal_text.hpp"

namespace fm {
namespace {

TEST(DecimalText, SevenSignificantDigitsWithoutTrailingZeros) {
    const std::pair<float, const char*> cases[] = {
        {3.5f, "3.5"}, {0.5f, "0.5"}, {4.0f, "4"}, {0.0f, "0"}, {-0.25f, "-0.25"},
        {0.15f * 3.0f, "0.45"},  // the float sum 0.45000002 reads as people wrote it
        {1e-5f, "1E-05"}, {1234567.0f, "1234567"}, {123.456789f, "123.4568"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(decimal_text(value), text) << value;
}

}  // namespace
}  // namespace fm
