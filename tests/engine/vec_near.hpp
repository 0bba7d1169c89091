#pragma once
// Checks that two points or directions agree in each coordinate.

#include <gtest/gtest.h>

#include <string>

#include "engine/math.hpp"

namespace fm::test {

inline void expect_near(const Vec3& a, const Vec3& b, float tolerance = 1e-4f, const std::string& what = {}) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

}  // namespace fm::test
