/*
 * Builds the settings and controls screens out of widgets and connects them to their two managers.
 * Each manager sits on a scene object of its own and is handed the sliders, texts or panel it
 * works with; the buttons' listeners hold a Ref to it and do nothing once it is gone. Moving a
 * slider rewrites the text beside it, while the Apply button calls the manager's set_settings. The
 * settings builder serves both the game scene's canvas and the main menu, and leaves its back
 * button unconnected for the caller.
 */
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
#include "frontend/control_bindings.hpp"
#include "frontend/controls_manager.hpp"
#include "frontend/performance_manager.hpp"
#include "frontend/ui_manager.hpp"

namespace fm::content {

namespace {

constexpr Vec2 panel_size{780.0f, 660.0f};
// Measured from the panel's top edge, with negative values going down.
constexpr float row_top = -86.0f, row_step = 56.0f;
constexpr Vec2 controls_size{1000.0f, 680.0f};
// The settings canvas lies over every other canvas of its scene.
constexpr int settings_sort_order = 10;

// What tells one slider row from another. The function in `shown` turns a value into the text
// beside the slider, both at the start and after each change.
struct SliderRow {
    const char* name;
    const char* label;
    float min, max;
    bool whole;
    std::function<std::string(float)> shown;
};

std::string distance_text(float v) { return std::to_string(static_cast<int>(v)) + " m"; }
// For a slider that runs on fractions; the cast cuts off the rest, so 0.456 reads as 45 %.
std::string percent_text(float v) { return std::to_string(static_cast<int>(v * 100.0f)) + " %"; }
// For a slider whose value is a percentage already: 100 reads as 100 %.
std::string whole_percent_text(float v) { return std::to_string(static_cast<int>(v)) + " %"; }
std::string quality_text(float v) {
    const int level = static_cast<int>(v);
    return "Level " + std::to_string(level) + (level >= OutputSettings::shadow_quality ? ", shadows" : "");
}

// A labelled slider with its value beside it, in row `row` from the top of the panel.
ui::Slider& slider_row(SceneObject& panel, int row, const SliderRow& r) {
    // The middle line of the row: row 2 lies at -86 - 2 * 56 = -198.
    const float y = row_top - row_step * static_cast<float>(row);
    const Place left{{0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, y}, {0.0f, 40.0f}};
    Place at = left;
    at.offset.x = 40.0f;
    at.size.x = 230.0f;
    text(panel, std::string(r.name) + " Label", r.label, at, 22.0f, popup_text, ui::TextAlign::left);
    at.offset.x = 280.0f;
    at.size.x = 300.0f;
    ui::Slider& s = widget<ui::Slider>(panel, r.name, at);
    // Range and rounding are set before the value's text is made below, since that text is taken
    // from the slider's value at that moment.
    s.set_range(r.min, r.max);
    s.set_whole_numbers(r.whole);
    at.offset.x = 600.0f;
    at.size.x = 160.0f;
    ui::Text& value = text(panel, std::string(r.name) + " Value", r.shown(s.value()), at, 22.0f, popup_text, ui::TextAlign::left);
    // The listener keeps its own copy of the text function, because `r` is a temporary of the
    // caller and is gone by the time the slider moves.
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
    // The store is captured by reference, so it must outlive the button. Each click reads the
    // setting afresh instead of keeping a state of its own, then writes the opposite and changes
    // the label to match.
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
    // Volumes are kept by the child's place in the list, and children without a source still use
    // up a place. With a source at 0.5, a plain object and a source at 0.3, slots 0 and 2 are
    // filled and slot 1 keeps its default. Children beyond the array are passed over, and without
    // a sound object nothing is read.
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
    // The one slider that runs on fractions: with whole numbers it would offer only 0 and 1.
    m.Slider_grass = &slider_row(panel, 3, {"Grass Density Slider", "Grass density", 0.0f, 1.0f, false, percent_text});
    m.Silder_res = &slider_row(panel, 4, {"Quality Slider", "Quality", 0.0f, static_cast<float>(OutputSettings::highest_quality), true,
                                          quality_text});
    // The limits are the manager's own constants, so the slider and the manager cannot drift
    // apart.
    m.Slider_ui_scale = &slider_row(panel, 5, {"Interface Scale Slider", "Interface scale",
                                               static_cast<float>(Performance_manager::min_interface_scale),
                                               static_cast<float>(Performance_manager::max_interface_scale), true, whole_percent_text});

    const Ref<Performance_manager> manager = &m;
    // The place of a seventh row, 10 units further down because these buttons are taller than a
    // slider row: -86 - 336 - 10 = -432.
    const float presets_y = row_top - row_step * 6.0f - 10.0f;
    text(panel, "Presets Label", "Presets", {{0.0f, 1.0f}, {0.0f, 0.5f}, {40.0f, presets_y}, {150.0f, 40.0f}}, 22.0f, popup_text,
         ui::TextAlign::left);
    const std::pair<const char*, void (Performance_manager::*)()> presets[] = {{"Low", &Performance_manager::quality_low},
                                                                              {"Medium", &Performance_manager::quality_medium},
                                                                              {"High", &Performance_manager::quality_high},
                                                                              {"Ultra", &Performance_manager::quality_ultra}};
    // Buttons 130 wide with gaps of 12 start at 190, 332, 474 and 616; the last ends at 746,
    // inside the panel's 780. A fifth would not fit.
    float x = 190.0f;
    for (const auto& [label, choose] : presets) {
        button(panel, std::string("Quality ") + label, label, {{0.0f, 1.0f}, {0.0f, 0.5f}, {x, presets_y}, {130.0f, 52.0f}})
            .on_click.add_listener([manager, choose = choose] {
                if (Performance_manager* pm = manager.get()) (pm->*choose)();
            });
        x += 142.0f;
    }

    // Four buttons along the bottom.
    const auto bottom_button = [&panel](const char* name, const char* label, float x) -> ui::Button& {
        // Here x counts from the middle of the panel. The four centres lie 190 apart and the
        // buttons are 180 wide, so together they reach from -375 to 375 in a panel that ends at
        // 390 on either side.
        return button(panel, name, label, {{0.5f, 0.0f}, {0.5f, 0.0f}, {x, 20.0f}, {180.0f, 64.0f}});
    };
    ui::Button& sound = bottom_button("Sound Button", "Sound: on", -285.0f);
    // The manager gets the button's label, as the sound switch is its business and not the
    // button's.
    m.txt_sound = sound.object().get_in_children<ui::Text>(true);
    sound.on_click.add_listener([manager] {
        if (Performance_manager* pm = manager.get()) pm->sound_effect();
    });
    // Built before its button, whose listener needs the finished panel to switch on.
    SceneObject& controls = build_controls_panel(parent);
    bottom_button("Controls Button", "Controls", -95.0f).on_click.add_listener([shown = Ref<SceneObject>(&controls)] {
        if (SceneObject* c = shown.get()) c->set_active(true);
    });
    bottom_button("Settings Apply Button", "Apply", 95.0f).on_click.add_listener([manager] {
        if (Performance_manager* pm = manager.get()) pm->set_settings();
    });
    ui::Button& back = bottom_button("Settings Back Button", "Back", 285.0f);
    return {&panel, &m, &back};
}

SceneObject& build_controls_panel(SceneObject& parent) {
    Scene& scene = parent.scene();
    ui::Panel& p = widget<ui::Panel>(parent, "Controls Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, controls_size});
    // Opaque: it lies over the settings, whose controls must not show through.
    p.background = Color{popup_colour.r, popup_colour.g, popup_colour.b, 1.0f};
    SceneObject& panel = p.object();
    text(panel, "Controls Title", "Controls", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -16.0f}, {controls_size.x - 40.0f, 40.0f}}, 28.0f,
         popup_text);

    // Kept off the panel, so that hiding the panel does not switch the manager off with it.
    Controls_manager& m = scene.create("Controls Manager").add<Controls_manager>();
    const Ref<Controls_manager> manager = &m;
    const auto& actions = control_actions();
    // Rounded up, so that an odd action goes to the first column: 19 actions give 10 and 9. The
    // column index below therefore never passes 1. With no actions this is 0, but then the loop
    // that divides by it does not run.
    const std::size_t per_column = (actions.size() + 1) / 2;
    // Two columns of ten rows: the panel stays inside a 1280x720 window at 100 %.
    constexpr float header_y = -74.0f, first_y = -112.0f, step = 42.0f, row_h = 36.0f, column_x[] = {30.0f, 515.0f};
    for (float x : column_x) {
        // Object names get the column's number. Comparing floats for equality is sound here, since
        // x is a copy of an array element.
        const auto header = [&](const char* name, const char* s, float dx, float w) {
            text(panel, std::string(name) + (x == column_x[0] ? " 1" : " 2"), s, {{0.0f, 1.0f}, {0.0f, 0.5f}, {x + dx, header_y}, {w, 30.0f}},
                 18.0f, popup_text, ui::TextAlign::left);
        };
        // The offsets 0, 175 and 320 are repeated in the rows below and must change together with
        // them.
        header("Controls Action Header", "Action", 0.0f, 170.0f);
        header("Controls Key Header", "Key", 175.0f, 140.0f);
        header("Controls Pad Header", "Controller", 320.0f, 140.0f);
    }
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const ControlAction& a = actions[i];
        // With ten rows to a column, action 13 lands in the second column at row 3, y = -112 - 3 *
        // 42 = -238.
        const float x = column_x[i / per_column];
        const float y = first_y - step * static_cast<float>(i % per_column);
        const std::string id(a.id);
        text(panel, "Controls " + id + " Label", std::string(a.label), {{0.0f, 1.0f}, {0.0f, 0.5f}, {x, y}, {170.0f, row_h}}, 20.0f,
             popup_text, ui::TextAlign::left);
        ui::Button& key = button(panel, "Controls " + id + " Key", "", {{0.0f, 1.0f}, {0.0f, 0.5f}, {x + 175.0f, y}, {140.0f, row_h}}, 18.0f);
        // The index i stands for the action everywhere: in the listeners, in key_texts and in
        // pad_texts. The texts must therefore be added in the order of the actions, one per row.
        key.on_click.add_listener([manager, i] {
            if (Controls_manager* c = manager.get()) c->listen_key(i);
        });
        m.key_texts.emplace_back(key.object().get_in_children<ui::Text>(true));
        ui::Button& pad = button(panel, "Controls " + id + " Pad", "", {{0.0f, 1.0f}, {0.0f, 0.5f}, {x + 320.0f, y}, {140.0f, row_h}}, 18.0f);
        // A stick's row names the stick; there is nothing to choose.
        pad.interactable = a.stick.empty();
        pad.on_click.add_listener([manager, i] {
            if (Controls_manager* c = manager.get()) c->listen_pad(i);
        });
        // Added for a stick's row too, though its button cannot be pressed; leaving it out would
        // shift the texts of the rows after it.
        m.pad_texts.emplace_back(pad.object().get_in_children<ui::Text>(true));
    }
    // Follows the longer column: with 20 actions it lies at -112 - 420 - 4 = -536.
    const float status_y = first_y - step * static_cast<float>(per_column) - 4.0f;
    m.status = &text(panel, "Controls Status", "Choose a key or button to change it", {{0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, status_y},
                                                                                      {controls_size.x - 60.0f, 34.0f}},
                     20.0f, popup_text);
    popup_button(panel, "Controls Defaults Button", "Defaults", -125.0f).on_click.add_listener([manager] {
        if (Controls_manager* c = manager.get()) c->restore_defaults();
    });
    ui::Button& back = popup_button(panel, "Controls Back Button", "Back", 125.0f);
    m.panel = &panel;
    // Closing goes through the manager, which was given the panel just above, and not straight to
    // the panel.
    back.on_click.add_listener([manager] {
        if (Controls_manager* c = manager.get()) c->close();
    });
    panel.set_active(false);
    return panel;
}

SceneObject& build_settings_canvas(Scene& scene, const SettingsRefs& refs) {
    SceneObject& canvas = scene.create("Settings Canvas");
    canvas.set_layer(layers::ui);
    canvas.add<ui::Canvas>().sort_order = settings_sort_order;
    const SettingsPanel settings = build_settings_panel(canvas, refs);
    // Back is the screens' own switch, as the settings button that opened the screen.
    settings.back->on_click.add_listener([&scene] {
        // Looked up at the click and not while building, because the game's screens are built in a
        // later step than this canvas. Without a screens' manager the click does nothing.
        if (UI_Manager* screens = scene.find_component<UI_Manager>()) screens->show_settings_ui();
    });
    canvas.set_active(false);
    return canvas;
}

SettingsPanel build_menu_settings(SceneObject& menu_canvas) {
    // Empty refs: the manager gets no terrain, cameras or sound, and no volumes are read.
    SettingsPanel settings = build_settings_panel(menu_canvas, {});
    settings.panel->set_active(false);
    return settings;
}

}  // namespace fm::content
