#pragma once
// Performance_manager: the graphics and sound settings. Five sliders, four presets and an apply
// button decide how much of the world is drawn (terrain detail, trees, grass, the cameras' far
// clip, the renderer's quality level), so that weak and strong machines alike run the game; the
// values live in the preference store. A sound button switches the scene's sound on and off.
//
// Preset buttons only move the sliders; the world changes when the player applies. A scene
// without terrain or cameras (the main menu) keeps the sliders and the store only.

#include <array>
#include <cstdint>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace fm {

class Camera_Manager;
class Terrain;

namespace graphics_keys {
inline constexpr const char* density = "density";
inline constexpr const char* grass = "grass";
inline constexpr const char* viewdist = "viewdist";
inline constexpr const char* renderdist = "renderdist";
inline constexpr const char* quality = "quality";
inline constexpr const char* quality_mode = "quality_mode";
inline constexpr const char* shadow = "shadow";
// Whether sound is on (1) or off (0), so that a muted game stays muted after a restart.
inline constexpr const char* sound = "sound";
// The interface scale in percent, 75 to 200: every canvas and its texts.
inline constexpr const char* interface_scale = "ui_scale";
}  // namespace graphics_keys

class Performance_manager : public Component {
public:
    static constexpr std::int32_t preset_low = 0, preset_medium = 1, preset_high = 2, preset_ultra = 3;
    static constexpr int min_interface_scale = 75, max_interface_scale = 200;

    Ref<Terrain> terrain;
    Ref<SceneObject> terrain_mesh;
    Ref<fm::Camera_Manager> Camera_Manager;
    Ref<ui::Slider> Silder_viewdist;    // view distance: the cameras' far clip
    Ref<ui::Slider> Silder_renderdist;  // terrain base-map distance
    Ref<ui::Slider> Silder_destnity;    // tree billboard distance
    Ref<ui::Slider> Slider_grass;       // grass density
    Ref<ui::Slider> Silder_res;         // renderer quality level; may be empty
    Ref<ui::Slider> Slider_ui_scale;    // interface scale in percent; may be empty
    bool is_first_time = true;
    std::int32_t quliaty_mode = preset_low;
    Ref<SceneObject> sound;  // parent of the scene's switchable sound sources
    std::array<float, 2> volume{0.022f, 0.207f};
    Ref<ui::Text> txt_sound;  // the sound button's label: "Sound: on" or "Sound: off"; may be empty

    void start() override;

    void load_graphic_settings();
    void check_graphic_api();
    void set_quality_mode(bool onlyslider);
    void set_terrain_parameters(float basemap_dist, float billboard_start, float view_dist, float resolution_scale, bool drawtrees,
                                float treedistance, int qualiyt_level, bool sliders, float grass);
    void set_settings();
    void quality_low();
    void quality_medium();
    void quality_high();
    void quality_ultra();
    void sound_effect();

private:
    // What the apply button sends to the world, from the sliders as they stand.
    void apply_sliders(float treedistance);
    void choose_preset(std::int32_t preset);
    void silence_sources();
    // Sets the interface scale from percent, fitted to its range.
    void apply_interface_scale(float percent);
    void show_sound_state();
};

}  // namespace fm
