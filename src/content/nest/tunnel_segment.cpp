#include "content/nest/tunnel_segment.hpp"

#include <algorithm>
#include <cmath>

namespace fm::content {
namespace {

// Where a banked wall's low edge follows a sloping floor and its high edge stays level, its top
// twists: such stretches are built in pieces this long at most, so that their faces stay close to
// the surface meant (and clear of the ground beneath).
constexpr float banked_piece = 1.0f;

// The feet of the end faces at `from` move out by `slant` (floor slab) and a third of it (walls).
void add_piece(PieceMeshes& meshes, const Vec3& from, const Vec3& to, const TunnelSection& s, float slant) {
    Vec3 along = normalized(Vec3{to.x - from.x, 0.0f, to.z - from.z});
    Vec3 side = glm::cross(axis::up, along);  // to the right, looking from `from` to `to`
    const Vec3 down{0.0f, -nest_site::floor_thickness, 0.0f};
    float inner = s.width * 0.5f;
    float outer = inner + s.wall;
    auto top_at = [&](const Vec3& p) { return s.wall_top ? *s.wall_top : p.y + s.height; };
    auto raised = [](Vec3 p, float y) {
        p.y = y;
        return p;
    };

    // Rings run clockwise seen from above: back left, front left, front right, back right.
    std::array<Vec3, 4> floor_top{from - side * outer, to - side * outer, to + side * outer, from + side * outer};
    const Vec3 out_floor = -along * slant, out_wall = out_floor / 3.0f;
    meshes.floor.block({floor_top[0] + down + out_floor, floor_top[1] + down, floor_top[2] + down, floor_top[3] + down + out_floor},
                       floor_top);

    // A bank's low edge stands this high over the floor (never above the wall's top): the bank
    // ends in a kerb instead of running out into the floor.
    constexpr float kerb = 0.25f;
    auto kerb_at = [&](const Vec3& p) { return std::min(p.y + kerb, top_at(p)); };
    auto full_at = [&](const Vec3& p) { return top_at(p); };
    // A length of wall between the offsets a < b across the tunnel (to the right, as `side`),
    // with its top at top_a(end) over a and top_b(end) over b at either end.
    auto wall = [&](float a, float b, auto top_a, auto top_b) {
        std::array<Vec3, 4> top{raised(from + side * a, top_a(from)), raised(to + side * a, top_a(to)),
                                raised(to + side * b, top_b(to)), raised(from + side * b, top_b(from))};
        std::array<Vec3, 4> base{from + side * a + out_wall, to + side * a, to + side * b, from + side * b + out_wall};
        meshes.walls.block(base, top);
    };
    float bank = s.wall_top ? std::clamp(s.bank, 0.0f, s.wall) : 0.0f;
    for (float sign : {-1.0f, 1.0f}) {
        // Between the distances near < far out from the middle, on this side.
        auto part = [&](float near, float far, auto top_near, auto top_far) {
            if (far - near <= 0.0f) return;
            if (sign > 0)
                wall(near, far, top_near, top_far);
            else
                wall(-far, -near, top_far, top_near);
        };
        part(inner, inner + bank, kerb_at, full_at);
        part(inner + bank, outer, full_at, full_at);
    }

    if (s.roofed) {
        Vec3 lift{0.0f, s.height, 0.0f};
        meshes.ceiling.quad(from - side * inner + lift, from + side * inner + lift, to + side * inner + lift,
                            to - side * inner + lift);
    }
}

}  // namespace

void add_tunnel_segment(PieceMeshes& meshes, const Vec3& from, const Vec3& to, const TunnelSection& s) {
    const bool banked = s.wall_top && s.bank > 0.0f;
    const float length = glm::length(Vec2{to.x - from.x, to.z - from.z});
    const int pieces = banked ? std::max(1, static_cast<int>(std::ceil(length / banked_piece))) : 1;
    for (int i = 0; i < pieces; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(pieces), b = static_cast<float>(i + 1) / static_cast<float>(pieces);
        add_piece(meshes, from + (to - from) * a, from + (to - from) * b, s, i == 0 ? s.from_slant : 0.0f);
    }
}

}  // namespace fm::content
