#include "content/nest/tunnel_segment.hpp"

namespace fm::content {

void add_tunnel_segment(PieceMeshes& meshes, const Vec3& from, const Vec3& to, const TunnelSection& s) {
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
    meshes.floor.block({floor_top[0] + down, floor_top[1] + down, floor_top[2] + down, floor_top[3] + down}, floor_top);

    for (float sign : {-1.0f, 1.0f}) {
        float near_off = sign < 0 ? -outer : inner;  // the wall's left edge, seen along the tunnel
        float far_off = sign < 0 ? -inner : outer;
        std::array<Vec3, 4> base{from + side * near_off, to + side * near_off, to + side * far_off, from + side * far_off};
        std::array<Vec3, 4> top{raised(base[0], top_at(from)), raised(base[1], top_at(to)), raised(base[2], top_at(to)),
                                raised(base[3], top_at(from))};
        meshes.walls.block(base, top);
    }

    if (s.roofed) {
        Vec3 lift{0.0f, s.height, 0.0f};
        meshes.ceiling.quad(from - side * inner + lift, from + side * inner + lift, to + side * inner + lift,
                            to - side * inner + lift);
    }
}

}  // namespace fm::content
