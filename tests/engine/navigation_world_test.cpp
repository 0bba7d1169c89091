#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/data_folder.hpp"
#include "engine/navigation/detail/nav_cache_file.hpp"
#include "fixture.hpp"
#include "navigation_scene.hpp"

namespace fm {
namespace {

struct NavWorld : test::EngineFixture, ::testing::Test {};

TEST_F(NavWorld, SurfaceAndTheNestUnderItAreBothWalkable) {
    test::NestScene nest(scene);
    NavMeshWorld& world = test::ready_world(scene);
    EXPECT_FALSE(world.last_build().from_cache);
    EXPECT_GT(world.last_build().tiles, 4);

    // Where the chamber lies under the terrain, each level has its own ground.
    const auto below = world.sample_position(test::NestScene::chamber + Vec3{0, 0.3f, 0}, 1.0f);
    const auto above = world.sample_position(test::NestScene::above_chamber + Vec3{0, 0.3f, 0}, 1.0f);
    ASSERT_TRUE(below && above);
    EXPECT_NEAR(below->y, -5.0f, 0.3f);
    EXPECT_NEAR(above->y, 0.0f, 0.3f);
    EXPECT_FALSE(world.sample_position({32, 0, 150}, 5.0f));  // beyond the terrain
    EXPECT_TRUE(world.sample_position({32, 0, 150}, 100.0f));

    const NavPath down = world.calculate_path(test::NestScene::surface, test::NestScene::chamber);
    EXPECT_EQ(down.status, NavPathStatus::complete);
    ASSERT_GE(down.corners.size(), 3u);
    EXPECT_NEAR(down.corners.back().y, -5.0f, 0.3f);
    EXPECT_GT(down.length(), 100.0f);  // around by the ramp, the hall and the tunnel

    EXPECT_EQ(world.calculate_path(test::NestScene::surface, test::NestScene::island).status, NavPathStatus::partial);
    EXPECT_EQ(world.calculate_path({32, 0, 150}, test::NestScene::surface).status, NavPathStatus::invalid);

    const NavRaycastHit open = world.raycast({10, 0, 50}, {50, 0, 20});
    EXPECT_FALSE(open.hit);
    const NavRaycastHit edge = world.raycast({10, 0, 50}, {10, 0, 90});  // runs off the terrain's far edge
    EXPECT_TRUE(edge.hit);
    EXPECT_NEAR(edge.position.z, 63.0f, 0.6f);  // kept an agent radius (rounded up to cells) inside
    EXPECT_LT(edge.normal.z, -0.9f);  // facing back the way the walk came
    EXPECT_TRUE(world.raycast({32, 0, 150}, {32, 0, 40}).hit);  // starts off the mesh
}

// A ramp from the surface down through it into a room under the terrain: the surface roofs the
// ramp over near its top unless the ramp opens it.
struct NavEntrance : test::EngineFixture, ::testing::TestWithParam<bool> {};

TEST_P(NavEntrance, OpensTheTerrainAboveTheWayDownWhenItSaysSo) {
    const bool opens = GetParam();
    test::NestScene nest(scene);
    test::add_source(scene, "Entrance", test::slab(51, 55, 40, 26, 0, -5)).get<NavSource>()->opens_terrain = opens;
    test::add_source(scene, "Room", test::slab(48, 58, 16, 26, -5, -5));
    NavMeshWorld& world = test::ready_world(scene);
    const NavPath way = world.calculate_path(test::NestScene::surface, {53, -5, 20});
    EXPECT_EQ(way.status, opens ? NavPathStatus::complete : NavPathStatus::partial);
    // The room's roof, away from the opening, is still ground to walk on.
    const auto roof = world.sample_position({53, 0.3f, 18}, 1.0f);
    ASSERT_TRUE(roof);
    EXPECT_NEAR(roof->y, 0.0f, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Opening, NavEntrance, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Opened" : "Roofed"); });

TEST_F(NavWorld, BuildsOnWorkersWhileFramesGoOn) {
    test::NestScene nest(scene);
    NavMeshWorld& world = NavMeshWorld::of(scene);
    world.use_cache = false;
    SceneObject& ant = scene.create("Ant");
    ant.transform().set_position(test::NestScene::surface);
    auto& agent = ant.add<NavAgent>();
    world.build();
    EXPECT_FALSE(world.is_ready());  // applied by a frame, never inside build()
    EXPECT_FALSE(agent.is_on_navmesh());
    EXPECT_FALSE(agent.set_destination(test::NestScene::chamber));
    world.wait_for_workers();
    EXPECT_FALSE(world.is_ready()) << "built, but only a frame applies it";
    frames();
    ASSERT_TRUE(world.is_ready());
    EXPECT_TRUE(agent.is_on_navmesh());  // joined when the mesh came
}

TEST_F(NavWorld, BrokenGroundAndSettingsAreReportedNotBuilt) {
    test::NestScene nest(scene);
    auto broken = std::make_shared<Mesh>(*test::slab(0, 4, -10, -6, 0, 0));
    broken->vertices[0].x = std::nanf("");
    broken->vertices[5].z = 1e9f;  // thousands of tiles away
    test::add_source(scene, "Broken", broken);
    NavMeshWorld& world = test::ready_world(scene);
    EXPECT_TRUE(engine.log().contains("NavSource triangles left out"));
    EXPECT_EQ(world.calculate_path(test::NestScene::surface, test::NestScene::chamber).status, NavPathStatus::complete);
    EXPECT_FALSE(world.sample_position({std::nanf(""), 0, 0}, 5.0f));

    world.settings.cell_size = 0.0f;
    world.build();
    world.wait_until_ready();
    EXPECT_FALSE(world.is_ready());
    EXPECT_TRUE(engine.log().contains("build settings are out of range"));
}

// The cache file as read back, and what a damaged copy must lead to.
struct CacheCase {
    const char* name;
    std::function<void(std::string&)> damage;
    const char* logged;  // a fragment of the refusal, or nullptr: served from the cache
    // Puts something else in the file's place after the (damaged) content is written.
    std::function<void(const std::filesystem::path&)> replace = nullptr;
};

struct NavCache : test::EngineFixture, ::testing::TestWithParam<CacheCase> {};

TEST_P(NavCache, IsServedWhenWholeAndRebuiltWhenNot) {
    const CacheCase& c = GetParam();
    test::NestScene nest(scene);
    {
        NavMeshWorld& world = test::ready_world(scene, true);
        EXPECT_FALSE(world.last_build().from_cache);
        ASSERT_TRUE(engine.data().exists("navmesh.cache"));
    }
    std::string content = *engine.data().read("navmesh.cache", FileKind::navigation_cache);
    if (c.damage) c.damage(content);
    ASSERT_TRUE(engine.data().write("navmesh.cache", content));
    if (c.replace) c.replace(engine.data().path_of("navmesh.cache"));

    engine.log().clear();
    NavMeshWorld& world = NavMeshWorld::of(scene);
    world.build();
    world.wait_until_ready();
    const bool served = c.logged == nullptr;
    EXPECT_EQ(world.last_build().from_cache, served);
    if (!served) {
        EXPECT_TRUE(engine.log().contains(c.logged)) << c.name;
    }
    // Either way the mesh is whole, and a refused cache is written anew.
    EXPECT_EQ(world.calculate_path(test::NestScene::surface, test::NestScene::chamber).status, NavPathStatus::complete);
    EXPECT_TRUE(world.sample_position(test::NestScene::island, 1.0f));
    world.build();
    EXPECT_TRUE(world.last_build().from_cache) << c.name;
}

// The nest scene's terrain lies at the origin and the world keeps the default settings.
const nav::TileGrid nest_grid({0.0f, 0.0f}, NavBuildSettings{});

std::uint64_t key_of(const std::string& content) {
    std::uint64_t key;
    std::memcpy(&key, content.data() + 16, sizeof key);
    return key;
}

// Rewrites the cache with every tile's Detour data changed and a matching checksum, as a bug or
// a hand edit would leave it: only the tile check can catch it.
void damage_tiles(std::string& content, const std::function<void(std::vector<unsigned char>&)>& damage) {
    const std::uint64_t key = key_of(content);
    nav::CacheRead read = nav::read_cache(content, key, nest_grid);
    ASSERT_TRUE(read.problem.empty()) << read.problem;
    std::vector<std::vector<unsigned char>> datas;
    std::vector<nav::TileBlob> blobs;
    for (const nav::CachedTile& t : read.tiles) datas.emplace_back(t.data.begin(), t.data.end());
    for (auto& data : datas) damage(data);
    for (std::size_t i = 0; i < datas.size(); ++i) blobs.push_back({read.tiles[i].tile, &datas[i]});
    content = nav::write_cache(key, blobs);
}

// Where the parts of Detour tile data start: the 100-byte header (from offset 24 the counts of
// polygons, vertices, links, detail meshes, detail vertices; the box at 72), then the parts, each
// padded to 4 bytes: vertices, polygons (32 bytes: a link index, then vertex indices), links
// (12 bytes), detail meshes (12 bytes: vertex base, triangle base, vertex count, triangle count),
// detail vertices.
struct TileParts {
    std::size_t verts, polys, links, details, detail_verts;
    std::size_t detail_count;

    explicit TileParts(const std::vector<unsigned char>& tile) {
        auto count = [&](std::size_t at) {
            std::int32_t v;
            std::memcpy(&v, tile.data() + at, sizeof v);
            return static_cast<std::size_t>(v);
        };
        auto padded = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
        detail_count = count(36);
        verts = 100;
        polys = verts + padded(12 * count(28));
        links = polys + padded(32 * count(24));
        details = links + padded(12 * count(32));
        detail_verts = details + padded(12 * detail_count);
    }
};

void set_float(std::vector<unsigned char>& tile, std::size_t at, float value) { std::memcpy(tile.data() + at, &value, sizeof value); }

INSTANTIATE_TEST_SUITE_P(
    Damage, NavCache,
    ::testing::Values(
        CacheCase{"whole", nullptr, nullptr},
        CacheCase{"flipped payload byte", [](std::string& s) { s[s.size() / 2] ^= 0x40; }, "checksum"},
        CacheCase{"truncated", [](std::string& s) { s.resize(s.size() - 7); }, "truncated"},
        CacheCase{"shorter than its header", [](std::string& s) { s.resize(12); }, "header"},
        CacheCase{"other magic", [](std::string& s) { s[0] = 'X'; }, "not a navigation cache"},
        CacheCase{"other version", [](std::string& s) { s[8] = 99; }, "version"},
        CacheCase{"stale key", [](std::string& s) { s[16] ^= 1; }, "other geometry or settings"},
        CacheCase{"no tiles", [](std::string& s) { s = nav::write_cache(key_of(s), {}); }, "no tiles"},
        CacheCase{"unreadable", nullptr, "Input/output error",
                  [](const std::filesystem::path& p) {
                      std::filesystem::remove(p);
                      std::filesystem::create_symlink("/proc/self/mem", p);  // reading it fails with EIO
                  }},
        CacheCase{"larger than a cache may be", nullptr, "taken as damaged",
                  [](const std::filesystem::path& p) {
                      std::filesystem::resize_file(p, DataFolder::size_limit(FileKind::navigation_cache) + 1);  // sparse
                  }},
        CacheCase{"tile polygon count",
                  [](std::string& s) { damage_tiles(s, [](auto& t) { t[24] += 1; }); }, "not whole Detour data"},
        CacheCase{"tile vertex not a number",
                  [](std::string& s) { damage_tiles(s, [](auto& t) { std::memset(t.data() + TileParts(t).verts, 0xff, 4); }); },
                  "not whole Detour data"},
        CacheCase{"tile vertex index",
                  [](std::string& s) { damage_tiles(s, [](auto& t) { std::memset(t.data() + TileParts(t).polys + 4, 0xff, 2); }); },
                  "not whole Detour data"},
        CacheCase{"tile without detail triangles",
                  [](std::string& s) {
                      damage_tiles(s, [](auto& t) {
                          const TileParts p(t);
                          for (std::size_t i = 0; i < p.detail_count; ++i) t[p.details + 12 * i + 9] = 0;
                      });
                  },
                  "without detail triangles"},
        CacheCase{"tile without room for links",
                  [](std::string& s) {
                      damage_tiles(s, [](auto& t) {
                          const TileParts p(t);
                          t.erase(t.begin() + static_cast<std::ptrdiff_t>(p.links), t.begin() + static_cast<std::ptrdiff_t>(p.details));
                          std::memset(t.data() + 32, 0, 4);
                      });
                  },
                  "no room for links"},
        CacheCase{"tile vertex far away",
                  [](std::string& s) { damage_tiles(s, [](auto& t) { set_float(t, TileParts(t).verts, 1e30f); }); },
                  "a vertex outside the tile's bounds"},
        CacheCase{"tile detail vertex off the tile",
                  [](std::string& s) {
                      // Flat ground has no detail vertices of its own: one more, unused, is added.
                      damage_tiles(s, [](auto& t) {
                          const float off[3] = {-100.0f, 0.0f, 0.0f};
                          const auto* bytes = reinterpret_cast<const unsigned char*>(off);
                          t.insert(t.begin() + static_cast<std::ptrdiff_t>(TileParts(t).detail_verts), bytes, bytes + sizeof off);
                          t[40] += 1;
                      });
                  },
                  "a vertex outside the tile's bounds"},
        CacheCase{"tile bounds far away",
                  [](std::string& s) {
                      damage_tiles(s, [](auto& t) {
                          set_float(t, 72, -1e30f);
                          set_float(t, TileParts(t).verts, -1e30f);
                      });
                  },
                  "bounds off the tile's square"}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST_F(NavWorld, CacheKeyFollowsTheGeometryAndTheSettings) {
    test::NestScene nest(scene);
    NavMeshWorld& world = test::ready_world(scene, true);
    world.build();
    EXPECT_TRUE(world.last_build().from_cache);
    world.settings.agent_climb = 0.4f;
    world.build();
    world.wait_until_ready();
    EXPECT_FALSE(world.last_build().from_cache);
    EXPECT_TRUE(engine.log().contains("other geometry or settings"));
    scene.find("Island")->transform().set_position({0, 1, 0});
    world.build();
    world.wait_until_ready();
    EXPECT_FALSE(world.last_build().from_cache);
}

TEST_F(NavWorld, ASceneChangeBuildsTheNewGroundWithACacheOfItsOwn) {
    const int nest_scene = engine.scenes().add("Game A", [](Scene& s) { test::NestScene nest(s); });
    const int plain_scene = engine.scenes().add("Game B", [](Scene& s) { test::add_flat_terrain(s, 64.0f, 17); });
    NavMeshWorld& world = NavMeshWorld::of(scene);
    auto load = [&](int index) {
        ASSERT_TRUE(engine.load_scene_now(index));
        EXPECT_FALSE(world.is_ready());  // the old mesh went with the old ground
        world.wait_until_ready();
    };
    load(nest_scene);
    EXPECT_FALSE(world.last_build().from_cache);
    EXPECT_TRUE(world.sample_position(test::NestScene::island, 1.0f));
    load(plain_scene);
    EXPECT_FALSE(world.last_build().from_cache);
    EXPECT_FALSE(world.sample_position(test::NestScene::island, 1.0f));
    load(nest_scene);
    EXPECT_TRUE(world.last_build().from_cache);
    EXPECT_TRUE(world.sample_position(test::NestScene::island, 1.0f));
    EXPECT_TRUE(engine.data().exists("navmesh-Game_A.cache"));
    EXPECT_TRUE(engine.data().exists("navmesh-Game_B.cache"));
}

}  // namespace
}  // namespace fm
