#include "app/ui_icons.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace fm::app {
namespace {

constexpr float pi = 3.14159265f;

ImU32 rgb(int r, int g, int b, int a = 255) { return IM_COL32(r, g, b, a); }

// The box as a square centred in it, in units of its half size: icons keep their shape in
// panels that are not square.
struct Frame {
    ImVec2 centre;
    float half;
    ImVec2 at(float x, float y) const { return {centre.x + x * half, centre.y + y * half}; }
    float len(float v) const { return v * half; }
};

// An ellipse of radii r turned by `turn` radians (this ImGui has no ellipse of its own).
void ellipse_path(ImDrawList& l, const ImVec2& c, const ImVec2& r, float turn, int segments) {
    const float ct = std::cos(turn), st = std::sin(turn);
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * pi * static_cast<float>(i) / static_cast<float>(segments);
        const float x = r.x * std::cos(a), y = r.y * std::sin(a);
        l.PathLineTo(ImVec2(c.x + x * ct - y * st, c.y + x * st + y * ct));
    }
}
void fill_ellipse(ImDrawList& l, const ImVec2& c, const ImVec2& r, ImU32 color, float turn = 0.0f, int segments = 20) {
    ellipse_path(l, c, r, turn, segments);
    l.PathFillConvex(color);
}
void stroke_ellipse(ImDrawList& l, const ImVec2& c, const ImVec2& r, ImU32 color, float turn, int segments, float width) {
    ellipse_path(l, c, r, turn, segments);
    l.PathStroke(color, ImDrawFlags_Closed, width);
}

void shadow(ImDrawList& l, const Frame& f, float width) {
    fill_ellipse(l, f.at(0.0f, 0.78f), ImVec2(f.len(width), f.len(0.12f)), rgb(0, 0, 0, 60));
}

// A chunk of apple as the colony carries it: a block of cream flesh under its red peel.
void apple_piece(ImDrawList& l, const Frame& f) {
    shadow(l, f, 0.75f);
    const ImVec2 top[4] = {f.at(-0.62f, -0.32f), f.at(0.12f, -0.58f), f.at(0.68f, -0.36f), f.at(-0.06f, -0.1f)};
    const ImVec2 front[4] = {f.at(-0.62f, -0.32f), f.at(-0.06f, -0.1f), f.at(-0.06f, 0.62f), f.at(-0.62f, 0.38f)};
    const ImVec2 side[4] = {f.at(-0.06f, -0.1f), f.at(0.68f, -0.36f), f.at(0.68f, 0.36f), f.at(-0.06f, 0.62f)};
    l.AddConvexPolyFilled(front, 4, rgb(246, 232, 180));
    l.AddConvexPolyFilled(side, 4, rgb(222, 204, 150));
    l.AddConvexPolyFilled(top, 4, rgb(204, 30, 24));
    // The peel's edge runs along the top of both cut faces.
    l.AddQuadFilled(f.at(-0.62f, -0.32f), f.at(-0.06f, -0.1f), f.at(-0.06f, 0.0f), f.at(-0.62f, -0.22f), rgb(168, 24, 20));
    l.AddQuadFilled(f.at(-0.06f, -0.1f), f.at(0.68f, -0.36f), f.at(0.68f, -0.26f), f.at(-0.06f, 0.0f), rgb(150, 20, 18));
    l.AddCircleFilled(f.at(0.3f, 0.1f), f.len(0.06f), rgb(92, 52, 24), 8);
}

// A berry: a cluster of dark purple drupelets with a green calyx on top.
void berry(ImDrawList& l, const Frame& f) {
    shadow(l, f, 0.6f);
    constexpr std::array<std::array<float, 2>, 7> drupelets{{
        {-0.3f, 0.05f}, {0.3f, 0.05f}, {0.0f, -0.15f}, {0.0f, 0.3f}, {-0.25f, 0.4f}, {0.25f, 0.4f}, {0.0f, 0.1f}}};
    for (const auto& d : drupelets) {
        l.AddCircleFilled(f.at(d[0], d[1]), f.len(0.25f), rgb(92, 22, 104), 16);
        l.AddCircleFilled(f.at(d[0] - 0.07f, d[1] - 0.08f), f.len(0.07f), rgb(196, 150, 214), 8);
    }
    for (int i = -1; i <= 1; ++i)
        l.AddTriangleFilled(f.at(0.0f, -0.35f), f.at(i * 0.35f - 0.12f, -0.62f), f.at(i * 0.35f + 0.12f, -0.62f), rgb(64, 142, 48));
}

// A piece of insect: a brown segmented chunk with a pale cut end.
void insect_protein(ImDrawList& l, const Frame& f) {
    shadow(l, f, 0.75f);
    fill_ellipse(l, f.at(-0.05f, 0.05f), ImVec2(f.len(0.68f), f.len(0.42f)), rgb(132, 84, 40), -0.35f);
    for (float x : {-0.35f, 0.0f, 0.35f})
        l.AddLine(f.at(x - 0.05f, -0.25f), f.at(x + 0.1f, 0.35f), rgb(86, 52, 22), f.len(0.07f));
    fill_ellipse(l, f.at(0.55f, -0.15f), ImVec2(f.len(0.16f), f.len(0.3f)), rgb(226, 196, 140), -0.35f);
}

// A larva: a pale curled grub of shrinking segments with a small head.
void ant_larva(ImDrawList& l, const Frame& f) {
    shadow(l, f, 0.65f);
    constexpr int segments = 7;
    for (int i = 0; i < segments; ++i) {
        const float a = pi * (0.2f + 1.25f * static_cast<float>(i) / (segments - 1));
        const float r = 0.27f - 0.018f * static_cast<float>(i);
        const ImVec2 c = f.at(0.42f * std::cos(a), 0.05f + 0.42f * std::sin(a));
        l.AddCircleFilled(c, f.len(r), rgb(242, 236, 212), 16);
        l.AddCircle(c, f.len(r), rgb(190, 176, 140), 16, std::max(1.0f, f.len(0.03f)));
    }
    l.AddCircleFilled(f.at(0.42f * std::cos(pi * 1.45f), 0.05f + 0.42f * std::sin(pi * 1.45f)), f.len(0.12f), rgb(196, 150, 90), 12);
}

// An egg: a cream oval with a highlight.
void ant_egg(ImDrawList& l, const Frame& f) {
    shadow(l, f, 0.45f);
    fill_ellipse(l, f.at(0.0f, 0.0f), ImVec2(f.len(0.4f), f.len(0.62f)), rgb(250, 246, 226), 0.3f, 24);
    stroke_ellipse(l, f.at(0.0f, 0.0f), ImVec2(f.len(0.4f), f.len(0.62f)), rgb(196, 186, 150), 0.3f, 24, std::max(1.0f, f.len(0.04f)));
    fill_ellipse(l, f.at(-0.12f, -0.25f), ImVec2(f.len(0.09f), f.len(0.16f)), rgb(255, 255, 255), 0.3f, 12);
}

// A clod of dirt: three rounded lumps in earth tones with a few grains.
void dirt(ImDrawList& l, const Frame& f) {
    shadow(l, f, 0.8f);
    l.AddCircleFilled(f.at(-0.32f, 0.25f), f.len(0.36f), rgb(110, 76, 44), 12);
    l.AddCircleFilled(f.at(0.3f, 0.28f), f.len(0.34f), rgb(96, 66, 38), 12);
    l.AddCircleFilled(f.at(0.0f, -0.08f), f.len(0.4f), rgb(128, 90, 54), 12);
    constexpr std::array<std::array<float, 2>, 5> grains{{{-0.1f, -0.2f}, {0.15f, 0.0f}, {-0.35f, 0.3f}, {0.35f, 0.35f}, {0.05f, 0.35f}}};
    for (const auto& g : grains) l.AddCircleFilled(f.at(g[0], g[1]), f.len(0.05f), rgb(164, 128, 86), 6);
}

struct NamedIcon {
    std::string_view name;
    void (*draw)(ImDrawList&, const Frame&);
};

constexpr NamedIcon named_icons[] = {
    {"apple_piece", apple_piece}, {"berry", berry}, {"insect_protein", insect_protein},
    {"ant_larva", ant_larva},     {"ant_egg", ant_egg}, {"dirt", dirt},
};

}  // namespace

bool draw_icon(ImDrawList& list, std::string_view picture, const ImVec2& min, const ImVec2& max) {
    const auto found = std::find_if(std::begin(named_icons), std::end(named_icons),
                                    [picture](const NamedIcon& icon) { return icon.name == picture; });
    if (found == std::end(named_icons)) return false;
    const float half = std::min(max.x - min.x, max.y - min.y) * 0.5f;
    if (half <= 0.0f) return true;
    found->draw(list, Frame{{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}, half * 0.92f});
    return true;
}

}  // namespace fm::app
