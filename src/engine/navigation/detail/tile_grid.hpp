#pragma once
// The navigation tiles: squares of tile_size units on x and z from a fixed origin, addressed by
// whole numbers that may be negative (the nest lies outside the terrain). A tile is built from
// the geometry in its square grown by a border, so that neighbours join without seams.

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math.hpp"
#include "engine/navigation/nav_build_settings.hpp"

namespace fm::nav {

struct TileCoord {
    int x = 0;
    int z = 0;
    bool operator==(const TileCoord&) const = default;
    auto operator<=>(const TileCoord&) const = default;
    std::uint64_t key() const {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
    }
};

// An axis-aligned box in world space.
struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    bool empty = true;

    void add(const Vec3& p) {
        min = empty ? p : glm::min(min, p);
        max = empty ? p : glm::max(max, p);
        empty = false;
    }
    void add(const Bounds& b) {
        if (b.empty) return;
        add(b.min);
        add(b.max);
    }
    bool overlaps_xz(const Vec2& lo, const Vec2& hi) const {
        return !empty && min.x <= hi.x && max.x >= lo.x && min.z <= hi.y && max.z >= lo.y;
    }
};

class TileGrid {
public:
    TileGrid() = default;
    TileGrid(Vec2 origin, const NavBuildSettings& s)
        : origin_(origin), size_(s.tile_size()),
          border_(static_cast<float>(border_cells(s)) * s.cell_size) {}

    // Cells of border around a tile: the erosion radius plus the three Recast needs to join tiles.
    static int border_cells(const NavBuildSettings& s) {
        return static_cast<int>(std::ceil(s.agent_radius / s.cell_size)) + 3;
    }

    Vec2 origin() const { return origin_; }
    float tile_size() const { return size_; }
    float border() const { return border_; }

    Vec2 tile_min(TileCoord t) const {
        return origin_ + Vec2{static_cast<float>(t.x), static_cast<float>(t.z)} * size_;
    }
    Vec2 tile_max(TileCoord t) const { return tile_min(t) + Vec2{size_}; }
    Vec2 build_min(TileCoord t) const { return tile_min(t) - Vec2{border_}; }
    Vec2 build_max(TileCoord t) const { return tile_max(t) + Vec2{border_}; }

    // Every tile whose square holds part of the box (grown = false), or whose build area does
    // (grown = true: the tiles a change in the box can affect).
    std::vector<TileCoord> tiles_touching(const Bounds& b, bool grown) const {
        std::vector<TileCoord> out;
        if (b.empty) return out;
        const float g = grown ? border_ : 0.0f;
        const int x0 = index(b.min.x - g, origin_.x), x1 = index(b.max.x + g, origin_.x);
        const int z0 = index(b.min.z - g, origin_.y), z1 = index(b.max.z + g, origin_.y);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) out.push_back({x, z});
        return out;
    }

private:
    int index(float v, float o) const { return static_cast<int>(std::floor((v - o) / size_)); }

    Vec2 origin_{0.0f};
    float size_ = 32.0f;
    float border_ = 2.5f;
};

}  // namespace fm::nav
