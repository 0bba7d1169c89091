/*
 * Moves the graphics settings between the preference store, the sliders and the running world. At
 * start the stored values go to the sliders, and then either the sliders or the stored preset go
 * through set_terrain_parameters into the terrain, the cameras and the renderer. The preset
 * buttons use the same function with its slider flag set, which leaves the world alone until
 * set_settings stores and applies what the sliders show. Sound has its own path: one output switch
 * for the game, with the sources under `sound` turned down or up beside it.
 */
#include "frontend/performance_manager.hpp"

#include <algorithm>
#include <string>

#include "camera/camera_manager.hpp"
#include "engine/audio_source.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/terrain.hpp"
#include "engine/transform.hpp"
#include "engine/ui/canvas.hpp"

namespace fm {

namespace {

// The rows of the table below are filled by position, so a field added or moved here must be added
// or moved in each row too.
struct Preset {
    float basemap_dist, billboard_start, view_dist;
    bool drawtrees;
    float treedistance;
    int qualiyt_level;
    float grass;
};

// low, medium, high, ultra: the ultra view distance lies below the high one on purpose, its
// extra cost goes into trees and grass.
constexpr std::array<Preset, 4> presets{{
    {0.0f, 33.0f, 70.0f, true, 33.0f, 0, 0.5f},
    {33.0f, 33.0f, 100.0f, true, 60.0f, 0, 1.0f},
    {90.0f, 50.0f, 220.0f, true, 60.0f, 0, 1.0f},
    {100.0f, 100.0f, 200.0f, true, 100.0f, 5, 1.0f},
}};

// Stored slider values when nothing is stored yet.
constexpr float default_density = 33.0f, default_grass = 70.0f, default_viewdist = 50.0f, default_renderdist = 0.0f;

// The mode is fitted to 0 to 3 before it is used as an index, so a mode of 7 reads the ultra row
// and not past the end of the table.
const Preset& preset_of(std::int32_t mode) {
    return presets[static_cast<std::size_t>(std::clamp(mode, Performance_manager::preset_low, Performance_manager::preset_ultra))];
}

// A slider the scene does not have reads as the fallback, so set_settings stores the default for
// it.
float value_of(const Ref<ui::Slider>& slider, float fallback) {
    const ui::Slider* s = slider.get();
    return s ? s->value() : fallback;
}

// Out-of-range values from the store are fitted to the slider's range by the slider itself.
void move(const Ref<ui::Slider>& slider, float value) {
    if (ui::Slider* s = slider.get()) s->set_value(value);
}

}  // namespace

void Performance_manager::start() {
    Preferences& store = engine().preferences();
    if (!store.has_key(graphics_keys::quality_mode) && !store.has_key(graphics_keys::viewdist))
        engine().log().info("graphics settings: none stored; the defaults apply");
    // Loading may change the quality level, so it runs before the level is logged.
    load_graphic_settings();
    engine().log().info("quality level " + std::to_string(engine().output().quality_level()));
    // Without a mesh copy there is nothing to choose between, and the terrain keeps the drawing
    // flag the scene gave it.
    if (terrain_mesh) check_graphic_api();
    engine().output().sound_enabled = store.get_int(graphics_keys::sound, 1) != 0;
    // The store keeps only the switch and no source volumes, so a muted start has to turn the
    // sources down here. The sound button later brings them back from `volume`.
    if (!engine().output().sound_enabled) silence_sources();
    show_sound_state();
}

void Performance_manager::load_graphic_settings() {
    Preferences& store = engine().preferences();
    const float density = store.get_float(graphics_keys::density, default_density);
    const float grass = store.get_float(graphics_keys::grass, default_grass);
    const float viewdist = store.get_float(graphics_keys::viewdist, default_viewdist);
    const float renderdist = store.get_float(graphics_keys::renderdist, default_renderdist);
    // Only the first call takes the mode from the store. Later calls treat quliaty_mode as the
    // newer value and write it back.
    if (is_first_time) {
        quliaty_mode = std::clamp(store.get_int(graphics_keys::quality_mode, preset_low), preset_low, preset_ultra);
        is_first_time = false;
    } else {
        store.set_int(graphics_keys::quality_mode, quliaty_mode);  // the store writes its file at once
    }
    const float shadow = store.get_float(graphics_keys::shadow, 0.0f);

    move(Silder_viewdist, viewdist);
    move(Silder_renderdist, renderdist);
    move(Silder_destnity, density);
    move(Slider_grass, grass);
    // The quality level slider keeps its value under the `shadow` key, the same key set_settings
    // writes.
    move(Silder_res, shadow);
    const int interface = store.get_int(graphics_keys::interface_scale, 100);
    move(Slider_ui_scale, static_cast<float>(interface));
    // Uses the stored number and not the slider, so a scene without this slider still gets its
    // interface scale.
    apply_interface_scale(static_cast<float>(interface));

    // Once the player has applied settings, the world shows what the sliders show, hand-set
    // values included; before that, the stored preset.
    if (store.has_key(graphics_keys::viewdist))
        apply_sliders(preset_of(quliaty_mode).treedistance);
    else
        set_quality_mode(false);
}

void Performance_manager::check_graphic_api() {
    // A mesh copy of the terrain draws faster, but old devices cannot draw it: there, and when
    // the device does not say, the terrain draws its height map.
    const GraphicsInterface api = engine().output().graphics_interface;
    const bool height_map = api == GraphicsInterface::opengl_es2 || api == GraphicsInterface::unknown;
    // Mesh and height map are set as opposites, so the same ground is not drawn twice.
    if (SceneObject* mesh = terrain_mesh.get()) mesh->set_active(!height_map);
    if (Terrain* t = terrain.get()) t->draw_heightmap = height_map;
}

// Sends the current preset to one side only: to the sliders when onlyslider is true, to the world
// when it is false. For the medium preset the sliders get view distance 100, base map 33,
// billboard 33, grass 1 and quality level 0.
void Performance_manager::set_quality_mode(bool onlyslider) {
    const Preset& p = preset_of(quliaty_mode);
    set_terrain_parameters(p.basemap_dist, p.billboard_start, p.view_dist, 1.0f, p.drawtrees, p.treedistance, p.qualiyt_level, onlyslider,
                           p.grass);
}

void Performance_manager::set_terrain_parameters(float basemap_dist, float billboard_start, float view_dist, float /*resolution_scale*/,
                                                 bool drawtrees, float treedistance, int qualiyt_level, bool sliders, float grass) {
    // The tree switch and the tree distance have no slider, so a preset's values for them are not
    // passed on in this branch.
    if (sliders) {
        move(Silder_viewdist, view_dist);
        move(Silder_renderdist, basemap_dist);
        // This slider carries the billboard distance despite its name, and apply_sliders reads it
        // back as such.
        move(Silder_destnity, billboard_start);
        move(Slider_grass, grass);
        move(Silder_res, static_cast<float>(qualiyt_level));
        return;
    }
    Terrain* t = terrain.get();
    fm::Camera_Manager* cams = Camera_Manager.get();
    // Both are needed: when either is missing nothing changes, not even the quality level.
    if (!t || !cams) return;
    engine().log().info("setting2");
    t->basemap_distance = basemap_dist;
    t->tree_billboard_distance = billboard_start;
    t->draw_trees = drawtrees;
    t->tree_distance = treedistance;
    // Details reach at least 40 beyond the billboard distance. The low preset gives max(70, 33 +
    // 40) = 73, the ultra preset max(200, 100 + 40) = 200.
    t->detail_object_distance = std::max(view_dist, billboard_start + 40.0f);
    t->detail_object_density = grass;
    if (Camera* c = camera_of(cams->camera1)) c->far_clip = view_dist;
    if (Camera* c = camera_of(cams->camera2)) c->far_clip = view_dist;
    // The third camera sees 20 further than the other two, so 90 against 70 in the low preset.
    if (Camera* c = camera_of(cams->camera3)) c->far_clip = view_dist + 20.0f;
    // The renderer is only called when the level differs from the one it has.
    if (qualiyt_level != engine().output().quality_level()) engine().output().set_quality_level(qualiyt_level);
}

void Performance_manager::set_settings() {
    Preferences& store = engine().preferences();
    const float billboard = value_of(Silder_destnity, default_density);
    const float view = value_of(Silder_viewdist, default_viewdist);
    const float basemap = value_of(Silder_renderdist, default_renderdist);
    const float grass = value_of(Slider_grass, default_grass);
    store.set_float(graphics_keys::density, billboard);
    store.set_float(graphics_keys::viewdist, view);
    store.set_float(graphics_keys::renderdist, basemap);
    store.set_float(graphics_keys::grass, grass);
    // The quality slider's value, so that it shows after a restart the level the world has.
    store.set_float(graphics_keys::shadow, value_of(Silder_res, static_cast<float>(engine().output().quality_level())));
    store.set_int(graphics_keys::quality_mode, quliaty_mode);
    if (const ui::Slider* s = Slider_ui_scale.get()) {
        store.set_int(graphics_keys::interface_scale, static_cast<int>(s->value()));
        apply_interface_scale(s->value());
    }
    // No slider holds the tree distance, so the terrain's present one is passed back in. The
    // preset's own distance is used when load_graphic_settings applies the stored mode.
    if (const Terrain* t = terrain.get()) apply_sliders(t->tree_distance);
    // Read after the sliders are applied, since that step can change the level.
    store.set_int(graphics_keys::quality, engine().output().quality_level());
}

void Performance_manager::apply_sliders(float treedistance) {
    // Without a quality slider the renderer keeps its present level. With one, the fraction is cut
    // off, so 4.9 gives level 4.
    const int level = Silder_res ? static_cast<int>(value_of(Silder_res, 0.0f)) : engine().output().quality_level();
    set_terrain_parameters(value_of(Silder_renderdist, default_renderdist), value_of(Silder_destnity, default_density),
                           value_of(Silder_viewdist, default_viewdist), 1.0f, true, treedistance, level, false,
                           value_of(Slider_grass, default_grass));
}

// Remembers the preset and moves the sliders to it. The choice reaches the store when set_settings
// runs.
void Performance_manager::choose_preset(std::int32_t preset) {
    quliaty_mode = preset;
    set_quality_mode(true);
}

void Performance_manager::quality_low() { choose_preset(preset_low); }
void Performance_manager::quality_medium() { choose_preset(preset_medium); }
void Performance_manager::quality_high() { choose_preset(preset_high); }
void Performance_manager::quality_ultra() { choose_preset(preset_ultra); }

void Performance_manager::sound_effect() {
    if (SceneObject* parent = sound.get()) {
        std::size_t i = 0;
        for (const Transform* child : parent->transform().children()) {
            if (AudioSource* source = child->object().get<AudioSource>()) {
                // A source beyond the stored volumes has none to come back to.
                const float on = i < volume.size() ? volume[i] : 0.0f;
                // Each source switches by its own volume: one that is heard goes to 0, a silent
                // one goes back to its stored volume.
                source->set_volume(source->volume() == 0.0f ? on : 0.0f);
            }
            // Counts children without a source too, because `volume` goes by child position: the
            // first child returns to 0.022 and the second to 0.207.
            ++i;
        }
    }
    // The switch covers every sound of the game, not only the sources under `sound`.
    OutputSettings& output = engine().output();
    output.sound_enabled = !output.sound_enabled;
    // Stored on the click itself, so the sound choice does not wait for the apply button.
    engine().preferences().set_int(graphics_keys::sound, output.sound_enabled ? 1 : 0);
    show_sound_state();
}

void Performance_manager::silence_sources() {
    if (SceneObject* parent = sound.get())
        for (const Transform* child : parent->transform().children())
            if (AudioSource* source = child->object().get<AudioSource>()) source->set_volume(0.0f);
}

void Performance_manager::apply_interface_scale(float percent) {
    // Stored values pass through here as well, so a stored 300 is fitted to 200 and gives a factor
    // of 2.
    const float fitted = std::clamp(percent, static_cast<float>(min_interface_scale), static_cast<float>(max_interface_scale));
    ui::Canvas::interface_scale = fitted / 100.0f;
}

void Performance_manager::show_sound_state() {
    if (ui::Text* t = txt_sound.get()) t->text = engine().output().sound_enabled ? "Sound: on" : "Sound: off";
}

}  // namespace fm
