#pragma once
// Reading screenshots back for checks: average colours of regions and how varied a picture is.
// Regions are in image pixels with the origin at the top-left, end exclusive.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fm::test {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..255
};

struct Region {
    int x0, y0, x1, y1;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    Rgb at(int x, int y) const;
    Region whole() const { return {0, 0, width, height}; }
};

std::optional<Picture> load_png(const std::string& path);
Rgb mean(const Picture& p, Region r);
// Standard deviation of the brightness: near 0 for a blank picture.
double brightness_spread(const Picture& p, Region r);
// Share of the region's pixels for which `test` holds.
double share(const Picture& p, Region r, const std::function<bool(const Rgb&)>& test);

}  // namespace fm::test
