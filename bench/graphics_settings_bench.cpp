// What the graphics presets save: one frame of a size-3 game drawn by the window's renderer at
// the low preset and at the ultra preset, in turns within one run so that both meet the same
// machine (target: low at least 1.5 times as fast as ultra on the software rasteriser). A frame
// is the renderer's preparation and drawing of the scene, finished on the GPU; the game itself
// does not step.
// Run: xvfb-run -a -s "-screen 0 1280x720x24" build/bench/graphics_settings_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/render/scene_renderer.hpp"
#include "app/scene_view.hpp"
#include "app/window.hpp"
#include "bench_engine.hpp"
#include "frame_times.hpp"
#include "frontend/performance_manager.hpp"

namespace fm {
namespace {

double median(std::vector<double> ms) {
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    return ms[ms.size() / 2];
}

struct Drawn {
    std::vector<double> ms;
    int triangles = 0;
};

void LowAgainstUltra(benchmark::State& state) {
    Engine engine(bench::quiet());
    std::unique_ptr<app::Window> window = app::Window::open("graphics settings bench", 1280, 720, engine.log());
    if (!window) return state.SkipWithError("no window: run under xvfb-run");
    app::SceneRenderer renderer(engine.log());
    if (!renderer.ok()) return state.SkipWithError("the renderer could not start");
    bench::start_new_game(engine, 3);
    engine.run_for(3.0);  // the colony is out and walking
    auto* settings = engine.scene().find_component<Performance_manager>();
    if (!settings) return state.SkipWithError("no Performance_manager in the game scene");

    app::SceneView view;
    view.refresh(engine.scene());
    const Vec2 screen = window->drawable_size();
    std::uint64_t frame = engine.time().frame_count();
    auto draw = [&](std::int32_t preset, Drawn* into) {
        settings->quliaty_mode = preset;
        settings->set_quality_mode(false);
        const auto t0 = bench::Clock::now();
        renderer.prepare(view, 6);
        renderer.render(engine.scene(), view, screen, ++frame);
        glFinish();
        if (into) {
            into->ms.push_back(bench::ms_since(t0));
            into->triangles = renderer.stats().triangles;
        }
        window->swap();
    };
    // Every chunk and grass patch either preset needs, built before the clock runs.
    for (std::int32_t preset : {Performance_manager::preset_low, Performance_manager::preset_ultra}) {
        settings->quliaty_mode = preset;
        settings->set_quality_mode(false);
        while (renderer.prepare(view, 1000) < 1.0f) {
        }
        draw(preset, nullptr);
    }

    Drawn low, ultra;
    for (auto _ : state) {
        draw(Performance_manager::preset_low, &low);
        draw(Performance_manager::preset_ultra, &ultra);
    }
    const double low_ms = median(low.ms), ultra_ms = median(ultra.ms);
    state.counters["low_median_ms"] = low_ms;
    state.counters["ultra_median_ms"] = ultra_ms;
    state.counters["ultra_over_low"] = ultra_ms / low_ms;
    state.counters["low_triangles"] = low.triangles;
    state.counters["ultra_triangles"] = ultra.triangles;
}
BENCHMARK(LowAgainstUltra)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fm
