/*
 * Places the shown elements by a running count, so a skipped child uses up no cell.
 */
#include "engine/ui/grid_layout.hpp"

#include <algorithm>

#include "engine/scene_object.hpp"
#include "engine/ui/ui_element.hpp"

namespace fm::ui {

void GridLayout::arrange() {
    const int per_row = std::max(columns, 1);
    int k = 0;
    for (Transform* child : transform().children()) {
        SceneObject& o = child->object();
        UiElement* e = o.get<UiElement>();
        if (!e || !o.active_self()) continue;
        e->anchor = e->pivot = {0.0f, 1.0f};
        // With the defaults, k = 5 is column 1 of row 1: offset (212, -76), negative because y
        // rises.
        e->offset = {static_cast<float>(k % per_row) * (cell.x + spacing.x), -static_cast<float>(k / per_row) * (cell.y + spacing.y)};
        ++k;
    }
}

}  // namespace fm::ui
