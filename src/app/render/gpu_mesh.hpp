#pragma once
// A Mesh uploaded to the GPU for instanced drawing: vertex attributes 0-2 (position, normal,
// colour) come from the mesh; 3-6 (the model matrix's columns), 7 (tint) and 8 (dissolve) from
// an instance buffer, or from constant attribute values when the mesh is drawn once in world space.
// Vertices the GPU could not tell apart are uploaded once (vertex_weld.hpp).

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/math.hpp"
#include "engine/mesh.hpp"

namespace fm::app {

// What each instance carries.
struct Instance {
    Mat4 model;
    Vec4 tint;
    // Share of its pixels the copy leaves out in a fixed dither pattern: above 0 it fades out as
    // the share grows, below 0 it shows only the pixels a copy fading out by -dissolve leaves, so
    // the two cross-fade without sorting. 0 draws it whole.
    float dissolve = 0.0f;
};

namespace attrib {
inline constexpr GLuint position = 0, normal = 1, color = 2, model = 3, tint = 7, dissolve = 8;
}

class GpuMesh {
public:
    GpuMesh() = default;
    explicit GpuMesh(const Mesh& mesh) { upload(mesh); }
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh() { release(); }

    void upload(const Mesh& mesh);
    bool empty() const { return index_count_ == 0; }
    GLsizei index_count() const { return index_count_; }
    // Bounding sphere in the mesh's own space.
    Vec3 centre() const { return centre_; }
    float radius() const { return radius_; }
    // Some vertex colour is see-through.
    bool has_alpha() const { return has_alpha_; }
    float gloss() const { return gloss_; }
    bool faces_camera() const { return faces_camera_; }

    // `count` instances from `instances` (a bound-agnostic buffer id) starting at byte `offset`.
    void draw_instanced(GLuint instances, std::size_t offset, GLsizei count) const;
    // One copy in world space: the caller has set the constant model and tint attributes.
    void draw_once() const;

private:
    void release();

    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei index_count_ = 0;
    Vec3 centre_{0.0f};
    float radius_ = 0.0f;
    bool has_alpha_ = false;
    float gloss_ = 0.0f;
    bool faces_camera_ = false;
};

// Instances written anew each frame (the buffer is orphaned, so the GPU never waits for it).
class InstanceBuffer {
public:
    InstanceBuffer() = default;
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;
    ~InstanceBuffer();

    void upload(const Instance* instances, std::size_t count, bool streaming = true);
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

// Sets the constant instance attributes used by draw_once: identity model, white tint.
void set_world_space_instance();

}  // namespace fm::app
