#include "app/scene_view.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <thread>
#include <typeinfo>

#include "agents/insect_brain.hpp"
#include "app/render/frustum.hpp"
#include "engine/audio_source.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/light.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/view_bound.hpp"

namespace fm::app {

namespace {

// What hangs under a ViewBound, left for after the pass: by then the cameras are known (the
// bound's own object is listed in the pass).
struct Bounded {
    SceneObject* object;
    const ViewBound* bound;
    Vec3 centre;
    float radius;
    float scale;  // the object's largest
};

// What one stretch of the scene's object list holds.
struct Found {
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<ui::Canvas*> canvases;
    std::vector<AudioSource*> sounds;
    std::vector<Drawable> drawables;
    std::vector<Insect_Brain*> insects;
    std::vector<Bounded> bounded;
    Terrain* terrain = nullptr;
};

// The component types the pass lists.
enum class Kind : unsigned char { other, renderer, filter, camera, light, insect, sound, terrain, bound, canvas };

Kind classify(const std::type_info& t) {
    if (t == typeid(MeshRenderer)) return Kind::renderer;
    if (t == typeid(MeshFilter)) return Kind::filter;
    if (t == typeid(Camera)) return Kind::camera;
    if (t == typeid(Light)) return Kind::light;
    if (t == typeid(Insect_Brain)) return Kind::insect;
    if (t == typeid(AudioSource)) return Kind::sound;
    if (t == typeid(Terrain)) return Kind::terrain;
    if (t == typeid(ViewBound)) return Kind::bound;
    if (t == typeid(ui::Canvas)) return Kind::canvas;
    return Kind::other;
}

// A type's kind, remembered by the address of its type_info: each compare of two different types'
// type_info may compare their names, and an ant's dozen components made thousands of them a frame.
// The same type may have more than one type_info, each of which is simply classified in turn.
Kind kind_of(const std::type_info& t) {
    struct Known {
        const std::type_info* type = nullptr;
        Kind kind = Kind::other;
    };
    constexpr std::size_t slots = 256;  // far more than the game's component types
    thread_local std::array<Known, slots> known{};
    std::size_t i = (reinterpret_cast<std::uintptr_t>(&t) >> 4) % slots;
    for (std::size_t probes = 0; probes < slots; ++probes, i = (i + 1) % slots) {
        if (known[i].type == &t) return known[i].kind;
        if (!known[i].type) {
            known[i] = {&t, classify(t)};
            return known[i].kind;
        }
    }
    return classify(t);
}

// Lists what the object holds; returns its bound, if it has one.
const ViewBound* take(SceneObject* o, Found& f) {
    const ViewBound* bound = nullptr;
    const Transform* parent = o->transform().parent();
    MeshRenderer* renderer = nullptr;
    MeshFilter* filter = nullptr;
    // Each component lies elsewhere in memory: all of them are asked for at once.
    for (const auto& c : o->components()) __builtin_prefetch(c.get());
    for (const auto& c : o->components()) {
        if (c->is_destroying()) continue;
        Component* p = c.get();
        switch (kind_of(typeid(*p))) {
            case Kind::renderer: renderer = static_cast<MeshRenderer*>(p); break;
            case Kind::filter: filter = static_cast<MeshFilter*>(p); break;
            case Kind::camera: if (p->enabled()) f.cameras.push_back(static_cast<Camera*>(p)); break;
            case Kind::light: if (p->enabled()) f.lights.push_back(static_cast<Light*>(p)); break;
            case Kind::insect: if (p->enabled()) f.insects.push_back(static_cast<Insect_Brain*>(p)); break;
            case Kind::sound: f.sounds.push_back(static_cast<AudioSource*>(p)); break;
            case Kind::terrain: if (!f.terrain) f.terrain = static_cast<Terrain*>(p); break;
            case Kind::bound: if (p->enabled()) bound = static_cast<const ViewBound*>(p); break;
            case Kind::canvas:
                if (p->enabled() && !(parent && parent->object().get_in_parent<ui::Canvas>())) f.canvases.push_back(static_cast<ui::Canvas*>(p));
                break;
            case Kind::other: break;
        }
    }
    if (renderer && filter && renderer->enabled() && renderer->visible && filter->mesh) f.drawables.push_back({o, renderer, filter});
    return bound;
}

// An object and what hangs under it, depth first. An inactive or dying object's tree is all
// inactive or dying. With `defer`, what hangs under a ViewBound waits in f.bounded instead.
void walk_children(const SceneObject* o, Found& f, bool defer);

void walk(SceneObject* o, Found& f, bool defer) {
    if (!o->active_in_hierarchy() || o->is_destroying()) return;
    const ViewBound* bound = take(o, f);
    if (bound && defer) {
        const Transform& t = o->transform();
        const Vec3 s = glm::abs(t.lossy_scale());
        const float scale = std::max({s.x, s.y, s.z});
        f.bounded.push_back({o, bound, t.position(), bound->radius * scale, scale});
        return;
    }
    walk_children(o, f, defer);
}

void walk_children(const SceneObject* o, Found& f, bool defer) {
    for (const Transform* child : o->transform().children()) __builtin_prefetch(&child->object());
    for (const Transform* child : o->transform().children()) walk(&child->object(), f, defer);
}

template <typename T>
void append(std::vector<T>& into, const std::vector<T>& more) {
    into.insert(into.end(), more.begin(), more.end());
}

// Below this many objects one thread does the pass; above it, each thread takes a stretch of
// about this many (the pass reads the scene, and each tree is walked by one thread alone, which
// alone brings its world poses up to date).
constexpr std::size_t objects_per_thread = 30000;
constexpr std::size_t most_threads = 6;
// The trees under bounds in view, in stretches of about this many per thread (a body of a dozen
// parts each).
constexpr std::size_t trees_per_thread = 1000;
// How many objects ahead of the one being looked at the pass asks for their memory.
constexpr std::size_t look_ahead = 16;

// Runs part(i, found[i]) for each of `found`'s stretches, the first on this thread.
template <typename Part>
void in_stretches(std::vector<Found>& found, const Part& part) {
    std::vector<std::jthread> helpers;
    for (std::size_t i = 1; i < found.size(); ++i) helpers.emplace_back([&, i] { part(i, found[i]); });
    part(0, found[0]);
}

std::size_t thread_count(std::size_t items, std::size_t per_thread) { return std::clamp<std::size_t>(items / per_thread, 1, most_threads); }

// Where the i-th of `parts` even stretches of `count` items begins.
std::size_t stretch_begin(std::size_t i, std::size_t count, std::size_t parts) {
    const std::size_t stretch = (count + parts - 1) / parts;
    return std::min(count, i * stretch);
}

}  // namespace

void SceneView::refresh(const Scene& scene, Vec2 screen) {
    const std::vector<SceneObject*>& roots = scene.roots();
    const bool cull = screen.x > 0.0f && screen.y > 0.0f;
    std::vector<Found> found(thread_count(scene.object_count(), objects_per_thread));
    // Each root's tree whole, by the thread whose stretch holds the root.
    in_stretches(found, [&](std::size_t i, Found& f) {
        const std::size_t begin = stretch_begin(i, roots.size(), found.size()), end = stretch_begin(i + 1, roots.size(), found.size());
        for (std::size_t k = begin; k < end; ++k) {
            // The objects lie far apart in memory: asking for one some places ahead keeps many
            // loads in flight instead of waiting on each in turn.
            if (const SceneObject* ahead = k + look_ahead < end ? roots[k + look_ahead] : nullptr) {
                __builtin_prefetch(&ahead->transform());
                __builtin_prefetch(&ahead->components());
            }
            if (SceneObject* o = roots[k]) walk(o, f, cull);
        }
    });
    // In the roots' order, stretch after stretch: the first light and terrain stay the first.
    cameras = std::move(found[0].cameras);
    lights = std::move(found[0].lights);
    canvases = std::move(found[0].canvases);
    sounds = std::move(found[0].sounds);
    drawables = std::move(found[0].drawables);
    insects = std::move(found[0].insects);
    terrain = found[0].terrain;
    std::vector<Bounded> bounded = std::move(found[0].bounded);
    for (std::size_t i = 1; i < found.size(); ++i) {
        append(cameras, found[i].cameras);
        append(lights, found[i].lights);
        append(canvases, found[i].canvases);
        append(sounds, found[i].sounds);
        append(drawables, found[i].drawables);
        append(insects, found[i].insects);
        append(bounded, found[i].bounded);
        if (!terrain) terrain = found[i].terrain;
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::stable_sort(canvases.begin(), canvases.end(), [](const ui::Canvas* a, const ui::Canvas* b) { return a->sort_order < b->sort_order; });

    // Under the bounds some camera sees, walked as the rest was (only drawn parts hang there).
    if (bounded.empty()) return;
    struct Eye {
        const Camera* camera;
        Frustum frustum;
        Vec3 eye;
    };
    std::vector<Eye> eyes;
    for (const Camera* c : cameras) eyes.push_back({c, Frustum(c->projection_matrix(c->aspect(screen.x, screen.y)) * c->view_matrix()), c->transform().position()});
    const float detail = scene.engine().output().detail_scale();
    // What each tree some camera sees lists: only its far part when every such camera is beyond
    // its detail distance.
    std::vector<std::pair<const Bounded*, SceneObject*>> seen;
    seen.reserve(bounded.size());
    for (const Bounded& b : bounded) {
        const int layer = b.object->layer();
        float nearest = std::numeric_limits<float>::infinity();
        for (const Eye& e : eyes)
            if (e.camera->draws_layer(layer) && e.frustum.sees_sphere(b.centre, b.radius)) nearest = std::min(nearest, glm::length(b.centre - e.eye));
        if (nearest == std::numeric_limits<float>::infinity()) continue;
        const MeshRenderer* far = b.bound->far_part.get();
        const bool far_only = far && nearest - b.radius >= b.bound->detail_distance * detail * b.scale;
        seen.push_back({&b, far_only ? &far->object() : nullptr});
    }
    std::vector<Found> trees(thread_count(seen.size(), trees_per_thread));
    in_stretches(trees, [&](std::size_t i, Found& f) {
        const std::size_t begin = stretch_begin(i, seen.size(), trees.size()), end = stretch_begin(i + 1, seen.size(), trees.size());
        for (std::size_t k = begin; k < end; ++k) {
            const auto& [b, far] = seen[k];
            if (!far) walk_children(b->object, f, false);
            else if (far->active_in_hierarchy() && !far->is_destroying()) take(far, f);
        }
    });
    for (const Found& f : trees) append(drawables, f.drawables);
}

Camera* SceneView::main_camera() const {
    Camera* best = nullptr;
    // Sorted by depth, stable: the first of the greatest depth is where that run begins.
    for (Camera* c : cameras)
        if (!best || c->depth > best->depth) best = c;
    return best;
}

}  // namespace fm::app
