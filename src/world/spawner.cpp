#include "world/spawner.hpp"

#include "agents/insect_brain.hpp"
#include "colony/ant_colony.hpp"
#include "engine/engine.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"
#include "player/player_brain.hpp"

namespace fm {

namespace {
// The scene's spawners join the colony this long after the scene starts, before a saved game
// restores their counts.
constexpr double registration_delay = 1.0;
}  // namespace

void Spawner::start() {
    if (!col) col = object().get<SphereCollider>();
    start_routine(check_activity());
}

Routine Spawner::check_activity() {
    co_await wait(registration_delay);
    const Player_Brain* brain = player ? player->get<Player_Brain>() : nullptr;
    AntColony* c = brain && brain->colony ? brain->colony.get() : colony.get();
    if (c) c->spawner.push_back(this);
    if (killed_insects < N) {
        current_N = N - killed_insects;
    } else if (++killed_delay >= refill_checks) {
        killed_delay = 0;
        killed_insects = 0;
        current_N = N;
    }
}

void Spawner::on_trigger_enter(Collider& other) {
    if (was_created || killed_insects >= N) return;
    if (!other.object().get_in_parent<Player_Brain>()) return;
    create_object();
    was_created = true;
    // Its work is done for this scene run; its sphere would only go on meeting its own insects.
    if (SphereCollider* sphere = col.get()) sphere->set_enabled(false);
}

Vec3 Spawner::on_ground(const Vec3& p) const {
    return {p.x, terrain ? terrain->sample_height(p) : p.y, p.z};
}

void Spawner::create_object() {
    if (!spawn_template) return;
    const Vec3 ground = on_ground(transform().position());
    Vec3 extents{0.0f};
    if (const SphereCollider* sphere = col.get()) extents = sphere->bounds().extents();
    Random& random = engine().random();
    for (std::int32_t i = 0; i < current_N; ++i) {
        SceneObject& copy = scene().instantiate(*spawn_template);
        Vec3 at = ground;
        if (is_generator) {
            const float dx = random.range(-2.0f * extents.x, 2.0f * extents.z);
            const float dz = random.range(-2.0f * extents.x, 2.0f * extents.z);
            // A scattered copy stands on the ground where it lands, not at the centre's height.
            at = on_ground(ground + Vec3{dx, 0.0f, dz});
        }
        copy.transform().set_position(at);
        if (auto* insect = copy.get<Insect_Brain>()) {
            insect->is_template = false;
            insect->start_pos = ground;
            insect->spawner_object = this;
        }
        copy.set_active(true);
    }
}

}  // namespace fm
