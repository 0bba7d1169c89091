#include "nest/settling_dirt.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"

namespace fm {

void SettlingDirt::start() { start_routine(settle()); }

Routine SettlingDirt::settle() {
    while (true) {
        co_await wait(check_interval);
        Rigidbody* body = object().get<Rigidbody>();
        if (!body) co_return;
        if (body->enabled()) {
            if (!body->is_kinematic() && body->is_sleeping()) {
                rest_position_ = transform().position();
                body->set_enabled(false);
            }
        } else if (transform().parent() || transform().position() != rest_position_) {
            // Whoever moved it set the body up as it should be (kinematic in the mandibles,
            // falling once let go).
            body->set_enabled(true);
        }
    }
}

}  // namespace fm
