#pragma once
// Showing and hiding the panels, canvases and dialogs the menus switch: a reference that is empty
// (a piece the scene does not have) is left alone and reads as hidden.

#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

inline void set_shown(const Ref<SceneObject>& o, bool shown) {
    if (SceneObject* p = o.get()) p->set_active(shown);
}

inline bool is_shown(const Ref<SceneObject>& o) {
    const SceneObject* p = o.get();
    return p && p->active_self();
}

inline void toggle_shown(const Ref<SceneObject>& o) { set_shown(o, !is_shown(o)); }

}  // namespace fm
