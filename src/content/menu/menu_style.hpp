#pragma once
// The look the menus share: one font at a few sizes (reference pixels, which the canvas scales
// with the window), one spacing step, the panel and button colours of the player's canvas.

#include "content/player/canvas_widgets.hpp"

namespace fm::content::menu_style {

constexpr float title_font = 72.0f;
constexpr float heading_font = 34.0f;
constexpr float body_font = 22.0f;
constexpr float menu_button_font = 26.0f;
constexpr float gap = 16.0f;           // between rows and between buttons
constexpr Vec2 button_size{360.0f, 60.0f};
constexpr Vec2 small_button{200.0f, 56.0f};
constexpr Color panel_colour{0.13f, 0.09f, 0.06f, 1.0f};
// Texts that stand on the sky, and the shade that dims the menu behind a dialog.
constexpr Color sky_title_colour{0.20f, 0.12f, 0.05f, 1.0f};
constexpr Color scrim_colour{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color title_colour{0.96f, 0.86f, 0.62f, 1.0f};
constexpr Color text_colour = popup_text;
constexpr Color quiet_text{0.80f, 0.74f, 0.64f, 1.0f};

}  // namespace fm::content::menu_style
