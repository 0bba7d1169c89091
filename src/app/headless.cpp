#include "app/headless.hpp"

#include <chrono>
#include <cstdio>

#include "app/first_game.hpp"
#include "app/game_report.hpp"
#include "app/game_start.hpp"
#include "app/input_pipeline.hpp"
#include "app/log_file.hpp"
#include "app/menu_keys.hpp"
#include "app/options_check.hpp"
#include "app/report.hpp"
#include "app/script_runner.hpp"
#include "content/scenes.hpp"
#include "engine/engine.hpp"
#include "engine/navigation/nav_mesh_world.hpp"
#include "engine/scene.hpp"

namespace fm::app {

int run_headless(const Options& options) {
    if (std::string problem = option_problem(options); !problem.empty()) {
        std::fprintf(stderr, "formicary: %s\n", problem.c_str());
        return 2;
    }
    if (!options.screenshot_path.empty()) {
        std::fprintf(stderr, "formicary: --screenshot needs the window; leave out --headless\n");
        return 2;
    }

    EngineConfig config;
    config.seed = options.seed;
    config.data_dir = options.data_dir;
    config.log_to_stderr = options.verbose;
    Engine engine(config);
    content::register_scenes(engine.scenes());
    // Scripted clicks reach the UI as in the window; screenshots are logged and skipped.
    InputPipeline input(engine);
    if (!options.script_path.empty()) {
        if (std::string error = schedule_script_file(engine, input.script, options.script_path, {}); !error.empty()) {
            std::fprintf(stderr, "formicary: %s\n", error.c_str());
            return 2;
        }
    }
    open_log_file(engine);
    engine.input().set_source(&input);
    // A game's clock starts once its navigation mesh stands, however the game began (from the
    // command line or from the menu), so that a seed gives the same game on any machine.
    bool scene_changed = false;
    engine.before_scene_load = [&scene_changed](int) { scene_changed = true; };
    const auto wait_for_paths = [&engine, &scene_changed] {
        if (!scene_changed) return;
        scene_changed = false;
        if (engine.scene().index() < content::first_game_scene) return;
        if (NavMeshWorld* nav = engine.scene().system<NavMeshWorld>()) nav->wait_until_ready();
    };
    if (!engine.load_scene_now(content::starter_scene)) return 1;
    // Any of the game options starts a new game, --load a saved one; without them the starter
    // scene runs, and opens the menu as in the window.
    if (!options.save_at_end.empty() && !game_asked(options)) {
        std::fprintf(stderr, "formicary: --save-at-end needs a game: give --species, --size, --mode or --load\n");
        return 2;
    }
    if (std::string error; game_asked(options) && !open_first_game(engine, options, error)) {
        std::fprintf(stderr, "formicary: %s\n", error.c_str());
        return 2;
    }
    wait_for_paths();

    const double seconds = options.seconds.value_or(0.0);
    FrameStats stats;
    const auto wall_start = std::chrono::steady_clock::now();
    std::uint64_t frames = 0;
    while (!engine.quit_requested() && engine.time().time() + 1e-9 < seconds) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.step(Time::headless_frame);
        wait_for_paths();
        handle_menu_keys(engine.scene(), engine.input().state(), input.router);
        const auto t1 = std::chrono::steady_clock::now();
        stats.frame_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        ++frames;
    }
    stats.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    engine.input().set_source(nullptr);

    if (!options.save_at_end.empty()) {
        if (std::string error; !save_game_as(engine, options.save_at_end, error)) {
            std::fprintf(stderr, "formicary: %s\n", error.c_str());
            return 1;
        }
    }
    if (!options.report_path.empty() && !write_report(run_report(engine, options, frames, stats), options.report_path))
        return 1;
    return 0;
}

}  // namespace fm::app
