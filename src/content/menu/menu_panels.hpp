#pragma once
// The menu canvas: the game's title, the start panel, the list of saved colonies, the new-game
// form, the about panel, the info box and the questions before a save is lost, the rating dialog
// and the loading panel; and the species picker's canvas. Every widget is named, so that
// scripts press buttons as players do (`press "Play Button"`).

#include <string>

#include "engine/scene.hpp"

namespace fm {
class Ant_Selector;
class Scene_Manager;
class UI_Controller;
}  // namespace fm

namespace fm::content {

// The deployment's addresses: the game's page and its page in an app store.
inline constexpr const char* about_url = "https://formicary.example.org";
inline constexpr const char* store_url = "https://formicary.example.org/rate";

// Builds the menu canvas's widgets under `canvas` and hands them to the controller.
void build_menu_panels(SceneObject& canvas, UI_Controller& ui, Scene_Manager& manager);
// The species picker's canvas: the species' name, previous and next, back and start.
void build_species_canvas(SceneObject& canvas, Ant_Selector& selector, Scene_Manager& manager);

}  // namespace fm::content
