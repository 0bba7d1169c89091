#pragma once
// Times drawing a scene's canvases through ImGui at 1280 x 720, frame after frame, as the window
// does; the vertices of the last frame go into the counters.

#include <benchmark/benchmark.h>
#include <imgui.h>

#include "app/scene_view.hpp"
#include "app/ui_drawer.hpp"
#include "app/ui_router.hpp"
#include "engine/engine.hpp"

namespace fm::bench {

inline void time_canvases_drawn(benchmark::State& state, Engine& engine, const app::SceneView& view) {
    ImGui::CreateContext();
    {
        const app::UiDrawer drawer(engine.log());
        ImGuiIO& io = ImGui::GetIO();
        io.Fonts->Build();
        const Vec2 screen{1280.0f, 720.0f};
        io.DisplaySize = ImVec2(screen.x, screen.y);
        io.DeltaTime = 1.0f / 60.0f;
        const app::UiRouter router;
        for (auto _ : state) {
            ImGui::NewFrame();
            drawer.draw(view, screen, router, engine.input().state(), engine.time().unscaled_time());
            ImGui::Render();
            benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
        }
        state.counters["vertices"] = static_cast<double>(ImGui::GetDrawData()->TotalVtxCount);
    }
    ImGui::DestroyContext();
}

}  // namespace fm::bench
