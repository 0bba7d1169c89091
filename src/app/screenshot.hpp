#pragma once
// Saving the picture on screen as a PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace fm {
class Log;
}

namespace fm::app {

// RGB rows as OpenGL reads them, bottom row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

// Reads the current framebuffer (needs a current GL context).
Picture read_framebuffer(int width, int height);
// Writes the picture top row first; logs and returns false when the file cannot be written.
bool write_png(const Picture& picture, const std::string& path, Log& log);
// "screenshot-YYYYMMDD-HHMMSS.png" for the current local time.
std::string screenshot_name();

}  // namespace fm::app
