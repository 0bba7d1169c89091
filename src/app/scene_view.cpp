#include "app/scene_view.hpp"

#include <algorithm>
#include <typeinfo>

#include "agents/insect_brain.hpp"
#include "engine/audio_source.hpp"
#include "engine/camera.hpp"
#include "engine/light.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "engine/ui/canvas.hpp"

namespace fm::app {

void SceneView::refresh(const Scene& scene) {
    cameras.clear();
    lights.clear();
    canvases.clear();
    sounds.clear();
    drawables.clear();
    insects.clear();
    terrain = nullptr;
    for (const auto& owned : scene.objects()) {
        SceneObject* o = owned.get();
        if (!o->active_in_hierarchy() || o->is_destroying()) continue;
        const Transform* parent = o->transform().parent();
        MeshRenderer* renderer = nullptr;
        MeshFilter* filter = nullptr;
        for (const auto& c : o->components()) {
            if (c->is_destroying()) continue;
            Component* p = c.get();
            const std::type_info& t = typeid(*p);
            if (t == typeid(MeshRenderer)) renderer = static_cast<MeshRenderer*>(p);
            else if (t == typeid(MeshFilter)) filter = static_cast<MeshFilter*>(p);
            else if (t == typeid(Camera)) { if (p->enabled()) cameras.push_back(static_cast<Camera*>(p)); }
            else if (t == typeid(Light)) { if (p->enabled()) lights.push_back(static_cast<Light*>(p)); }
            else if (t == typeid(Insect_Brain)) { if (p->enabled()) insects.push_back(static_cast<Insect_Brain*>(p)); }
            else if (t == typeid(AudioSource)) sounds.push_back(static_cast<AudioSource*>(p));
            else if (t == typeid(Terrain)) { if (!terrain) terrain = static_cast<Terrain*>(p); }
            else if (t == typeid(ui::Canvas)) {
                if (p->enabled() && !(parent && parent->object().get_in_parent<ui::Canvas>())) canvases.push_back(static_cast<ui::Canvas*>(p));
            }
        }
        if (renderer && filter && renderer->enabled() && renderer->visible && filter->mesh) drawables.push_back({o, renderer, filter});
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::stable_sort(canvases.begin(), canvases.end(), [](const ui::Canvas* a, const ui::Canvas* b) { return a->sort_order < b->sort_order; });
}

Camera* SceneView::main_camera() const {
    Camera* best = nullptr;
    // Sorted by depth, stable: the first of the greatest depth is where that run begins.
    for (Camera* c : cameras)
        if (!best || c->depth > best->depth) best = c;
    return best;
}

}  // namespace fm::app
