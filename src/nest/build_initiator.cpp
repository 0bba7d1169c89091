/*
 * Fits nest pieces to a build point and retires the point once it is taken. start_build checks the
 * request, sets the delay and starts build, which waits, places a copy through set_cave, readies
 * its Chamber, lists it with the nest and ends in use_up. The pose comes from placement_of for the
 * copy and for both placement tests, so they judge the very spot the piece would take.
 * check_connection runs alongside, and building_ keeps it from retiring the point during a build.
 */
#include "nest/build_initiator.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/mesh.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "nest/build_panel.hpp"
#include "nest/chamber.hpp"
#include "nest/nest_info.hpp"
#include "persistence/data_manager.hpp"
#include "player/player_brain.hpp"

namespace fm {

namespace {
// Without the player's own digging the piece arrives almost at once.
constexpr float build_time_without_player = 0.1f;
constexpr float build_time_with_player = 4.0f;
constexpr float connection_interval = 3.0f;
}  // namespace

void Build_Initiator::start() { start_routine(check_connection()); }

// The watch ends for good when it finds the point inactive, so a point switched on again needs a
// new routine.
void Build_Initiator::recheck() { start_routine(check_connection()); }

void Build_Initiator::show_build_panel(Build_Panel& build_panel) {
    // Set before the panel is shown and its buttons configured, so that both steps already find
    // this point as the dock.
    build_panel.current_dock = &object();
    build_panel.show();
    build_panel.configure_buttons();
}

void Build_Initiator::start_build(const Ref<SceneObject>& cave_template, const Ref<Nest_Info>& nest) {
    engine().log().info("Destroy" + object().name());
    if (building_) {
        engine().log().info("build: a piece is already on its way to " + object().name());
        return;
    }
    if (!cave_template) {
        engine().log().error("build: the piece's template is missing from the scene; nothing is built");
        return;
    }
    if (player) {
        if (auto* builder = player->get<Player_Brain>()) builder->build();  // the ant digs meanwhile
        build_timer = build_time_with_player;
    } else {
        build_timer = build_time_without_player;
    }
    // Set before the routine starts, so a second request is refused during the wait. Each way out
    // of build clears it, directly on failure and through use_up on success.
    building_ = true;
    start_routine(build(cave_template, nest));
}

// Looks at direct children only and takes the first match; a dock nested deeper is not found.
SceneObject* Build_Initiator::Find_Dock_one(const SceneObject& cave) {
    for (Transform* child : cave.transform().children())
        if (child->object().name() == "Dock_in") return &child->object();
    return nullptr;
}

std::optional<Build_Initiator::Pose> Build_Initiator::placement_of(const SceneObject& cave_template) const {
    const SceneObject* dock = Find_Dock_one(cave_template);
    if (!dock) return std::nullopt;
    const Transform& here = stick_point ? stick_point->transform() : transform();
    // The half turn makes the piece face back towards the point. The rotation comes from the point
    // itself, even when stick_point supplies the position.
    const Quat rotation = transform().rotation() * glm::angleAxis(glm::radians(180.0f), axis::up);
    // The dock's place in the copy, after the copy is turned.
    const Vec3 dock_offset = rotation * (cave_template.transform().local_scale() * dock->transform().local_position());
    // Subtracting the turned offset puts the dock, not the piece's origin, on the stick point.
    // With an unrotated point, scale 1, a dock at (0, 0, -3) and a stick point at (10, 0, 0), the
    // offset turns to (0, 0, 3) and the copy goes to (10, 0, -3).
    return Pose{here.position() - dock_offset, rotation};
}

SceneObject* Build_Initiator::set_cave(const SceneObject& cave_template) {
    const std::optional<Pose> pose = placement_of(cave_template);
    if (!pose) {
        engine().log().error("build: template " + cave_template.name() + " has no Dock_in; nothing is built");
        return nullptr;
    }
    SceneObject& copy = scene().instantiate(cave_template, pose->position, pose->rotation);
    copy.set_active(true);
    return &copy;
}

bool Build_Initiator::check_collison(const SceneObject* cave_template, Nest_Info& nest, std::uint32_t /*layer_mask*/,
                                     float /*scale_modifier*/) {
    // The cell follows from the pose a copy would take; no copy has to be made for it.
    const std::optional<Pose> pose = cave_template ? placement_of(*cave_template) : std::nullopt;
    if (!pose) return true;
    const std::optional<glm::ivec2> cell = Nest_Info::cell_of(pose->position, 20.0f, 20.0f);
    nest.create_nest_map();
    // A position without a cell counts as occupied, like a template that cannot be placed: where
    // no answer is possible, the piece is refused.
    return !cell || nest.cell(cell->x, cell->y) == 1;
}

bool Build_Initiator::stays_underground(const SceneObject& cave_template, float cover) const {
    const Terrain* ground = Terrain::find(scene());
    const std::optional<Pose> pose = placement_of(cave_template);
    // Without terrain there is no surface to break through. A template that has no dock also
    // passes here; check_collison and set_cave turn it down.
    if (!ground || !pose) return true;
    const Transform& root = cave_template.transform();
    for (const Transform* part : root.children()) {
        const MeshFilter* filter = part->object().get<MeshFilter>();
        if (!filter || !filter->mesh) continue;
        const Vec3 lo = filter->mesh->bounds_min(), hi = filter->mesh->bounds_max();
        // Over the top of each surface, at its corners, edges and middle: the land between the
        // corners may dip.
        for (int i = 0; i < 9; ++i) {
            // The nine values of i walk a 3 by 3 grid over the top of the bounds: i = 5 gives 5 %
            // 3 = 2, the far x edge, and 5 / 3 = 1, the middle in z.
            const Vec3 top{lo.x + (hi.x - lo.x) * 0.5f * static_cast<float>(i % 3), hi.y,
                           lo.z + (hi.z - lo.z) * 0.5f * static_cast<float>(i / 3)};
            // Takes the point from the mesh into the piece by the part's own transform; the next
            // step uses the pose a copy would have, not where the template stands now.
            const Vec3 in_piece = part->local_position() + part->local_rotation() * (part->local_scale() * top);
            const Vec3 world = pose->position + pose->rotation * (root.local_scale() * in_piece);
            // Beyond the terrain's square the land carries on at the height of its edge.
            if (ground->sample_height(world) < world.y + cover) return false;
        }
    }
    return true;
}

Routine Build_Initiator::build(Ref<SceneObject> cave_template, Ref<Nest_Info> nest) {
    // Both Refs are parameters held by value, so they last through the wait, but the template
    // itself may be gone by then and is tested again afterwards.
    co_await wait(build_timer);
    SceneObject* copy = cave_template ? set_cave(*cave_template) : nullptr;
    if (!copy) {
        if (!cave_template) engine().log().error("build: the piece's template went missing; nothing is built");
        // The point is not used up by a failure, so another build can be started here.
        building_ = false;
        co_return;
    }
    Chamber* piece = copy->get<Chamber>();
    const SceneObject* saver = scene().find("Saver");
    const Data_Manager* data = saver ? saver->get<Data_Manager>() : nullptr;
    if (piece && data) {
        if (data->is_sandbox_mode == 1) piece->initiate(true);
        else if (data->is_sandbox_mode == 0) piece->initiate(false);
    }
    if (piece) piece->refresh_navigation();
    if (nest) nest->chmaber_list.push_back(copy);
    use_up();
}

Routine Build_Initiator::check_connection() {
    while (true) {
        co_await wait(connection_interval);
        // A point put away (used up, or a starting one awaiting a reload) watches no more.
        if (!object().active_in_hierarchy()) co_return;
        // A disabled component or a running build skips only this round; the watch goes on.
        if (!enabled() || building_) continue;
        engine().log().info("check");
        const Transform& here = stick_point ? stick_point->transform() : transform();
        // The ray starts ahead of the open end and runs along the point's own down direction, so
        // it tilts with the point.
        const Vec3 from = here.position() + transform().forward() * watch_ahead;
        RaycastHit hit;
        if (!PhysicsWorld::of(scene()).raycast(from, -transform().up(), watch_depth, layers::default_raycast, &hit) ||
            !hit.object)
            continue;
        engine().log().info(hit.object->name());
        // A hit with another tag changes nothing, and the ground is looked at again after the next
        // interval.
        if (hit.object->compare_tag("environment") || hit.object->compare_tag("dirt")) {
            use_up();
            co_return;
        }
    }
}

void Build_Initiator::use_up() {
    // A starting point is only deactivated and can return; with the flag left set, start_build
    // would refuse it from then on.
    building_ = false;
    if (is_initaor)
        object().set_active(false);
    else
        scene().destroy(object());
}

}  // namespace fm
