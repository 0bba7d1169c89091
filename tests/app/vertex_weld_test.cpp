#include <gtest/gtest.h>

#include "app/render/vertex_weld.hpp"
#include "content/models/ant_model.hpp"
#include "content/models/primitives.hpp"

namespace fm::app {
namespace {

// Every triangle keeps its corners where they were, shaded and coloured as they were.
void expect_same_triangles(const Mesh& before, const Mesh& after, const char* what) {
    ASSERT_EQ(after.indices.size(), before.indices.size()) << what;
    ASSERT_EQ(after.normals.size(), after.vertices.size()) << what;
    ASSERT_EQ(after.colors.size(), after.vertices.size()) << what;
    for (std::size_t i = 0; i < before.indices.size(); ++i) {
        const std::uint32_t b = before.indices[i], a = after.indices[i];
        ASSERT_LT(a, after.vertices.size()) << what;
        EXPECT_LT(glm::length(after.vertices[a] - before.vertices[b]), 1e-4f) << what << " corner " << i;
        EXPECT_LT(glm::length(after.normals[a] - before.normals[b]), 1e-3f) << what << " corner " << i;
        EXPECT_NEAR(after.colors[a].r, before.colors[b].r, 1.0f / 255.0f) << what << " corner " << i;
        EXPECT_NEAR(after.colors[a].a, before.colors[b].a, 1.0f / 255.0f) << what << " corner " << i;
    }
}

TEST(VertexWeld, JoinsTheCopiesOfASpheresPolesAndSeamAndKeepsItsTriangles) {
    const Color brown{0.4f, 0.2f, 0.1f, 1.0f};
    struct Case {
        const char* what;
        Mesh mesh;
        std::size_t places;  // the different points of the shape
    } cases[] = {
        // Four facets round and two rings: an octahedron, six corners written as fifteen.
        {"octahedron", content::sphere_mesh(1.0f, 4, 2, brown), 6},
        {"ellipsoid of three rings", content::ellipsoid({0.3f, 0.2f, 0.5f}, 4, 3, brown, {0.0f, 1.0f, -2.0f}), 10},
        {"sphere of eight facets", content::sphere_mesh(2.5f, 8, 5, brown), 8 * 4 + 2},
    };
    for (const Case& c : cases) {
        const Mesh w = welded(c.mesh);
        EXPECT_EQ(w.vertices.size(), c.places) << c.what;
        expect_same_triangles(c.mesh, w, c.what);
    }
}

TEST(VertexWeld, KeepsApartWhatShadesDifferentlyAtOnePlace) {
    // Four copies of one corner: the same, another normal (a crease), another colour, see-through.
    Mesh m;
    const Vec3 p{1.0f, 2.0f, 3.0f};
    m.vertices = {p, p, p, p, p, Vec3{1.0f, 2.0f, 3.001f}};
    m.normals = {axis::up, axis::up, axis::right, axis::up, axis::up, axis::up};
    m.colors = {Color{0.5f, 0.5f, 0.5f, 1.0f}, Color{0.5f, 0.5f, 0.5f, 1.0f}, Color{0.5f, 0.5f, 0.5f, 1.0f},
                Color{0.6f, 0.5f, 0.5f, 1.0f}, Color{0.5f, 0.5f, 0.5f, 0.5f}, Color{0.5f, 0.5f, 0.5f, 1.0f}};
    m.indices = {0, 1, 2, 3, 4, 5};
    m.gloss = 0.7f;
    m.faces_camera = true;
    const Mesh w = welded(m);
    // Only the first two are one vertex; the one a thousandth of a unit away stays apart too.
    EXPECT_EQ(w.vertices.size(), 5u);
    EXPECT_EQ(w.indices[0], w.indices[1]);
    EXPECT_FLOAT_EQ(w.gloss, 0.7f);
    EXPECT_TRUE(w.faces_camera);
    expect_same_triangles(m, w, "one place shaded five ways");
}

TEST(VertexWeld, LeavesEveryAntLevelLookingAsBuilt) {
    // The meshes a crowd of ants is drawn with, each level of them.
    const content::AntMeshes ant = content::make_ant_meshes(content::AntLook{}, content::AntForm::young_queen);
    for (const auto& [what, mesh] :
         {std::pair{"near thorax", ant.thorax}, std::pair{"near head", ant.head}, std::pair{"far body", ant.body_far},
          std::pair{"coarse body", ant.body_coarse}, std::pair{"distant body", ant.body_distant},
          std::pair{"wing", ant.wings[0]}, std::pair{"shadow", ant.shadow}}) {
        ASSERT_TRUE(mesh) << what;
        const Mesh w = welded(*mesh);
        EXPECT_LE(w.vertices.size(), mesh->vertices.size()) << what;
        expect_same_triangles(*mesh, w, what);
    }
    // The rough body is mostly spheres' poles and seams: welded it is far fewer vertices.
    EXPECT_LT(welded(*ant.body_coarse).vertices.size() * 4, ant.body_coarse->vertices.size() * 3);
}

}  // namespace
}  // namespace fm::app
