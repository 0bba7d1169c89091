#pragma once
// Small drawn pictures for the pieces the object panel and the focus preview show: the game has
// no image files, so each picture name is drawn from a few shapes in its own colours.

#include <string_view>

struct ImDrawList;
struct ImVec2;

namespace fm::app {

// Draws the picture named `picture` into the box from `min` to `max` (top-left based); false
// when the name is not a picture the game draws, so the caller can fall back to a swatch.
bool draw_icon(ImDrawList& list, std::string_view picture, const ImVec2& min, const ImVec2& max);

}  // namespace fm::app
