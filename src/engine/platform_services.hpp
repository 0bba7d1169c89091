#pragma once
// What the device offers the game beyond the window: a web browser, an app-rating prompt. The
// program that runs the engine fills these in; unset, they are reported in the developer log and
// nothing else happens (headless runs and tests).

#include <functional>
#include <string>

namespace fm {

struct PlatformServices {
    // Opens the address in the user's browser; false when it could not.
    std::function<bool(const std::string& url)> open_url;
    // Hands the number of launches to the device's rating prompt, which decides itself whether
    // to ask.
    std::function<void(int launches)> rating_prompt;
};

}  // namespace fm
