/*
 * Puts a mesh into OpenGL buffers and draws it, either many times with data per instance or once
 * with fixed values. upload welds the mesh, packs its vertices and records their layout in a
 * vertex array. draw_instanced then points the instance attributes at a stretch of a buffer, while
 * draw_once turns them off, so that the shader reads the values set_world_space_instance left in
 * the context; those must be set first. After an upload of an empty mesh both draw nothing.
 */
#include "app/render/gpu_mesh.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/render/vertex_weld.hpp"

namespace fm::app {
namespace {

struct Vertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
};

// Clamps, then rounds to the nearest: 0.5 gives 127.5 + 0.5 = 128, and 2.0 is held at 255 instead
// of overflowing the byte.
std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// The assignment first releases what this object holds, so the handles must already be 0 here.
GpuMesh::GpuMesh(GpuMesh&& other) noexcept { *this = std::move(other); }

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    if (this != &other) {
        release();
        // Taking the handles and leaving 0 behind keeps one owner for each OpenGL object, so none
        // is deleted twice.
        vao_ = std::exchange(other.vao_, 0);
        vbo_ = std::exchange(other.vbo_, 0);
        ibo_ = std::exchange(other.ibo_, 0);
        index_count_ = std::exchange(other.index_count_, 0);
        centre_ = other.centre_;
        radius_ = other.radius_;
        has_alpha_ = other.has_alpha_;
        gloss_ = other.gloss_;
        faces_camera_ = other.faces_camera_;
    }
    return *this;
}

void GpuMesh::release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    vao_ = vbo_ = ibo_ = 0;
    index_count_ = 0;
}

void GpuMesh::upload(const Mesh& source) {
    release();
    if (source.vertices.empty() || source.indices.empty()) return;
    const Mesh mesh = welded(source);
    std::vector<Vertex> vertices(mesh.vertices.size());
    has_alpha_ = false;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vec3& p = mesh.vertices[i];
        // Missing normals point up and missing colours are white, so a mesh with positions and
        // indices alone can be drawn.
        const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : axis::up;
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)}};
        has_alpha_ |= c.a < 0.99f;
    }
    gloss_ = mesh.gloss;
    faces_camera_ = mesh.faces_camera;
    const Vec3 lo = mesh.bounds_min(), hi = mesh.bounds_max();
    centre_ = (lo + hi) * 0.5f;
    radius_ = 0.0f;
    // Measured from the vertices, which can be tighter than the box's half diagonal: six points at
    // distance 1 along the axes give 1, not 1.73.
    for (const Vec3& p : mesh.vertices) radius_ = std::max(radius_, glm::length(p - centre_));

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it has to be bound already; the draws then need
    // not bind the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(attrib::position);
    glVertexAttribPointer(attrib::position, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(attrib::normal);
    glVertexAttribPointer(attrib::normal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(attrib::color);
    glVertexAttribPointer(attrib::color, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    // A divisor of 1 steps the attribute once per instance instead of per vertex. The vertex array
    // keeps it, so setting it at upload is enough.
    for (GLuint k = 0; k < 5; ++k) glVertexAttribDivisor(attrib::model + k, 1);
    glVertexAttribDivisor(attrib::dissolve, 1);
    glBindVertexArray(0);
    index_count_ = static_cast<GLsizei>(mesh.indices.size());
}

// offset is in bytes: a batch that starts at instance 10 passes 10 * sizeof(Instance). The arrays
// are enabled again on each call because draw_once turns them off in the same vertex array.
void GpuMesh::draw_instanced(GLuint instances, std::size_t offset, GLsizei count) const {
    if (!vao_ || count <= 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    for (GLuint k = 0; k < 4; ++k) {
        glEnableVertexAttribArray(attrib::model + k);
        glVertexAttribPointer(attrib::model + k, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(offset + offsetof(Instance, model) + k * sizeof(Vec4)));
    }
    glEnableVertexAttribArray(attrib::tint);
    glVertexAttribPointer(attrib::tint, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offset + offsetof(Instance, tint)));
    glEnableVertexAttribArray(attrib::dissolve);
    glVertexAttribPointer(attrib::dissolve, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offset + offsetof(Instance, dissolve)));
    glDrawElementsInstanced(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr, count);
}

void GpuMesh::draw_once() const {
    if (!vao_) return;
    glBindVertexArray(vao_);
    for (GLuint k = 0; k < 5; ++k) glDisableVertexAttribArray(attrib::model + k);
    glDisableVertexAttribArray(attrib::dissolve);
    glDrawElements(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr);
}

InstanceBuffer::~InstanceBuffer() {
    if (id_) glDeleteBuffers(1, &id_);
}

void InstanceBuffer::upload(const Instance* instances, std::size_t count, bool streaming) {
    if (!id_) glGenBuffers(1, &id_);
    glBindBuffer(GL_ARRAY_BUFFER, id_);
    const auto bytes = static_cast<GLsizeiptr>(count * sizeof(Instance));
    // Asking for a new store lets the driver leave the old one to draws still reading it, instead
    // of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, streaming ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances);
}

// An identity matrix, a white tint and no dissolve leave the vertices where they are. The values
// belong to the context, not to a vertex array, so one call can serve draw_once on several meshes.
void set_world_space_instance() {
    glVertexAttrib4f(attrib::model + 0, 1.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(attrib::model + 1, 0.0f, 1.0f, 0.0f, 0.0f);
    glVertexAttrib4f(attrib::model + 2, 0.0f, 0.0f, 1.0f, 0.0f);
    glVertexAttrib4f(attrib::model + 3, 0.0f, 0.0f, 0.0f, 1.0f);
    glVertexAttrib4f(attrib::tint, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib1f(attrib::dissolve, 0.0f);
}

}  // namespace fm::app
