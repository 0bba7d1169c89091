#pragma once
// The settings screen: the graphics sliders with their values, the interface scale, the four
// presets, the controls screen's button, the sound switch, apply and back, on the panel
// "Settings Panel"; the controls screen is the panel "Controls Panel" over it. The main menu puts the panel among its
// own; a game scene shows it on the canvas "Settings Canvas" in place of the player's canvas.

#include "engine/ref.hpp"

namespace fm {
class Camera_Manager;
class Performance_manager;
class Scene;
class SceneObject;
class Terrain;
namespace ui {
class Button;
}
}  // namespace fm

namespace fm::content {

// What the settings act on; any of it may be missing (the menu has no world).
struct SettingsRefs {
    Ref<Terrain> terrain;
    Ref<Camera_Manager> cameras;
    Ref<SceneObject> sound;  // its child sources come back to the volumes they have now
};

struct SettingsPanel {
    SceneObject* panel = nullptr;
    Performance_manager* manager = nullptr;
    ui::Button* back = nullptr;  // does nothing until its screen says where back leads
};

// The panel goes under `parent`; its Performance_manager goes on an object of its own, which
// stays active while the panel is hidden, so that the stored settings reach the world at
// scene start whatever screen is shown.
SettingsPanel build_settings_panel(SceneObject& parent, const SettingsRefs& refs);

// The controls screen under `parent`, hidden; its back hides it again.
SceneObject& build_controls_panel(SceneObject& parent);

// The game scene's settings canvas, switched off at start; back returns to the player's canvas
// through the screens' manager.
SceneObject& build_settings_canvas(Scene& scene, const SettingsRefs& refs);

// The main menu's settings panel among the menu's panels on `menu_canvas`; the menu says where
// back leads.
SettingsPanel build_menu_settings(SceneObject& menu_canvas);

}  // namespace fm::content
