/*
 * Reads the back buffer into memory and saves it as a PNG, turning the rows over because OpenGL's
 * first row is the bottom one. The read has to come after drawing and before the buffers are
 * swapped, as a swap leaves the back buffer undefined.
 */
#include "app/screenshot.hpp"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <ctime>

#include "engine/log.hpp"

namespace fm::app {

Picture read_framebuffer(int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    p.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    // Tight rows: the visual may have no alpha, so RGB with an alignment of 1.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
    return p;
}

bool write_png(const Picture& picture, const std::string& path, Log& log) {
    if (picture.width <= 0 || picture.height <= 0) {
        log.error("screenshot: nothing to write to '" + path + "'");
        return false;
    }
    const auto stride = static_cast<std::size_t>(picture.width) * 3;
    std::vector<std::uint8_t> top_first(picture.rgb.size());
    // File row 0 takes the picture's last row: at height 3, rows 0, 1, 2 come from 2, 1, 0. rgb
    // must hold width * height * 3 bytes, as read_framebuffer makes it.
    for (std::size_t row = 0; row < static_cast<std::size_t>(picture.height); ++row)
        std::copy_n(picture.rgb.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(picture.height) - 1 - row) * stride),
                    stride, top_first.begin() + static_cast<std::ptrdiff_t>(row * stride));
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 3, top_first.data(), static_cast<int>(stride))) {
        log.error("screenshot: cannot write '" + path + "'");
        return false;
    }
    log.info("screenshot: wrote '" + path + "'");
    return true;
}

std::string screenshot_name() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A four-digit year makes 30 characters. Two names made within one second are equal.
    char text[64];
    std::strftime(text, sizeof text, "screenshot-%Y%m%d-%H%M%S.png", &local);
    return text;
}

}  // namespace fm::app
