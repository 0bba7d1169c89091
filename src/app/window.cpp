#include "app/window.hpp"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/log.hpp"

namespace fm::app {

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, Log& log) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        log.error(std::string("window: SDL could not start: ") + SDL_GetError());
        return nullptr;
    }
    // With no desktop to show on, SDL falls back to drawing into memory: the game would run on,
    // seen by no one. Only someone who asks for that driver by name gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        log.error("window: no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY reaches one); "
                  "start it from a desktop, or run it with --headless");
        SDL_Quit();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // A screen smaller than the window would cut off the canvas's corners, where the buttons
    // are: shrink the window to the screen's usable area, keeping its shape.
    if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const float fit = std::min({1.0f, static_cast<float>(usable.w) / static_cast<float>(width),
                                    static_cast<float>(usable.h) / static_cast<float>(height)});
        width = static_cast<int>(static_cast<float>(width) * fit);
        height = static_cast<int>(static_cast<float>(height) * fit);
    }
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        log.error(std::string("window: cannot open: ") + SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        log.error(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    // SDL echoes the request back; GL itself says what we got.
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major * 10 + minor < 33) {
        log.error("window: OpenGL " + std::to_string(major) + "." + std::to_string(minor) + " is older than 3.3");
        return nullptr;
    }
    log.info("window: OpenGL " + std::to_string(major) + "." + std::to_string(minor) + " on " +
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (SDL_GL_SetSwapInterval(1) != 0) log.info(std::string("window: no vsync (") + SDL_GetError() + ")");
    SDL_StartTextInput();
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

Vec2 Window::drawable_size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

Vec2 Window::window_size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

void Window::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace fm::app
