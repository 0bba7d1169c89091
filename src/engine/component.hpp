#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle: awake() when the component first finds its object active in the hierarchy (at once
// when added to an active object, after the whole copy is built for instantiate); start() before
// its first update; update(dt) each frame and fixed_update(dt) each physics step while enabled and
// active; on_enable/on_disable when that changes; on_trigger_enter when a collider begins to
// overlap a trigger of this object; on_destroy once, when it is really destroyed.

#include <cstddef>

#include "engine/handle.hpp"
#include "engine/prefetch.hpp"
#include "engine/routine.hpp"

namespace fm {

class Collider;
class Engine;
class Scene;
class SceneObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    // Copies (for instantiate) take the settings, never the attachment or the lifecycle state.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual void awake() {}
    virtual void start() {}
    // A class that leaves one of these three as it is here has no work in that phase: the first
    // call says so, and the scene visits the component in that phase no more.
    virtual void update(float /*dt*/) { idle_phases_ |= idle_update; }
    virtual void fixed_update(float /*dt*/) { idle_phases_ |= idle_fixed_update; }
    // After every update of the frame: followers such as cameras.
    virtual void late_update(float /*dt*/) { idle_phases_ |= idle_late_update; }
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_destroy() {}
    // A hint the scene gives a few components ahead of this one in each phase, three times, with
    // `depth` 0, 1 and 2: ask (prefetch_memory) for the component's own memory, then for what its
    // pointers lead to, then one step further. Thousands of creatures each spread over several
    // allocations make an update mostly a wait for memory; asked ahead, the waits overlap. It must
    // change nothing. A class that leaves it as it is here is asked no more.
    virtual void prefetch(int /*depth*/) const { prefetches_ = false; }

    SceneObject& object() const { return *owner_; }
    // On an object; a component made on its own is not, until a scene adds it to one.
    bool attached() const { return owner_ != nullptr; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    // Inline: creatures say every frame what they want on, which is nearly always what is on.
    void set_enabled(bool enabled) {
        if (enabled_ != enabled) change_enabled(enabled);
    }
    // Enabled and on an object that is active in the hierarchy.
    bool is_active_and_enabled() const;
    bool is_destroying() const { return destroying_; }

    // Runs the routine's first steps now; the rest resume after each wait of game time. The
    // routine ends with its last step or when this component is destroyed.
    void start_routine(Routine routine);
    void stop_routines();

private:
    friend class Scene;
    friend class SceneObject;

    void change_enabled(bool enabled);
    // The object's activity changed, or this component's enabled flag did: call the hooks that apply.
    void refresh_activity();

    enum IdlePhase : unsigned char { idle_update = 1, idle_fixed_update = 2, idle_late_update = 4 };

    SceneObject* owner_ = nullptr;
    // Makes a copy of the concrete type; set by the engine when the component is created.
    Component* (*clone_)(const Component&) = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // between on_enable and on_disable
    bool destroying_ = false;
    unsigned char idle_phases_ = 0;  // IdlePhase bits: the phases this component's class has no work in
    mutable bool prefetches_ = true;  // until its class shows it has no prefetch hint
};

}  // namespace fm
