#pragma once
// A small scene for the window's own checks while the game scenes are being built: rolling
// terrain, a ring of ants of every form walking round, crates, a light, an ambient sound and a
// UI canvas with buttons, a bar, a slider, a drop-down, a text field, a world label and the touch
// controls. Scene 2 of its list, so the window opens it as it would the first game scene.

namespace fm {
class SceneList;
}

namespace fm::test {

// Objects the checks look for.
inline constexpr const char* dev_button = "DevButton";          // turns green when pressed
inline constexpr const char* dev_other_button = "OtherButton";  // turns blue when pressed
inline constexpr const char* world_click_marker = "WorldClicks";  // turns red on a click that reached the world
inline constexpr const char* underground_button = "Underground";  // the underground sky, terrain hidden

void register_dev_scenes(SceneList& scenes);

}  // namespace fm::test
