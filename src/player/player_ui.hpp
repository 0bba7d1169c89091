#pragma once
// Showing and hiding the player's widgets: a widget is shown while its object is active. Empty
// references (a scene without that widget) are skipped.

#include "engine/scene_object.hpp"
#include "engine/ui/ui_element.hpp"

namespace fm {

inline void show(SceneObject* o, bool shown) {
    if (o && o->active_self() != shown) o->set_active(shown);
}
inline void show(ui::UiElement* e, bool shown) {
    if (e) show(&e->object(), shown);
}
inline bool shown(const SceneObject* o) { return o && o->active_in_hierarchy(); }
inline bool shown(const ui::UiElement* e) { return e && shown(&e->object()); }

}  // namespace fm
