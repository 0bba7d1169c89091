/*
 * Moves a wall block along its dig direction and sprays loose dirt at each step. Progress is
 * measured on projections: start_pos, the current position and the end are all dot products with
 * gub_direction, so sideways offsets do not count. The direction must therefore be set before the
 * start projection is taken. Both grub() variants share dig_step, which hands a finished block to
 * its parent Chamber for removal.
 */
#include "nest/dirt_block.hpp"

#include <algorithm>

#include "colony/ant_colony.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene.hpp"
#include "nest/chamber.hpp"

namespace fm {

namespace {
constexpr int dirt_per_step = 30;
constexpr float spray_radius = 0.6f;
// The smallest pieces are a tenth of a unit across: dropped from higher than this they would pass
// through a floor within one physics step.
constexpr float max_drop = 0.3f;
constexpr float floor_search = 6.0f;
}

void DirtBlock::start() {
    // Chamber::start may have taken the projection already, after setting the direction; it is not
    // taken twice.
    if (!projected_) take_start_projection();
}

void DirtBlock::take_start_projection() {
    start_vector = transform().position();
    start_pos = glm::dot(gub_direction, start_vector);
    projected_ = true;
}

void DirtBlock::set_grub_direction(const Transform& chamber_trafo) {
    switch (grub_dir) {
        case 0: gub_direction = -chamber_trafo.forward(); break;
        case 1: gub_direction = chamber_trafo.right(); break;
        case 2: gub_direction = -chamber_trafo.right(); break;
        // Any other value keeps the direction the block already has.
        default: break;
    }
}

float DirtBlock::end_value() const {
    const Vec3 e = end_pos ? end_pos->transform().position() : transform().position();
    // With a unit direction the travel ends one unit short of end_pos. For direction (0, 0, -1), a
    // start at z = 0 and end_pos at z = -5, start_pos is 0 and the end value is 4.
    return glm::dot(gub_direction, e - gub_direction);
}

float DirtBlock::fraction() const {
    const float c = glm::dot(gub_direction, transform().position());
    return (c - start_pos) / (end_value() - start_pos);
}

float DirtBlock::get_build_process() const { return round_half_even(100.0f * fraction()); }

void DirtBlock::dig_step() {
    const float e = end_value();
    // The step is a tenth of the whole travel, not of what remains, so steps stay equal: 0.4 units
    // for a travel of 4.
    transform().set_position(transform().position() + gub_direction * (e - start_pos) * 0.1f);
    const float c = glm::dot(gub_direction, transform().position());
    const float f = (c - start_pos) / (e - start_pos);
    engine().log().info(std::to_string(round_half_even_to_int(100.0f * f)));
    // With percentage_measure the wall gives way at 60 percent of the travel, otherwise only at
    // its end.
    const bool through = percentage_measure ? f >= 0.6f : c >= e;
    if (!through) return;
    Transform* parent = transform().parent();
    if (Chamber* piece = parent ? parent->object().get<Chamber>() : nullptr) piece->remove_wall(&object());
}

void DirtBlock::grub() {
    dig_step();
    generate_dirt_blocks(dirt_per_step);
}

void DirtBlock::grub(AntColony* colony) {
    dig_step();
    // Set before the dirt is thrown, so that generate_dirt_blocks reports the new pieces to this
    // colony.
    colony1 = colony;
    if (colony) {
        colony->remove_dirt();
        // The block the player digs is the one the colony is sent to help with.
        colony->current_dirt_block = this;
    }
    generate_dirt_blocks(dirt_per_step);
}

Vec3 DirtBlock::near_the_floor(Vec3 p) {
    RaycastHit hit;
    // The lower of the two heights is kept, so a point is never raised: over a floor at 2.0, a
    // height of 3.5 becomes 2.3 and 2.1 stays. Without a hit the point is unchanged.
    if (PhysicsWorld::of(scene()).raycast(p, -axis::up, floor_search, layers::bit(layers::nest), &hit))
        p.y = std::min(p.y, hit.point.y + max_drop);
    return p;
}

void DirtBlock::generate_dirt_blocks(int n) {
    if (!dirt_pice) return;
    Random& random = engine().random();
    const Vec3 at = transform().position() - transform().forward() * 2.0f;
    for (int i = 0; i < n; ++i) {
        // A spray, not a heap in one point: bodies spawned inside each other would be flung apart.
        const Vec3 spread{random.range(-spray_radius, spray_radius), random.range(-spray_radius, spray_radius),
                          random.range(-spray_radius, spray_radius)};
        SceneObject& piece = scene().instantiate(*dirt_pice, near_the_floor(at + spread), dirt_pice->transform().rotation());
        piece.set_active(true);
        piece.transform().set_local_scale(piece.transform().local_scale() * random.range(0.1f, 0.5f));
        if (auto* body = piece.get<Rigidbody>()) {
            body->set_kinematic(false);
            body->set_use_gravity(true);
        }
        if (colony1) colony1->update_dirt(&piece);
    }
}

Routine DirtBlock::get_start_pos(Vec3 pos) {
    // The projection below uses the direction in force after the wait, not the one at the call.
    co_await wait(1.0f);
    start_vector = pos;
    start_pos = glm::dot(gub_direction, pos);
}

}  // namespace fm
