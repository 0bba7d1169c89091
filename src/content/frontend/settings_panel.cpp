#include "content/frontend/settings_panel.hpp"

#include <functional>
#include <string>

#include "camera/camera_manager.hpp"
#include "content/player/canvas_widgets.hpp"
#include "engine/audio_source.hpp"
#include "engine/engine.hpp"
#include "engine/game_speed.hpp"
#include "engine/layers.hpp"
#include "engine/output_settings.hpp"
#include "engine/terrain.hpp"
#include "engine/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/slider.hpp"
#include "frontend/performance_manager.hpp"
#include "frontend/ui_manager.hpp"

namespace fm::content {

namespace {

constexpr Vec2 panel_size{780.0f, 580.0f};
constexpr float row_top = -86.0f, row_step = 60.0f;
// The settings canvas lies over every other canvas of its scene.
constexpr int settings_sort_order = 10;

struct SliderRow {
    const char* name;
    const char* label;
    float min, max;
    bool whole;
    std::function<std::string(float)> shown;
};

std::string distance_text(float v) { return std::to_string(static_cast<int>(v)) + " m"; }
std::string percent_text(float v) { return std::to_string(static_cast<int>(v * 100.0f)) + " %"; }
std::string quality_text(float v) {
    const int level = static_cast<int>(v);
    return "Level " + std::to_string(level) + (level >= OutputSettings::shadow_quality ? ", shadows" : "");
}

// A labelled slider with its value beside it, in row `row` from the top of the panel.
ui::Slider& slider_row(SceneObject& panel, int row, const SliderRow& r) {
    const float y = row_top - row_step * static_cast<float>(row);
    const Place left{{0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, y}, {0.0f, 40.0f}};
    Place at = left;
    at.offset.x = 40.0f;
    at.size.x = 230.0f;
    text(panel, std::string(r.name) + " Label", r.label, at, 22.0f, popup_text, ui::TextAlign::left);
    at.offset.x = 280.0f;
    at.size.x = 300.0f;
    ui::Slider& s = widget<ui::Slider>(panel, r.name, at);
    s.set_range(r.min, r.max);
    s.set_whole_numbers(r.whole);
    at.offset.x = 600.0f;
    at.size.x = 160.0f;
    ui::Text& value = text(panel, std::string(r.name) + " Value", r.shown(s.value()), at, 22.0f, popup_text, ui::TextAlign::left);
    s.on_value_changed.add_listener([label = Ref<ui::Text>(&value), shown = r.shown](float v) {
        if (ui::Text* t = label.get()) t->text = shown(v);
    });
    return s;
}

std::string focus_pause_text(bool on) { return std::string("Pause in background: ") + (on ? "on" : "off"); }

// Whether the game stops while the window is in the background, in the corner beside the title.
// The store keeps it at once; it needs no Apply.
void add_focus_pause_switch(SceneObject& panel) {
    Preferences& store = panel.scene().engine().preferences();
    ui::Button& b = button(panel, "Focus Pause Button", focus_pause_text(pauses_without_focus(store)),
                           {{1.0f, 1.0f}, {1.0f, 1.0f}, {-16.0f, -14.0f}, {270.0f, 40.0f}}, 18.0f);
    b.on_click.add_listener([&store, label = Ref<ui::Text>(b.object().get_in_children<ui::Text>(true))] {
        const bool on = !pauses_without_focus(store);
        store.set_int(pause_without_focus_key, on ? 1 : 0);
        if (ui::Text* t = label.get()) t->text = focus_pause_text(on);
    });
}

}  // namespace

SettingsPanel build_settings_panel(SceneObject& parent, const SettingsRefs& refs) {
    Scene& scene = parent.scene();
    ui::Panel& p = widget<ui::Panel>(parent, "Settings Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, panel_size});
    p.background = popup_colour;
    SceneObject& panel = p.object();
    text(panel, "Settings Title", "Settings", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -16.0f}, {panel_size.x - 40.0f, 40.0f}}, 28.0f,
         popup_text);

    add_focus_pause_switch(panel);

    Performance_manager& m = scene.create("Performance Manager").add<Performance_manager>();
    m.terrain = refs.terrain;
    m.Camera_Manager = refs.cameras;
    m.sound = refs.sound;
    if (SceneObject* sound = refs.sound.get()) {
        std::size_t i = 0;
        for (const Transform* child : sound->transform().children()) {
            const AudioSource* source = child->object().get<AudioSource>();
            if (source && i < m.volume.size()) m.volume[i] = source->volume();
            ++i;
        }
    }

    // Ranges wide enough for every preset; the default grass value of the store (70) reads as
    // full density.
    m.Silder_viewdist = &slider_row(panel, 0, {"View Distance Slider", "View distance", 40.0f, 300.0f, true, distance_text});
    m.Silder_renderdist = &slider_row(panel, 1, {"Terrain Detail Slider", "Terrain detail", 0.0f, 100.0f, true, distance_text});
    m.Silder_destnity = &slider_row(panel, 2, {"Tree Detail Slider", "Detailed trees", 0.0f, 150.0f, true, distance_text});
    m.Slider_grass = &slider_row(panel, 3, {"Grass Density Slider", "Grass density", 0.0f, 1.0f, false, percent_text});
    m.Silder_res = &slider_row(panel, 4, {"Quality Slider", "Quality", 0.0f, static_cast<float>(OutputSettings::highest_quality), true,
                                          quality_text});

    const Ref<Performance_manager> manager = &m;
    const float presets_y = row_top - row_step * 5.0f - 20.0f;
    text(panel, "Presets Label", "Presets", {{0.0f, 1.0f}, {0.0f, 0.5f}, {40.0f, presets_y}, {150.0f, 40.0f}}, 22.0f, popup_text,
         ui::TextAlign::left);
    const std::pair<const char*, void (Performance_manager::*)()> presets[] = {{"Low", &Performance_manager::quality_low},
                                                                              {"Medium", &Performance_manager::quality_medium},
                                                                              {"High", &Performance_manager::quality_high},
                                                                              {"Ultra", &Performance_manager::quality_ultra}};
    float x = 190.0f;
    for (const auto& [label, choose] : presets) {
        button(panel, std::string("Quality ") + label, label, {{0.0f, 1.0f}, {0.0f, 0.5f}, {x, presets_y}, {130.0f, 52.0f}})
            .on_click.add_listener([manager, choose = choose] {
                if (Performance_manager* pm = manager.get()) (pm->*choose)();
            });
        x += 142.0f;
    }

    ui::Button& sound = popup_button(panel, "Sound Button", "Sound: on", -250.0f);
    m.txt_sound = sound.object().get_in_children<ui::Text>(true);
    sound.on_click.add_listener([manager] {
        if (Performance_manager* pm = manager.get()) pm->sound_effect();
    });
    popup_button(panel, "Settings Apply Button", "Apply").on_click.add_listener([manager] {
        if (Performance_manager* pm = manager.get()) pm->set_settings();
    });
    ui::Button& back = popup_button(panel, "Settings Back Button", "Back", 250.0f);
    return {&panel, &m, &back};
}

SceneObject& build_settings_canvas(Scene& scene, const SettingsRefs& refs) {
    SceneObject& canvas = scene.create("Settings Canvas");
    canvas.set_layer(layers::ui);
    canvas.add<ui::Canvas>().sort_order = settings_sort_order;
    const SettingsPanel settings = build_settings_panel(canvas, refs);
    // Back is the screens' own switch, as the settings button that opened the screen.
    settings.back->on_click.add_listener([&scene] {
        if (UI_Manager* screens = scene.find_component<UI_Manager>()) screens->show_settings_ui();
    });
    canvas.set_active(false);
    return canvas;
}

SettingsPanel build_menu_settings(SceneObject& menu_canvas) {
    SettingsPanel settings = build_settings_panel(menu_canvas, {});
    settings.panel->set_active(false);
    return settings;
}

}  // namespace fm::content
