#pragma once
// The pictures that stand for the pieces ants and the player carry (a swatch of the piece's
// colour in the object panel), given to every grabbable template of the scene that has none.

namespace fm {
class SceneObject;
}

namespace fm::content {

// The icons live, hidden, under `canvas`.
void give_piece_icons(SceneObject& canvas);

}  // namespace fm::content
