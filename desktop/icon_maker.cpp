// Draws the program's icon: an ant seen from above on a rounded square of earth. One table of
// shapes gives both the scalable SVG and the PNGs at the sizes desktops look for, so the two
// never drift apart.
//
// Usage: icon_maker OUTPUT_FOLDER   writes formicary.svg and formicary-N.png for each size.

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr float canvas = 256.0f;  // the SVG's view box; the PNGs scale it
constexpr std::array<int, 6> sizes{16, 32, 48, 64, 128, 256};

struct Colour {
    std::uint8_t r, g, b;
};

enum class Kind { rounded_square, ellipse, stroke };

// A rounded square fills (x, y)-(x + a, y + a) with corner radius b; an ellipse has its centre
// at (x, y) and radii a, b; a stroke runs from (x, y) to (a, b) with round ends, w wide.
struct Shape {
    Kind kind;
    float x, y, a, b, w;
    Colour colour;
};

constexpr Colour earth{150, 104, 62}, leg{40, 26, 18}, body{58, 36, 24}, shine{120, 84, 56};

// Back to front. The legs and antennae come first so the body covers their roots.
const std::vector<Shape> shapes{
    {Kind::rounded_square, 8, 8, 240, 44, 0, earth},
    // Antennae: out from the head and bent forward.
    {Kind::stroke, 118, 62, 92, 40, 9, leg},
    {Kind::stroke, 92, 40, 84, 22, 9, leg},
    {Kind::stroke, 138, 62, 164, 40, 9, leg},
    {Kind::stroke, 164, 40, 172, 22, 9, leg},
    // Three legs a side from the thorax, each with a knee.
    {Kind::stroke, 118, 104, 80, 86, 10, leg},
    {Kind::stroke, 80, 86, 58, 62, 10, leg},
    {Kind::stroke, 118, 114, 70, 118, 10, leg},
    {Kind::stroke, 70, 118, 42, 128, 10, leg},
    {Kind::stroke, 120, 124, 84, 152, 10, leg},
    {Kind::stroke, 84, 152, 66, 186, 10, leg},
    {Kind::stroke, 138, 104, 176, 86, 10, leg},
    {Kind::stroke, 176, 86, 198, 62, 10, leg},
    {Kind::stroke, 138, 114, 186, 118, 10, leg},
    {Kind::stroke, 186, 118, 214, 128, 10, leg},
    {Kind::stroke, 136, 124, 172, 152, 10, leg},
    {Kind::stroke, 172, 152, 190, 186, 10, leg},
    // Head, thorax and gaster, each with a highlight.
    {Kind::ellipse, 128, 76, 22, 20, 0, body},
    {Kind::ellipse, 128, 114, 16, 24, 0, body},
    {Kind::ellipse, 128, 178, 34, 46, 0, body},
    {Kind::ellipse, 120, 70, 7, 6, 0, shine},
    {Kind::ellipse, 123, 106, 5, 8, 0, shine},
    {Kind::ellipse, 116, 162, 10, 16, 0, shine},
};

bool covers(const Shape& s, float px, float py) {
    switch (s.kind) {
        case Kind::rounded_square: {
            const float r = s.b, half = s.a * 0.5f;
            const float dx = std::max(std::abs(px - (s.x + half)) - (half - r), 0.0f);
            const float dy = std::max(std::abs(py - (s.y + half)) - (half - r), 0.0f);
            return dx * dx + dy * dy <= r * r;
        }
        case Kind::ellipse: {
            const float dx = (px - s.x) / s.a, dy = (py - s.y) / s.b;
            return dx * dx + dy * dy <= 1.0f;
        }
        case Kind::stroke: {
            const float vx = s.a - s.x, vy = s.b - s.y;
            const float t = std::clamp(((px - s.x) * vx + (py - s.y) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
            const float dx = px - (s.x + vx * t), dy = py - (s.y + vy * t);
            return dx * dx + dy * dy <= s.w * s.w * 0.25f;
        }
    }
    return false;
}

std::string hex(Colour c) {
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", c.r, c.g, c.b);
    return out;
}

std::string svg() {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    const auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    for (const Shape& s : shapes) {
        const std::string fill = hex(s.colour);
        switch (s.kind) {
            case Kind::rounded_square:
                out += "  <rect x=\"" + n(s.x) + "\" y=\"" + n(s.y) + "\" width=\"" + n(s.a) + "\" height=\"" + n(s.a) + "\" rx=\"" +
                       n(s.b) + "\" fill=\"" + fill + "\"/>\n";
                break;
            case Kind::ellipse:
                out += "  <ellipse cx=\"" + n(s.x) + "\" cy=\"" + n(s.y) + "\" rx=\"" + n(s.a) + "\" ry=\"" + n(s.b) + "\" fill=\"" +
                       fill + "\"/>\n";
                break;
            case Kind::stroke:
                out += "  <line x1=\"" + n(s.x) + "\" y1=\"" + n(s.y) + "\" x2=\"" + n(s.a) + "\" y2=\"" + n(s.b) + "\" stroke=\"" +
                       fill + "\" stroke-width=\"" + n(s.w) + "\" stroke-linecap=\"round\"/>\n";
                break;
        }
    }
    return out + "</svg>\n";
}

// Each pixel averages 4 x 4 samples, so small sizes keep their thin legs as soft lines.
std::vector<std::uint8_t> picture(int size) {
    constexpr int grid = 4;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 0);
    const float unit = canvas / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < grid; ++sy)
                for (int sx = 0; sx < grid; ++sx) {
                    const float px = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / grid) * unit;
                    const float py = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / grid) * unit;
                    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it)
                        if (covers(*it, px, py)) {
                            r += it->colour.r;
                            g += it->colour.g;
                            b += it->colour.b;
                            a += 1.0f;
                            break;
                        }
                }
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
            // Colours average over the covered samples only; coverage becomes alpha.
            if (a > 0.0f) {
                p[0] = static_cast<std::uint8_t>(r / a);
                p[1] = static_cast<std::uint8_t>(g / a);
                p[2] = static_cast<std::uint8_t>(b / a);
            }
            p[3] = static_cast<std::uint8_t>(std::lround(a / (grid * grid) * 255.0f));
        }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_maker OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::ofstream out(folder + "/formicary.svg");
    out << svg();
    if (!out.flush()) {
        std::fprintf(stderr, "icon_maker: cannot write %s/formicary.svg\n", folder.c_str());
        return 1;
    }
    for (int size : sizes) {
        const std::string path = folder + "/formicary-" + std::to_string(size) + ".png";
        if (!stbi_write_png(path.c_str(), size, size, 4, picture(size).data(), size * 4)) {
            std::fprintf(stderr, "icon_maker: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
