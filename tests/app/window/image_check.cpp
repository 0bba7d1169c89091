/*
 * Loads a PNG as tightly packed RGB bytes and measures regions of it. The measures all go through
 * each(), which clips the region first, so a region reaching past the picture is cut rather than
 * read out of bounds.
 */
#include "image_check.hpp"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

namespace fm::test {
namespace {

// A region wholly outside becomes empty: x 1300 to 1400 in a picture 1280 wide turns into 1280 to
// 1280.
Region clip(const Picture& p, Region r) {
    return {std::clamp(r.x0, 0, p.width), std::clamp(r.y0, 0, p.height), std::clamp(r.x1, 0, p.width), std::clamp(r.y1, 0, p.height)};
}

template <class F>
void each(const Picture& p, Region r, F f) {
    r = clip(p, r);
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) f(p.at(x, y));
}

// The weights add up to 1, so the result stays within 0 to 255.
double brightness(const Rgb& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

}  // namespace

// Does not check its arguments; callers keep x and y inside the picture.
Rgb Picture::at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {static_cast<double>(rgb[i]), static_cast<double>(rgb[i + 1]), static_cast<double>(rgb[i + 2])};
}

std::optional<Picture> load_png(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 3 forces three channels whatever the file holds.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (!data) return std::nullopt;
    Picture p;
    p.width = w;
    p.height = h;
    p.rgb.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    stbi_image_free(data);
    return p;
}

Rgb mean(const Picture& p, Region r) {
    Rgb sum;
    double n = 0;
    each(p, r, [&](const Rgb& c) {
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
        ++n;
    });
    // An empty region gives black.
    if (n > 0) sum = {sum.r / n, sum.g / n, sum.b / n};
    return sum;
}

double brightness_spread(const Picture& p, Region r) {
    double sum = 0, sq = 0, n = 0;
    each(p, r, [&](const Rgb& c) {
        const double v = brightness(c);
        sum += v;
        sq += v * v;
        ++n;
    });
    if (n == 0) return 0;
    const double m = sum / n;
    // Rounding can push the difference just below 0, where the root would be NaN.
    return std::sqrt(std::max(sq / n - m * m, 0.0));
}

double share(const Picture& p, Region r, const std::function<bool(const Rgb&)>& test) {
    double hits = 0, n = 0;
    each(p, r, [&](const Rgb& c) {
        hits += test(c) ? 1 : 0;
        ++n;
    });
    return n > 0 ? hits / n : 0;
}

}  // namespace fm::test
