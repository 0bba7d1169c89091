// What the colony's history costs: one look at a size-3 colony (target: 0.05 ms a look), with
// more ants added to see how it grows; and the statistics page's charts, from refilling them
// after a new look to building ImGui's draw lists for them, readouts included (target: 0.5 ms a
// frame).
// Run: build/bench/history_bench

#include <benchmark/benchmark.h>

#include "app/scene_view.hpp"
#include "bench_engine.hpp"
#include "canvas_draw.hpp"
#include "colony/colony_history.hpp"
#include "command/history_charts.hpp"
#include "content/extra_ants.hpp"
#include "engine/ui/line_chart.hpp"

namespace fm {
namespace {

// A size-3 game 5 s in, its colony out, with `extra` more ants.
ColonyHistory& size_3_colony(Engine& engine, int extra) {
    bench::start_new_game(engine, 3);
    engine.run_for(5.0);
    if (extra > 0) content::add_colony_ants(engine.scene(), extra, content::AntSpread::entrance);
    engine.run_for(0.1);
    return *engine.scene().find_component<ColonyHistory>();
}

// Each call to update with one interval makes exactly one look.
void HistoryLook(benchmark::State& state) {
    Engine engine(bench::quiet());
    ColonyHistory& history = size_3_colony(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) history.update(static_cast<float>(ColonyHistory::sample_interval));
    state.counters["samples"] = static_cast<double>(history.samples().size());
}
BENCHMARK(HistoryLook)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A history of `looks` samples (360: an hour of play; 8640: a day), put into the charts.
HistoryCharts& charts_with(Engine& engine, ColonyHistory& history, int looks) {
    for (int i = 0; i < looks; ++i) history.update(static_cast<float>(ColonyHistory::sample_interval));
    HistoryCharts* charts = engine.scene().find_component<HistoryCharts>(true);
    return *charts;
}

void ChartsRefill(benchmark::State& state) {
    Engine engine(bench::quiet());
    ColonyHistory& history = size_3_colony(engine, 0);
    HistoryCharts& charts = charts_with(engine, history, static_cast<int>(state.range(0)));
    for (auto _ : state) charts.refill();
}
BENCHMARK(ChartsRefill)->Arg(360)->Arg(8640)->Unit(benchmark::kMicrosecond);

// The whole UI of the frame at 1280 x 720 with the colony window open on its statistics page:
// numbers (0) or charts of `looks` samples (the argument). The charts' share is the difference.
// With `readouts`, every chart shows its readout as a tap leaves it.
void draw_statistics_page(benchmark::State& state, bool readouts) {
    Engine engine(bench::quiet());
    ColonyHistory& history = size_3_colony(engine, 0);
    HistoryCharts& charts = charts_with(engine, history, static_cast<int>(state.range(0)));
    if (SceneObject* window = engine.scene().find("Colony Window", true)) window->set_active(true);
    if (state.range(0) > 0) charts.toggle();
    if (readouts)
        for (const Ref<ui::LineChart>& chart : charts.chart)
            if (ui::LineChart* c = chart.get()) c->picked = 0.5f;
    app::SceneView view;
    view.refresh(engine.scene());
    bench::time_canvases_drawn(state, engine, view);
}

void StatisticsPageDraw(benchmark::State& state) { draw_statistics_page(state, false); }
BENCHMARK(StatisticsPageDraw)->Arg(0)->Arg(360)->Arg(8640)->Unit(benchmark::kMicrosecond);

void StatisticsPageReadoutDraw(benchmark::State& state) { draw_statistics_page(state, true); }
BENCHMARK(StatisticsPageReadoutDraw)->Arg(360)->Arg(8640)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fm
