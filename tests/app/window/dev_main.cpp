// formicary_dev: the real program around the dev scene, for the window checks.

#include <cstdio>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/window_app.hpp"
#include "dev_scene.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    fm::app::ParseResult parsed = fm::app::parse_options(args);
    if (!parsed.error.empty() || parsed.options.headless) {
        std::fprintf(stderr, "formicary_dev: %s\n", parsed.error.empty() ? "window only" : parsed.error.c_str());
        return 2;
    }
    // Straight into its scene (scene 2), as the game goes into a game scene given --species.
    if (!parsed.options.species) parsed.options.species = 0;
    return fm::app::run_window(parsed.options, fm::test::register_dev_scenes);
}
