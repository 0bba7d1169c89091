// formicary: the game's executable.

#include <cstdio>
#include <string>
#include <vector>

#include "app/headless.hpp"
#include "app/options.hpp"
#include "app/window_app.hpp"
#include "content/scenes.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    fm::app::ParseResult parsed = fm::app::parse_options(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "formicary: %s\n%s", parsed.error.c_str(), fm::app::usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", fm::app::usage().c_str());
        return 0;
    }
    if (parsed.options.headless) return fm::app::run_headless(parsed.options);
    return fm::app::run_window(parsed.options, fm::content::register_scenes);
}
