#include "app/headless.hpp"

#include <chrono>
#include <cstdio>

#include "app/report.hpp"
#include "content/scenes.hpp"
#include "engine/engine.hpp"

namespace fm::app {

int run_headless(const Options& options) {
    for (auto [given, name] : {std::pair{options.species.has_value(), "--species"},
                               std::pair{options.size.has_value(), "--size"},
                               std::pair{options.sandbox.has_value(), "--mode"},
                               std::pair{!options.load_path.empty(), "--load"},
                               std::pair{!options.script_path.empty(), "--script"},
                               std::pair{!options.save_at_end.empty(), "--save-at-end"},
                               std::pair{options.report_agents, "--report-agents"},
                               std::pair{!options.screenshot_path.empty(), "--screenshot"}}) {
        if (given) {
            std::fprintf(stderr, "formicary: %s is not available in this build yet\n", name);
            return 2;
        }
    }

    EngineConfig config;
    config.seed = options.seed;
    config.data_dir = options.data_dir;
    Engine engine(config);
    content::register_scenes(engine.scenes());
    if (!engine.load_scene_now(content::starter_scene)) return 1;

    const double seconds = options.seconds.value_or(0.0);
    FrameStats stats;
    const auto wall_start = std::chrono::steady_clock::now();
    std::uint64_t frames = 0;
    while (!engine.quit_requested() && engine.time().time() + 1e-9 < seconds) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.step(Time::headless_frame);
        const auto t1 = std::chrono::steady_clock::now();
        stats.frame_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        ++frames;
    }
    stats.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();

    if (!options.report_path.empty()) {
        nlohmann::json report;
        report["seconds"] = engine.time().time();
        report["frames"] = frames;
        report["scene"] = engine.scene().index();
        report["seed"] = options.seed;
        report["perf"] = perf_json(stats);
        if (!write_report(report, options.report_path)) return 1;
    }
    return 0;
}

}  // namespace fm::app
