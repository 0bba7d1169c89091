/*
 * Turns changes in an object's activity or a component's own flag into awake, on_enable and
 * on_disable calls, and passes scene and routine requests on through the owner, which therefore
 * must be attached first.
 */
#include "engine/component.hpp"

#include "engine/scene.hpp"
#include "engine/scene_object.hpp"

namespace fm {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Engine& Component::engine() const { return owner_->scene().engine(); }

void Component::change_enabled(bool enabled) {
    enabled_ = enabled;
    refresh_activity();
}

bool Component::is_active_and_enabled() const { return enabled_ && owner_ && owner_->active_in_hierarchy(); }

void Component::refresh_activity() {
    if (!owner_ || destroying_ || owner_->scene().activation_hold_ > 0) return;
    const bool object_active = owner_->active_in_hierarchy();
    if (object_active && !awoken_) {
        awoken_ = true;
        awake();
        if (destroying_) return;
    }
    // enabled_ is read after awake(), so a component that disables itself there gets no on_enable.
    const bool should_live = object_active && enabled_;
    if (should_live == live_) return;
    // Recorded before the hooks run, so a hook that changes enabled_ re-enters here with the
    // current state.
    live_ = should_live;
    if (live_) {
        if (!started_) owner_->scene().queue_start(*this);
        on_enable();
    } else {
        on_disable();
    }
}

void Component::start_routine(Routine routine) { owner_->scene().start_routine(*this, std::move(routine)); }
void Component::stop_routines() { owner_->scene().stop_routines(*this); }

}  // namespace fm
