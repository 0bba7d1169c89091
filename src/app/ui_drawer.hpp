#pragma once
// Draws the UI model with Dear ImGui's draw lists (no ImGui windows: the layout is the model's,
// and the pointer goes through UiRouter): canvases by sort order, each element at its screen
// rectangle, texts at their size times the canvas scale. Also draws the loading screen.

#include <string>

#include "engine/math.hpp"

struct ImFont;

namespace fm {
class InputState;
class Log;
class Scene;
}  // namespace fm

namespace fm::app {

class UiRouter;
struct SceneView;

class UiDrawer {
public:
    // Needs an ImGui context; adds the UI font to its atlas (before the atlas is built).
    explicit UiDrawer(Log& log);

    // Between ImGui::NewFrame and ImGui::Render; `screen` in pixels, as the UI model lays out.
    void draw(const SceneView& scene, Vec2 screen, const UiRouter& router, const InputState& input, double time) const;
    void draw_loading(Vec2 screen, float progress, const std::string& caption) const;

private:
    ImFont* font_ = nullptr;
};

}  // namespace fm::app
