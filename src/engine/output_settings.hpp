#pragma once
// How the window draws and plays a game, as the player's graphics and sound options leave it: the
// renderer's quality level and whether any sound plays. The renderer and the audio backend read
// it every frame; a headless run ignores it. It belongs to the engine, so it outlives scenes.

#include <algorithm>

namespace fm {

// The device's graphics interface, as the window found it; unknown headless.
enum class GraphicsInterface { unknown, opengl_es2, opengl };

class OutputSettings {
public:
    static constexpr int lowest_quality = 0;
    static constexpr int highest_quality = 5;
    // From this level up creatures cast their shadows on the ground.
    static constexpr int shadow_quality = 2;

    int quality_level() const { return quality_level_; }
    // Kept within the levels that exist.
    void set_quality_level(int level) { quality_level_ = std::clamp(level, lowest_quality, highest_quality); }
    bool shadows() const { return quality_level_ >= shadow_quality; }
    // Multiplies the distances at which small details simplify or drop out (MeshRenderer's
    // far_distance): half of them at the lowest level, a quarter more at the highest.
    float detail_scale() const { return 0.5f + 0.15f * static_cast<float>(quality_level_); }

    // False: every sound source is silent, whatever its own volume.
    bool sound_enabled = true;
    GraphicsInterface graphics_interface = GraphicsInterface::unknown;

private:
    int quality_level_ = lowest_quality;
};

}  // namespace fm
