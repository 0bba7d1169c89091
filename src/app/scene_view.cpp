#include "app/scene_view.hpp"

#include <algorithm>
#include <span>
#include <thread>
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

namespace {

// What one stretch of the scene's object list holds.
struct Found {
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<ui::Canvas*> canvases;
    std::vector<AudioSource*> sounds;
    std::vector<Drawable> drawables;
    std::vector<Insect_Brain*> insects;
    Terrain* terrain = nullptr;
};

void scan(std::span<const std::unique_ptr<SceneObject>> objects, Found& f) {
    for (const auto& owned : objects) {
        SceneObject* o = owned.get();
        if (!o->active_in_hierarchy() || o->is_destroying() || o->components().empty()) continue;
        const Transform* parent = o->transform().parent();
        MeshRenderer* renderer = nullptr;
        MeshFilter* filter = nullptr;
        for (const auto& c : o->components()) {
            if (c->is_destroying()) continue;
            Component* p = c.get();
            const std::type_info& t = typeid(*p);
            if (t == typeid(MeshRenderer)) renderer = static_cast<MeshRenderer*>(p);
            else if (t == typeid(MeshFilter)) filter = static_cast<MeshFilter*>(p);
            else if (t == typeid(Camera)) { if (p->enabled()) f.cameras.push_back(static_cast<Camera*>(p)); }
            else if (t == typeid(Light)) { if (p->enabled()) f.lights.push_back(static_cast<Light*>(p)); }
            else if (t == typeid(Insect_Brain)) { if (p->enabled()) f.insects.push_back(static_cast<Insect_Brain*>(p)); }
            else if (t == typeid(AudioSource)) f.sounds.push_back(static_cast<AudioSource*>(p));
            else if (t == typeid(Terrain)) { if (!f.terrain) f.terrain = static_cast<Terrain*>(p); }
            else if (t == typeid(ui::Canvas)) {
                if (p->enabled() && !(parent && parent->object().get_in_parent<ui::Canvas>())) f.canvases.push_back(static_cast<ui::Canvas*>(p));
            }
        }
        if (renderer && filter && renderer->enabled() && renderer->visible && filter->mesh) f.drawables.push_back({o, renderer, filter});
    }
}

template <typename T>
void append(std::vector<T>& into, const std::vector<T>& more) {
    into.insert(into.end(), more.begin(), more.end());
}

// Below this many objects one thread does the pass; above it, each thread takes a stretch of
// about this many (the pass only reads the scene).
constexpr std::size_t objects_per_thread = 30000;
constexpr std::size_t most_threads = 6;

}  // namespace

void SceneView::refresh(const Scene& scene) {
    const auto& all = scene.objects();
    const std::size_t threads = std::clamp<std::size_t>(all.size() / objects_per_thread, 1, most_threads);
    std::vector<Found> found(threads);
    const std::size_t stretch = (all.size() + threads - 1) / threads;
    auto part = [&](std::size_t i) {
        const std::size_t begin = std::min(all.size(), i * stretch), end = std::min(all.size(), begin + stretch);
        scan(std::span(all).subspan(begin, end - begin), found[i]);
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(part, i);
        part(0);
    }
    // In the scene's order, stretch after stretch: the first light and terrain stay the first.
    cameras = std::move(found[0].cameras);
    lights = std::move(found[0].lights);
    canvases = std::move(found[0].canvases);
    sounds = std::move(found[0].sounds);
    drawables = std::move(found[0].drawables);
    insects = std::move(found[0].insects);
    terrain = found[0].terrain;
    for (std::size_t i = 1; i < threads; ++i) {
        append(cameras, found[i].cameras);
        append(lights, found[i].lights);
        append(canvases, found[i].canvases);
        append(sounds, found[i].sounds);
        append(drawables, found[i].drawables);
        append(insects, found[i].insects);
        if (!terrain) terrain = found[i].terrain;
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
