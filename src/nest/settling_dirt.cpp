#include "nest/settling_dirt.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"

namespace fm {

namespace {
// Further than this from where it settled, it has been moved.
constexpr float moved_distance = 0.05f;
}  // namespace

void SettlingDirt::start() { start_routine(settle()); }

bool SettlingDirt::moved() const { return glm::distance(transform().position(), rest_position_) > moved_distance; }

Routine SettlingDirt::settle() {
    while (true) {
        co_await wait(check_interval);
        Rigidbody* body = object().get<Rigidbody>();
        if (!body) co_return;
        const bool held = transform().parent() != nullptr;
        if (!body->enabled()) {
            // Whoever took or moved it set the body up as it should be (kinematic in the
            // mandibles, falling once let go).
            if (held || moved()) body->set_enabled(true);
            continue;
        }
        if (held) continue;
        if (!body->is_kinematic()) {
            if (body->is_sleeping()) {
                body->set_kinematic(true);
                rest_position_ = transform().position();
                at_rest_for_ = 0.0f;
            }
        } else if (moved()) {
            body->set_kinematic(false);
        } else if ((at_rest_for_ += check_interval) >= still_before_static) {
            body->set_enabled(false);
        }
    }
}

}  // namespace fm
