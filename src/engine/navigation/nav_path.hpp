#pragma once
// A path over the navigation mesh and how much of the way it covers.

#include <vector>

#include "engine/math.hpp"

namespace fm {

enum class NavPathStatus {
    complete,  // reaches the destination
    partial,   // the destination is out of reach: ends at the nearest point that is not
    invalid,   // no path at all (no destination, or start or end off the mesh)
};

struct NavPath {
    NavPathStatus status = NavPathStatus::invalid;
    std::vector<Vec3> corners;  // start, turning points, end

    float length() const {
        float sum = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
        return sum;
    }
};

}  // namespace fm
