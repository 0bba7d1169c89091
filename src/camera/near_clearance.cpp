/*
 * Projects the vertices of the drawn ant, insect and rig meshes near the eye onto the screen and
 * keeps the smallest depth with its object's name; the scene is only read.
 */
#include "camera/near_clearance.hpp"

#include <algorithm>

#include "engine/camera.hpp"
#include "engine/layers.hpp"
#include "engine/mesh.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"

namespace fm {

namespace {

bool is_body(const SceneObject& o, const Transform& rig) {
    const int layer = o.layer();
    return layer == layers::ants || layer == layers::insects || &o.transform().root() == &rig;
}

}  // namespace

NearClearance near_clearance(const Scene& scene, const Camera& camera, Vec2 screen, float reach) {
    NearClearance out;
    out.near_clip = camera.near_clip;
    const Vec3 eye = camera.transform().position();
    const Transform& rig = camera.transform().root();
    for (const MeshRenderer* r : scene.find_components<MeshRenderer>()) {
        const SceneObject& o = r->object();
        if (!r->is_active_and_enabled() || !r->visible || r->shadow || !camera.draws_layer(o.layer()) || !is_body(o, rig)) continue;
        const MeshFilter* filter = o.get<MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh->vertices.empty()) continue;
        const Transform& t = o.transform();
        const Vec3 scale = t.lossy_scale();
        // The bounds' diagonal times the largest scale: diagonal 2 at scale 3 gives 6, so with a
        // reach of 5 the mesh is skipped only beyond 11 units from the eye.
        const float size = glm::length(filter->mesh->bounds_max() - filter->mesh->bounds_min()) * std::max({scale.x, scale.y, scale.z});
        if (glm::distance(t.position(), eye) > reach + size) continue;
        for (const Vec3& v : filter->mesh->vertices) {
            const Vec3 p = camera.world_to_screen_point(t.transform_point(v), screen.x, screen.y);
            // A vertex at or behind the eye has no meaningful place on the screen, so its depth is
            // tested along with the screen's edges.
            if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > screen.x || p.y > screen.y) continue;
            if (!out.nearest_body || p.z < *out.nearest_body) {
                out.nearest_body = p.z;
                out.body = o.name();
            }
        }
    }
    return out;
}

}  // namespace fm
