#include "nest/settling_dirt.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/scene_object.hpp"

namespace fm {

void SettlingDirt::start() { start_routine(settle()); }

Routine SettlingDirt::settle() {
    while (true) {
        co_await wait(check_interval);
        Rigidbody* body = object().get<Rigidbody>();
        // A kinematic body rests on nothing and is woken by nothing but the hands that move it.
        if (body && !body->is_kinematic() && body->is_sleeping()) body->set_kinematic(true);
    }
}

}  // namespace fm
