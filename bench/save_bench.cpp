// Saving and loading a size-3 colony after an hour of game time (a file the game wrote, in
// tests/data/saves), with every record that builds an object repeated 1, 4 and 16 times: both
// should grow linearly with the records. The copies of the food store's pile hold many physics
// pairs, so that a load whose cost per body grew with the pairs of the whole world, rather than
// with the body's own, shows here at once.
// Run: build/bench/save_bench  (figures: ms per save; ms from the scene load to the first frame
// with the world built, the navigation mesh coming from the cache, and the frame that read the file)

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench_engine.hpp"
#include "frame_times.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/loader.hpp"
#include "persistence/save_line.hpp"

namespace fm {
namespace {

constexpr const char* hour_save = FORMICARY_TEST_DATA "/saves/v1_species0_size3_hour_savegame.dat";

std::string read_hour_save(Engine& engine) {
    const std::optional<std::string> text = Data_Manager::read_save_file(engine.data(), engine.log(), hour_save);
    if (!text) std::abort();
    return *text;
}

// The file with each building record `times` times, the copies 25 units apart on a grid beside the
// original, so that they do not all stand in one spot (a pile of thousands of bodies would
// measure the physics' pairs, not the save).
std::string multiplied(const std::string& text, int times, std::size_t& records) {
    std::string out;
    records = 0;
    SaveLineReader lines(text);
    out += std::string(*lines.next()) + '\n';
    while (const std::optional<std::string_view> line = lines.next()) {
        const SaveRecord record(*line);
        const bool copied = Data_Manager::builds_an_object(record.tag());
        for (int k = 0; k < (copied ? times : 1); ++k) {
            std::string copy(*line);
            if (k > 0) {
                const std::vector<std::string_view> fields = split_save_fields(*line);
                const float dx = 25.0f * static_cast<float>(k % 4), dz = 25.0f * static_cast<float>(k / 4);
                copy = std::string(fields[0]) + ';' + save_decimal_text(record.decimal(1) + dx) + ';' +
                       std::string(fields[2]) + ';' + save_decimal_text(record.decimal(3) + dz);
                for (std::size_t i = 4; i < fields.size(); ++i) copy += ';' + std::string(fields[i]);
            }
            out += copy + '\n';
            ++records;
        }
    }
    return out;
}

// Loads a saved game into its game scene as the menu does, and runs up to the first frame in
// which the world stands. Times the scene load (with the cached navigation mesh), the frame that
// read the file and the whole.
struct LoadTimes {
    double scene_ms = 0.0, reading_frame_ms = 0.0, total_ms = 0.0;
};

LoadTimes load_game(Engine& engine, const std::string& file) {
    const std::optional<std::string> text = engine.data().read(file, FileKind::save_game);
    const std::int32_t scene_index = SaveHeader::scene_of(text ? SaveLineReader(*text).next().value_or("") : std::string_view());
    LoadTimes t;
    const auto t0 = bench::Clock::now();
    content::register_scenes(engine.scenes());
    SceneObject& choice = engine.scene().create("Game_Info");
    Game_Info& info = choice.add<Game_Info>();
    info.new_game = false;
    info.save_path = file;
    choice.set_survives_scene_change(true);
    engine.load_scene_now(scene_index);
    engine.scene().system<NavMeshWorld>()->wait_until_ready();
    t.scene_ms = bench::ms_since(t0);
    const Loader* loader = engine.scene().find_component<Loader>();
    while (!loader->world_built) {
        const auto frame = bench::Clock::now();
        engine.step(Time::headless_frame);
        t.reading_frame_ms = bench::ms_since(frame);
    }
    engine.step(Time::headless_frame);
    t.total_ms = bench::ms_since(t0);
    return t;
}

std::string prepare(Engine& engine, int times, std::size_t& records) {
    const std::string file = "bench_x" + std::to_string(times) + "_savegame.dat";
    engine.data().write(file, multiplied(read_hour_save(engine), times, records));
    return file;
}

void BM_SaveHourColony(benchmark::State& state) {
    Engine engine(bench::quiet());
    std::size_t records = 0;
    const std::string file = prepare(engine, static_cast<int>(state.range(0)), records);
    load_game(engine, file);
    Data_Manager& data = *engine.scene().find_component<Data_Manager>();
    for (auto _ : state)
        if (!data.save_game_to("bench_resaved_savegame.dat")) state.SkipWithError("the save failed");
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_SaveHourColony)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_LoadHourColony(benchmark::State& state) {
    std::size_t records = 0;
    std::string file;
    {
        Engine warm_up(bench::quiet());  // builds the navigation cache once, untimed
        file = prepare(warm_up, static_cast<int>(state.range(0)), records);
        load_game(warm_up, file);
    }
    LoadTimes last;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>(bench::quiet());
        state.ResumeTiming();
        last = load_game(*engine, file);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["scene_ms"] = last.scene_ms;
    state.counters["reading_frame_ms"] = last.reading_frame_ms;
}
BENCHMARK(BM_LoadHourColony)->Arg(1)->Arg(4)->Arg(16)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fm
