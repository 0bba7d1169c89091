#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (functions through libepoxy),
// resizable, high-DPI aware, vsync when the driver allows it (not having it is fine).

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/math.hpp"

namespace fm {
class Log;
}

namespace fm::app {

class Window {
public:
    // A window of width x height, shrunk to fit a smaller screen; nothing (and the reason in the
    // log) when SDL or OpenGL 3.3 is not there.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height, Log& log);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    SDL_Window* sdl() const { return window_; }
    // Pixels of the picture, and the window's size in screen points (they differ on high-DPI).
    Vec2 drawable_size() const;
    Vec2 window_size() const;
    void toggle_fullscreen();
    void swap() { SDL_GL_SwapWindow(window_); }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace fm::app
