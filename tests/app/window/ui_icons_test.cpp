#include <gtest/gtest.h>

#include <imgui.h>

#include "app/ui_icons.hpp"
#include "content/player/piece_icons.hpp"
#include "engine/fixture.hpp"
#include "engine/ui/image.hpp"

namespace fm::app {
namespace {

// The content names the pictures and the window draws them: a picture the window does not know
// would leave the object panel with a bare swatch.
TEST(UiIcons, EveryPieceIconOfTheContentIsDrawn) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the test left behind in the working folder
    io.DisplaySize = ImVec2(256.0f, 256.0f);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetForegroundDrawList();

    test::EngineFixture f;
    SceneObject& canvas = f.scene.create("Canvas");
    content::give_piece_icons(canvas);
    int icons = 0;
    for (const ui::Image* image : f.scene.find_components<ui::Image>(true)) {
        SCOPED_TRACE(image->picture);
        const int before = list.VtxBuffer.Size;
        EXPECT_TRUE(draw_icon(list, image->picture, ImVec2(0.0f, 0.0f), ImVec2(64.0f, 64.0f)));
        EXPECT_GT(list.VtxBuffer.Size, before) << "drawn, but with nothing";
        ++icons;
    }
    EXPECT_GT(icons, 0);
    EXPECT_FALSE(draw_icon(list, "no such picture", ImVec2(0.0f, 0.0f), ImVec2(64.0f, 64.0f)));

    ImGui::EndFrame();
    ImGui::DestroyContext();
}

}  // namespace
}  // namespace fm::app
