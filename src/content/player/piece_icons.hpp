#pragma once
// The pictures that stand for the pieces ants and the player carry (drawn by the window; a
// swatch of the colour stands in for a name it cannot draw), given to every grabbable template
// of the scene that has none.

namespace fm {
class SceneObject;
}

namespace fm::content {

// The icons live, hidden, under `canvas`.
void give_piece_icons(SceneObject& canvas);

}  // namespace fm::content
