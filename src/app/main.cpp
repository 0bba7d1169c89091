// formicary: the game's executable.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "app/headless.hpp"
#include "app/options.hpp"
#include "app/window_app.hpp"
#include "content/scenes.hpp"

namespace {

// A standard stream the caller closed is taken by /dev/null opened read-only: no file the game
// opens later (the log, a save) lands on it and receives what was meant for the terminal, and
// writing to it still fails as it would have. Descriptors are handed out lowest first.
void hold_closed_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) ::open("/dev/null", O_RDONLY);
}

}  // namespace

int main(int argc, char** argv) {
    hold_closed_standard_streams();
    std::vector<std::string> args(argv + 1, argv + argc);
    fm::app::ParseResult parsed = fm::app::parse_options(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "formicary: %s\n%s", parsed.error.c_str(), fm::app::usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        if (std::fputs(fm::app::usage().c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
        std::fprintf(stderr, "formicary: cannot write the help to standard output\n");
        return 1;
    }
    if (parsed.options.headless) return fm::app::run_headless(parsed.options);
    return fm::app::run_window(parsed.options, fm::content::register_scenes);
}
