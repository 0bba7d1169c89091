#pragma once
// Draws a scene through each active camera, in increasing depth, into its viewport: the terrain,
// every MeshRenderer whose object's layer the camera draws, grouped by shared mesh into instanced
// calls after culling by the view volume and the far clip, and the sky (the scene's sky
// material: the surface gradient with its sun, or the dark earth underground) wherever nothing
// opaque covers it, before the see-through objects. The first
// directional light is the sun, up to four point lights near the camera add to it, and fog
// thickens towards the far clip. The engine's quality level decides whether shadows show and how
// soon small details simplify with distance; a body drawn larger keeps its detail farther. Near
// meshes dissolve into their far ones (or into nothing) over the last stretch before their far
// distance, and whatever comes right up to the eye dissolves too, instead of popping or being cut
// open by the near clip.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/render/fight_effects.hpp"
#include "app/render/gpu_mesh.hpp"
#include "app/render/lit_program.hpp"
#include "app/render/noise_texture.hpp"
#include "app/render/terrain_renderer.hpp"

namespace fm {
class Camera;
class Log;
class OutputSettings;
class Scene;
}  // namespace fm

#include "app/scene_view.hpp"

namespace fm::app {

struct RenderStats {
    int triangles = 0;
    int draw_calls = 0;
    int objects = 0;
};

class SceneRenderer {
public:
    // Needs a current OpenGL 3.3 context.
    explicit SceneRenderer(Log& log);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    bool ok() const { return ok_; }
    // Builds what the scene's cameras need (terrain chunks) within `budget` pieces; returns the
    // share ready, 0 to 1. Drawing works before it is all ready, just coarser.
    float prepare(const SceneView& scene, int budget);
    // `screen` in pixels; `frame` is the engine frame the picture shows.
    void render(const Scene& scene, const SceneView& view, Vec2 screen, std::uint64_t frame);
    const RenderStats& stats() const { return stats_; }

private:
    struct CachedMesh {
        std::weak_ptr<const Mesh> source;
        GpuMesh gpu;
        std::uint64_t last_used = 0;
    };
    struct Group {
        const GpuMesh* mesh = nullptr;
        std::vector<Instance> instances;
        bool transparent = false;
        bool ground = false;  // the land beyond the terrain: grained like the terrain
        bool earth = false;  // the nest's earth: textured in the shader
        bool facing = false;  // turned to face the camera (Mesh::faces_camera)
    };

    void draw_camera(const Scene& scene, const SceneView& objects, const Camera* camera, Vec2 screen, std::uint64_t frame);
    void draw_sky(const Scene& scene, const Camera* camera, const Mat4& view_projection, bool has_sun, const Vec3& sun_direction,
                  const Vec3& sun_color);
    void gather(const SceneView& objects, const Camera& camera, const View& view, const OutputSettings& quality);
    // `rim`: the outline light of everything but the earth.
    // The fights' flashes and dirt, as instances of one ball among the see-through groups.
    void add_fight_sprites(const View& view, double time);
    void draw_groups(bool transparent, const Vec3& rim);
    const GpuMesh* gpu_mesh(const std::shared_ptr<const Mesh>& mesh, std::uint64_t frame);
    void sweep(std::uint64_t frame);

    Log* log_;
    bool ok_ = false;
    LitProgram lit_;     // every feature: the plants
    LitProgram ground_;  // the terrain's chunks and the land beyond them
    LitProgram bodies_;  // the meshes of the scene, but for the earth and the land
    LitProgram earth_;   // the nest's earth
    LitProgram facing_;  // meshes that face the camera: the distant ants
    GlProgram sky_;
    GLuint sky_vao_ = 0;
    NoiseTexture noise_;  // the ground's grain and the clouds
    TerrainRenderer terrain_;
    std::unordered_map<const Mesh*, CachedMesh> meshes_;
    std::unordered_map<const GpuMesh*, std::size_t> group_of_;
    std::vector<Group> groups_;
    std::vector<Instance> stream_data_;
    InstanceBuffer stream_;
    RenderStats stats_;
    FightEffects fights_;
    std::shared_ptr<const Mesh> sprite_ball_;
};

}  // namespace fm::app
