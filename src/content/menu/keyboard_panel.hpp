#pragma once
// The menu's on-screen keyboard: five rows of keys in the lower right, clear of the form on the
// left, over every other panel. Hidden until a finger taps a text field.

namespace fm {
class SceneObject;
}

namespace fm::content {

void build_keyboard_panel(SceneObject& canvas);

}  // namespace fm::content
