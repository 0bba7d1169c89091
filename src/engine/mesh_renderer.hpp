#pragma once
// Draws its object's MeshFilter mesh with the object's world pose, when the object's layer is in
// the drawing camera's culling mask. Objects that share one Mesh are drawn together in a single
// instanced call, so a template's copies cost little more than one of them.
//
// Small details can drop out or simplify with distance: beyond far_distance the far_mesh is drawn
// instead (or nothing, when there is none), beyond coarse_distance the coarse_mesh, when there
// is one: a body a few pixels tall needs only its outline, and beyond distant_distance the
// distant_mesh, a body only a handful of pixels long. The renderer stamps drawn_frame, which lets purely
// visual work (poses) skip objects nobody saw, and costs nothing in a headless run.

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/mesh.hpp"

namespace fm {

// The levels of a whole body a few pixels tall. Only an ant's thorax has them, out of the dozen
// parts of each of thousands of ants: one pointer on every renderer costs less than the meshes
// and distances would.
struct RoughLevels {
    // Camera distance from which coarse_mesh replaces far_mesh.
    float coarse_distance = std::numeric_limits<float>::infinity();
    std::shared_ptr<const Mesh> coarse_mesh;
    // Camera distance from which distant_mesh (if set) replaces coarse_mesh.
    float distant_distance = std::numeric_limits<float>::infinity();
    std::shared_ptr<const Mesh> distant_mesh;
};

class MeshRenderer : public Component {
public:
    // Multiplies the mesh's vertex colours; alpha below 1 draws the object see-through.
    Color tint = Color::white();
    bool visible = true;
    // Camera distance from which far_mesh replaces the MeshFilter's mesh.
    float far_distance = std::numeric_limits<float>::infinity();
    std::shared_ptr<const Mesh> far_mesh;
    // A whole body's levels beyond far_mesh (see RoughLevels), shared by the copies of a model.
    std::shared_ptr<const RoughLevels> rough;
    // A blob of shadow on the ground: drawn only at the quality levels that have shadows.
    bool shadow = false;

    // The engine frame (Time::frame_count) in which a window last drew this object; 0 for never.
    std::uint64_t drawn_frame() const { return drawn_frame_; }
    void mark_drawn(std::uint64_t frame) {
        drawn_frame_ = frame;
        if (!anything_drawn_.load(std::memory_order_relaxed)) anything_drawn_.store(true, std::memory_order_relaxed);
    }
    // Drawn in the frame before `frame` or in `frame` itself: what the player saw last.
    bool drawn_recently(std::uint64_t frame) const { return drawn_frame_ != 0 && drawn_frame_ + 1 >= frame; }
    // Whether any renderer of this process was ever drawn. Visual work asks this first: in a
    // headless run it then skips thousands of bodies without touching one.
    static bool anything_drawn() { return anything_drawn_.load(std::memory_order_relaxed); }

private:
    std::uint64_t drawn_frame_ = 0;
    static inline std::atomic<bool> anything_drawn_{false};
};

}  // namespace fm
