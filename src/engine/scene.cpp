#include "engine/scene.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/engine.hpp"

namespace fm {

struct ObjectAccess {
    static void bind(Object& o, HandleSlot* slot) {
        o.slot_ = slot;
        slot->target = &o;
    }
};

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->destroying_) {
            mark_destroying(*o);
            doomed_objects_.push_back(o.get());
        }
    delayed_.clear();
    close_systems();
    run_destruction();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
}

// ---- creation ----

void Scene::adopt(SceneObject* object) {
    HandleSlot* slot = handles::acquire();
    ObjectAccess::bind(*object, slot);
    object->scene_index_ = objects_.size();
    objects_.emplace_back(object);
    object->root_index_ = roots_.size();
    roots_.push_back(object);
}

void Scene::parent_changed(SceneObject& object) {
    if (object.transform().parent()) {
        leave_roots(object);
    } else if (object.root_index_ == SceneObject::not_a_root) {
        object.root_index_ = roots_.size();
        roots_.push_back(&object);
    }
}

void Scene::leave_roots(SceneObject& object) {
    const std::size_t i = object.root_index_;
    if (i == SceneObject::not_a_root) return;
    object.root_index_ = SceneObject::not_a_root;
    // An object created under a parent was the last root a moment ago.
    if (i + 1 == roots_.size()) {
        roots_.pop_back();
        return;
    }
    roots_[i] = nullptr;
    // Closed up once they are half the list: a pass over the roots skips few nulls.
    if (++root_gaps_ * 2 < roots_.size() + 64) return;
    std::erase(roots_, nullptr);
    root_gaps_ = 0;
    for (std::size_t k = 0; k < roots_.size(); ++k) roots_[k]->root_index_ = k;
}

SceneObject& Scene::create(std::string name, SceneObject* parent) {
    auto* o = new SceneObject(*this, std::move(name));
    adopt(o);
    if (parent) o->transform().set_parent(&parent->transform(), false);
    return *o;
}

void Scene::register_component(Component& component) {
    if (!component.handle_slot()) ObjectAccess::bind(component, handles::acquire());
    for (PhaseList* list : {&updates_, &late_updates_, &fixed_updates_}) list->members.push_back(&component);
}

SceneObject& Scene::copy_tree(const SceneObject& original) {
    // Pass 1: new objects for the whole tree, pose and settings copied; each original slot
    // learns where its copy lives, so that Ref copies made in pass 2 can follow.
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    std::vector<HandleSlot*> remapped;
    auto copy_node = [&](auto& self, const SceneObject& from, Transform* parent) -> SceneObject& {
        auto* to = new SceneObject(*this, from.name());
        adopt(to);
        to->tag_ = from.tag_;
        to->layer_ = from.layer_;
        to->active_self_ = from.active_self_;
        to->survives_scene_change_ = false;
        // Sized once: grown one by one, the lists of thousands of copies would keep unused room.
        to->components_.reserve(from.components_.size());
        to->transform_.children_.reserve(from.transform().child_count());
        if (parent) to->transform().set_parent(parent, false);
        to->transform().set_local_position(from.transform().local_position());
        to->transform().set_local_rotation(from.transform().local_rotation());
        to->transform().set_local_scale(from.transform().local_scale());
        from.handle_slot()->remap = to->handle_slot();
        remapped.push_back(from.handle_slot());
        pairs.emplace_back(&from, to);
        for (const auto& c : from.components_) {
            if (c->is_destroying()) continue;
            HandleSlot* slot = handles::acquire();
            c->handle_slot()->remap = slot;
            remapped.push_back(c->handle_slot());
        }
        for (Transform* child : from.transform().children())
            if (!child->object().is_destroying()) self(self, child->object(), &to->transform());
        return *to;
    };
    SceneObject& root = copy_node(copy_node, original, nullptr);

    // Pass 2: component copies; every Ref copied meanwhile is redirected into the copy.
    handles::remapping = true;
    for (auto& [from, to] : pairs) {
        for (const auto& c : from->components_) {
            if (c->is_destroying()) continue;
            Component* copy = c->clone_(*c);
            HandleSlot* slot = c->handle_slot()->remap;
            ObjectAccess::bind(*copy, slot);
            copy->owner_ = to;
            copy->clone_ = c->clone_;
            to->components_.emplace_back(copy);
            register_component(*copy);
        }
    }
    handles::remapping = false;
    for (HandleSlot* s : remapped) s->remap = nullptr;
    return root;
}

SceneObject& Scene::instantiate(const SceneObject& original) {
    ++activation_hold_;
    SceneObject& root = copy_tree(original);
    root.set_name(original.name() + std::string(clone_suffix));
    root.transform().set_local_position(original.transform().position());
    root.transform().set_local_rotation(original.transform().rotation());
    root.transform().set_local_scale(original.transform().lossy_scale());
    --activation_hold_;
    if (activation_hold_ == 0) root.refresh_hierarchy_activity(true);
    return root;
}

SceneObject& Scene::instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation) {
    ++activation_hold_;
    SceneObject& root = copy_tree(original);
    root.set_name(original.name() + std::string(clone_suffix));
    root.transform().set_local_position(position);
    root.transform().set_local_rotation(rotation);
    root.transform().set_local_scale(original.transform().local_scale());
    --activation_hold_;
    if (activation_hold_ == 0) root.refresh_hierarchy_activity(true);
    return root;
}

SceneObject& Scene::instantiate(const SceneObject& original, Transform* parent, bool keep_world_pose) {
    ++activation_hold_;
    SceneObject& root = copy_tree(original);
    root.set_name(original.name() + std::string(clone_suffix));
    if (keep_world_pose) {
        root.transform().set_local_position(original.transform().position());
        root.transform().set_local_rotation(original.transform().rotation());
        root.transform().set_local_scale(original.transform().lossy_scale());
        root.transform().set_parent(parent, true);
    } else {
        root.transform().set_local_position(original.transform().local_position());
        root.transform().set_local_rotation(original.transform().local_rotation());
        root.transform().set_local_scale(original.transform().local_scale());
        root.transform().set_parent(parent, false);
    }
    --activation_hold_;
    if (activation_hold_ == 0) root.refresh_hierarchy_activity(true);
    return root;
}

// ---- finding ----

SceneObject* Scene::find(std::string_view name, bool include_inactive) const {
    for (const auto& o : objects_)
        if (!o->is_destroying() && (include_inactive || o->active_in_hierarchy()) && o->name() == name) return o.get();
    return nullptr;
}

SceneObject* Scene::find_with_tag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->is_destroying() && o->active_in_hierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::find_all_with_tag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->is_destroying() && o->active_in_hierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

// ---- frame phases ----

void Scene::run_starts() {
    // start() may make further components live; they start in this same pass.
    for (std::size_t i = 0; i < pending_starts_.size(); ++i) {
        Component* c = pending_starts_[i];
        if (c->started_ || c->destroying_ || !c->live_) continue;
        c->started_ = true;
        c->start();
    }
    pending_starts_.erase(std::remove_if(pending_starts_.begin(), pending_starts_.end(),
                                         [](Component* c) { return c->started_ || c->destroying_; }),
                          pending_starts_.end());
}

template <class Call>
void Scene::run_phase(PhaseList& list, Call call) {
    const std::size_t n = list.members.size();  // components added now wait for their start
    bool dropped = false;
    // Thousands of components, each in its own allocation: asking for one a few places ahead
    // while this one runs hides most of the wait for memory. Its first line (which says whether
    // it has a prefetch hint) comes first, then each depth of its hint, each a step closer.
    constexpr std::size_t step = 4;
    constexpr int depths = 3;
    for (std::size_t i = 0; i < n; ++i) {
        if (i + (depths + 1) * step < n) __builtin_prefetch(list.members[i + (depths + 1) * step]);
        for (int depth = 0; depth < depths; ++depth) {
            const std::size_t ahead = i + static_cast<std::size_t>(depths - depth) * step;
            if (ahead < n && list.members[ahead]->prefetches_) list.members[ahead]->prefetch(depth);
        }
        Component* c = list.members[i];
        if (!c->live_ || !c->started_) continue;
        call(*c);
        if (c->idle_phases_ & list.idle_bit) {
            list.members[i] = nullptr;
            dropped = true;
        }
    }
    if (dropped) std::erase(list.members, nullptr);
}

void Scene::run_updates(float dt) {
    run_phase(updates_, [dt](Component& c) { c.update(dt); });
    // By index: a system may add another while it steps.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->frame_step(dt);
}

void Scene::run_late_updates(float dt) {
    run_phase(late_updates_, [dt](Component& c) { c.late_update(dt); });
}

void Scene::run_fixed_step(float dt) {
    run_phase(fixed_updates_, [dt](Component& c) { c.fixed_update(dt); });
    // By index: a system may add another while it steps.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->fixed_step(dt);
}

// ---- routines ----

void Scene::start_routine(Component& owner, Routine routine) {
    RoutineEntry entry{routine.release(), Ref<Component>(&owner), 0.0, 0};
    if (!entry.handle) return;
    if (owner.destroying_) {
        entry.handle.destroy();
        return;
    }
    if (resume(entry)) routines_.push_back(entry);
}

bool Scene::resume(RoutineEntry& entry) {
    Component* outer_owner = std::exchange(running_owner_, entry.owner.get());
    bool outer_cancelled = std::exchange(running_cancelled_, false);
    entry.handle.resume();
    bool cancelled = running_cancelled_;
    running_owner_ = outer_owner;
    running_cancelled_ = outer_cancelled;

    if (entry.handle.promise().error) {
        try {
            std::rethrow_exception(entry.handle.promise().error);
        } catch (const std::exception& e) {
            engine_->log().error(std::string("routine stopped by an error: ") + e.what());
        } catch (...) {
            engine_->log().error("routine stopped by an unknown error");
        }
    }
    if (entry.handle.done() || cancelled) {
        entry.handle.destroy();
        entry.handle = {};
        return false;
    }
    entry.wake_time = engine_->time().time() + entry.handle.promise().wait_seconds;
    entry.frame = engine_->time().frame_count();
    return true;
}

void Scene::run_routines() {
    const double now = engine_->time().time();
    const std::uint64_t frame = engine_->time().frame_count();
    const std::size_t n = routines_.size();  // routines started meanwhile already ran their first steps
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry entry = routines_[i];
        if (!entry.handle) continue;
        Component* owner = entry.owner.get();
        if (!owner || owner->destroying_) {
            entry.handle.destroy();
            routines_[i].handle = {};
            continue;
        }
        if (entry.frame >= frame || now + 1e-9 < entry.wake_time) continue;
        routines_[i].handle = {};  // out of reach of stop_routines while it runs
        if (resume(entry)) routines_[i] = entry;
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return !r.handle; }),
                    routines_.end());
}

void Scene::stop_routines(Component& owner) {
    for (auto& r : routines_) {
        if (r.handle && r.owner.get() == &owner) {
            r.handle.destroy();
            r.handle = {};
        }
    }
    if (running_owner_ == &owner) running_cancelled_ = true;
}

std::size_t Scene::routine_count() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return bool(r.handle); }));
}

// ---- destruction ----

void Scene::mark_destroying(SceneObject& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    for (auto& c : object.components_) c->destroying_ = true;
    for (Transform* child : object.transform().children()) mark_destroying(child->object());
}

void Scene::destroy(SceneObject& object, float delay) {
    if (object.destroying_) return;
    if (delay > 0.0f) {
        delayed_.push_back({Ref<SceneObject>(&object), {}, engine_->time().time() + delay});
        return;
    }
    mark_destroying(object);
    doomed_objects_.push_back(&object);
}

void Scene::destroy(Component& component, float delay) {
    if (component.destroying_) return;
    if (delay > 0.0f) {
        delayed_.push_back({{}, Ref<Component>(&component), engine_->time().time() + delay});
        return;
    }
    component.destroying_ = true;
    doomed_components_.push_back(&component);
}

void Scene::finish_destruction(std::vector<SceneObject*>& objects, std::vector<Component*>& components) {
    // Every dying object's tree, children included, each once, in a stable order; marked by its
    // place in the list, which a closing scene's hundreds of thousands of objects fill anyway.
    std::vector<SceneObject*> tree;
    std::vector<bool> in_tree(objects_.size());
    auto gather = [&](auto& self, SceneObject* o) -> void {
        if (in_tree[o->scene_index_]) return;
        in_tree[o->scene_index_] = true;
        tree.push_back(o);
        for (Transform* c : o->transform().children()) self(self, &c->object());
    };
    for (SceneObject* o : objects) gather(gather, o);

    std::vector<Component*> dying;
    std::vector<Component*> alone;  // destroyed without their object
    for (Component* c : components)
        if (!c->owner_->destroying_) alone.push_back(c);
    dying = alone;
    for (SceneObject* o : tree)
        for (auto& c : o->components_) dying.push_back(c.get());

    // Hooks first, while everything that dies this frame still exists.
    for (Component* c : dying) {
        if (c->live_) {
            c->live_ = false;
            c->on_disable();
        }
        if (c->awoken_) c->on_destroy();
    }
    // Their routines in one pass over the routines, not one for each dying component.
    for (RoutineEntry& r : routines_)
        if (const Component* owner = r.handle ? r.owner.get() : nullptr; owner && owner->destroying_) {
            r.handle.destroy();
            r.handle = {};
        }
    if (running_owner_ && running_owner_->destroying_) running_cancelled_ = true;
    // Then the handles: from here on every Ref to them reads as null.
    pending_starts_.erase(std::remove_if(pending_starts_.begin(), pending_starts_.end(),
                                         [](Component* c) { return c->destroying_; }),
                          pending_starts_.end());
    for (Component* c : dying) handles::release(c->handle_slot());
    // Every component marked for destruction goes before the next phase runs, those that the
    // hooks above marked included: they follow in the next pass of run_destruction.
    if (!dying.empty())
        for (PhaseList* list : {&updates_, &late_updates_, &fixed_updates_})
            std::erase_if(list->members, [](const Component* c) { return c->destroying_; });
    for (Component* c : alone) {
        auto& list = c->owner_->components_;
        list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
    }
    for (SceneObject* o : tree) {
        handles::release(o->handle_slot());
        // Out of the list of a parent that outlives this pass (one a hook made, or doomed for
        // the next pass, included), which must never reach the child freed here.
        Transform* p = o->transform().parent();
        const std::size_t parent_index = p ? p->object().scene_index_ : 0;
        if (p && (parent_index >= in_tree.size() || !in_tree[parent_index])) {
            auto& siblings = p->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &o->transform()), siblings.end());
        }
    }
    remove_objects(tree, in_tree);
}

void Scene::remove_objects(const std::vector<SceneObject*>& tree, const std::vector<bool>& in_tree) {
    for (SceneObject* o : tree) leave_roots(*o);
    // A few objects each take the last one's place. A large share of the list (a scene closing)
    // goes in one pass that closes the gaps, instead of moving an object into every gap.
    if (tree.size() * 8 < objects_.size()) {
        for (SceneObject* o : tree) {
            const std::size_t i = o->scene_index_;
            std::unique_ptr<SceneObject> owned = std::move(objects_[i]);
            if (i + 1 != objects_.size()) {
                objects_[i] = std::move(objects_.back());
                objects_[i]->scene_index_ = i;
            }
            objects_.pop_back();
            // `owned` frees the object and its components here.
        }
        return;
    }
    std::vector<std::unique_ptr<SceneObject>> gone;
    gone.reserve(tree.size());
    std::size_t kept = 0;
    // The hooks may have added objects past the marks: those stay.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (i < in_tree.size() && in_tree[i]) {
            gone.push_back(std::move(objects_[i]));
        } else {
            if (kept != i) {
                objects_[kept] = std::move(objects_[i]);
                objects_[kept]->scene_index_ = kept;
            }
            ++kept;
        }
    }
    objects_.resize(kept);
    // `gone` frees the objects and their components here, in the scene's order.
}

void Scene::run_destruction() {
    const double now = engine_->time().time();
    for (auto& d : delayed_) {
        if (now + 1e-9 < d.time) continue;
        if (SceneObject* o = d.object.get()) destroy(*o);
        if (Component* c = d.component.get()) destroy(*c);
        d.time = -1.0;
        d.object.reset();
        d.component.reset();
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const DelayedDestroy& d) { return d.time < 0.0; }),
                   delayed_.end());
    // on_destroy hooks may destroy more; keep going until nothing is left.
    while (!doomed_objects_.empty() || !doomed_components_.empty()) {
        std::vector<SceneObject*> objects;
        std::vector<Component*> components;
        objects.swap(doomed_objects_);
        components.swap(doomed_components_);
        finish_destruction(objects, components);
    }
}

void Scene::close_systems() {
    for (const SystemEntry& s : systems_) s.system->scene_closing();
}

void Scene::unload(int next_index, std::string next_name) {
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->survives_scene_change() && !o->destroying_) roots.push_back(o.get());
    for (SceneObject* r : roots) {
        mark_destroying(*r);
        doomed_objects_.push_back(r);
    }
    delayed_.clear();
    close_systems();
    run_destruction();
    index_ = next_index;
    name_ = std::move(next_name);
    settings = SceneSettings{};
    // By index: a system may add another while it steps.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->scene_loaded();
}

}  // namespace fm
