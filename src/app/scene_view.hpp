#pragma once
// What the window needs from a scene each frame, found in one pass over its objects: the
// cameras, lights, canvases, sound sources, terrain and the drawable meshes. Every part of the
// window reads this instead of scanning the scene again: with thousands of ants of a dozen parts
// each, each scan is tens of thousands of objects. The pass starts from the scene's roots, so
// that no part is asked for its parent; the roots of a scene of hundreds of thousands of objects
// are taken in stretches by several threads at once, each root's tree by one thread. Given the
// screen, the pass skips each tree under a ViewBound that no camera sees without visiting its
// parts: most of a big crowd's bodies are out of view. Of a far body that the bound says is
// drawn as one part, it lists that part alone.
//
// Components are matched by exact type (a type_info compare costs far less than the cast the
// scene's own searches use, and each type is compared once per thread, then known by its
// type_info's address); these engine types are not subclassed.

#include <vector>

#include "engine/math.hpp"

namespace fm {
class AudioSource;
class Camera;
class Insect_Brain;
class Light;
class MeshFilter;
class MeshRenderer;
class Scene;
class SceneObject;
class Terrain;
namespace ui {
class Canvas;
}
}  // namespace fm

namespace fm::app {

struct Drawable {
    SceneObject* object;
    MeshRenderer* renderer;
    MeshFilter* filter;
};

struct SceneView {
    std::vector<Camera*> cameras;        // enabled, in increasing depth
    std::vector<Light*> lights;          // enabled
    std::vector<ui::Canvas*> canvases;   // enabled root canvases, in increasing sort order
    std::vector<AudioSource*> sounds;
    std::vector<Drawable> drawables;     // visible renderers with a mesh
    std::vector<Insect_Brain*> insects;  // enabled: the living, for the fights' effects
    Terrain* terrain = nullptr;

    // Only active objects count, as the scene's own searches do. `screen` is the window's size in
    // pixels, which the cameras' views take their shape from; without it (zero) nothing is
    // skipped.
    void refresh(const Scene& scene, Vec2 screen = Vec2{0.0f});
    // The camera the scene's main camera is: the greatest depth, the first on a tie.
    Camera* main_camera() const;
};

}  // namespace fm::app
