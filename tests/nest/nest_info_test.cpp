/*
 * Checks how nest pieces are filed in a 700 by 700 grid seen from above. A position's x and z give
 * a column and a row, and a rebuild marks the cell of each living piece on the list. The list is
 * the source: the tests change it or move a piece, rebuild, and then read the cells.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/fixture.hpp"
#include "engine/scene.hpp"
#include "nest/nest_info.hpp"

namespace fm {
namespace {

TEST(NestGridCell, FoldsAboutItsOffsetsAndStartsAtOneHundred) {
    struct Case {
        float x, z;
        int column, row;
    };
    // The expected cells fit adding 141.33 to x and 792.58 to z, dividing by the cell size,
    // dropping the fraction toward zero and adding 100. For x = 481 that is 622.33 / 20 = 31.1, so
    // column 131. Since -160 gives -0.93, it also lands in column 100.
    for (const Case& c : {Case{-141.33f, -792.58f, 100, 100}, Case{-160.0f, -792.58f, 100, 100},
                          Case{-121.34f, -792.58f, 100, 100}, Case{-121.33f, -792.58f, 101, 100},
                          Case{-130.0f, -760.0f, 100, 101}, Case{481.0f, 6.0f, 131, 139},
                          Case{435.0f, -22.0f, 128, 138}}) {
        const auto cell = Nest_Info::cell_of({c.x, 50.0f, c.z}, 20.0f, 20.0f);
        ASSERT_TRUE(cell) << c.x << " " << c.z;
        EXPECT_EQ(cell->x, c.column) << "x " << c.x;
        EXPECT_EQ(cell->y, c.row) << "z " << c.z;
    }
    EXPECT_FALSE(Nest_Info::cell_of({20000.0f, 0.0f, 0.0f}, 20.0f, 20.0f)) << "beyond the grid";
}

struct NestGrid : test::EngineFixture, ::testing::Test {
    Nest_Info& nest = scene.create("Nest_Info").add<Nest_Info>();
    SceneObject& piece(const Vec3& at) {
        SceneObject& o = scene.create("Piece");
        o.transform().set_position(at);
        nest.chmaber_list.push_back(&o);
        return o;
    }
    // The sum counts occupied cells, not pieces, because a shared cell still holds 1.
    int occupied() const { return std::accumulate(nest.cahmber_array.begin(), nest.cahmber_array.end(), 0); }
};

TEST_F(NestGrid, IsRebuiltFromThePieceListEachTime) {
    ASSERT_EQ(nest.cahmber_array.size(), 700u * 700u);
    nest.create_nest_map();
    EXPECT_EQ(occupied(), 0) << "no pieces, no occupied cell";

    SceneObject& a = piece({435.0f, 121.0f, -22.0f});
    piece({438.0f, 90.0f, -30.0f});  // the same cell, at another depth
    SceneObject& c = piece({481.0f, 121.0f, 6.0f});
    nest.create_nest_map();
    EXPECT_EQ(occupied(), 2);
    EXPECT_EQ(nest.cell(128, 138), 1);
    EXPECT_EQ(nest.cell(131, 139), 1);

    nest.chmaber_list.erase(nest.chmaber_list.begin());
    nest.create_nest_map();
    EXPECT_EQ(nest.cell(128, 138), 1) << "the other piece still holds the shared cell";

    nest.chmaber_list.pop_back();
    nest.create_nest_map();
    EXPECT_EQ(nest.cell(131, 139), 0) << "a piece taken off the list frees its cell";
    EXPECT_EQ(occupied(), 1);

    // A piece moved since the last rebuild is filed where it stands now; a destroyed one not at all.
    nest.chmaber_list = {&a, &c};
    // At x = 200 the column is 117 (341.33 / 20 = 17.07), so one cell stays occupied.
    a.transform().set_position({200.0f, 0.0f, -22.0f});
    scene.destroy(c);
    frames(1);
    nest.create_nest_map();
    EXPECT_EQ(nest.cell(128, 138), 0);
    EXPECT_EQ(nest.cell(131, 139), 0);
    EXPECT_EQ(occupied(), 1);
}

TEST_F(NestGrid, UsesItsOwnCellSize) {
    // 39 units past the offset is still column 100 at this width; at 20 it would be 101.
    nest.dx = 40.0f;
    piece({-141.33f + 39.0f, 0.0f, -792.58f});
    nest.create_nest_map();
    EXPECT_EQ(nest.cell(100, 100), 1);
}

}  // namespace
}  // namespace fm
