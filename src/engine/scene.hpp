#pragma once
// A scene owns its objects and runs their components.
//
// One frame, as Engine::step drives it:
//   1. pending starts    start() of every component that became live since the last frame
//   2. routines          timed routines whose wait is over resume
//   3. updates           update(dt) of live components, then each system's frame_step
//   4. late updates      late-following work such as cameras
//   5. fixed steps       for each physics step due: fixed_update(step), then each system's fixed_step
//   6. destruction       objects and components destroyed this frame (or whose delay ran out) go
//   7. scene switch      a requested scene replaces this one's content
// Routines resume before the updates so that what an update sets is what the frame shows: a
// one-shot animation re-armed every frame stays on although older routines reset it meanwhile.
// Destruction waits for the end of the frame, so every pointer taken during a frame stays valid
// until then; across frames hold Ref<T>.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/scene_object.hpp"
#include "engine/scene_settings.hpp"
#include "engine/scene_system.hpp"

namespace fm {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& engine() const { return *engine_; }

    // Index and name in the scene list of the content loaded into this scene.
    int index() const { return index_; }
    const std::string& name() const { return name_; }
    SceneSettings settings;

    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    // The ending of every copy's name: what a copy was made from is its name without it.
    static constexpr std::string_view clone_suffix = "(Clone)";

    // Deep copy of an object tree: the copy is named after the original plus clone_suffix, its
    // components are copies, and references that point inside the original tree point inside the
    // copy. Awake runs once the whole copy exists.
    SceneObject& instantiate(const SceneObject& original);
    SceneObject& instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation);
    SceneObject& instantiate(const SceneObject& original, Transform* parent, bool keep_world_pose = false);

    // Destroys at the end of the frame, or after `delay` seconds of game time.
    void destroy(SceneObject& object, float delay = 0.0f);
    void destroy(Component& component, float delay = 0.0f);

    // Active objects only unless asked otherwise.
    SceneObject* find(std::string_view name, bool include_inactive = false) const;
    SceneObject* find_with_tag(std::string_view tag) const;
    std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
    template <class T>
    T* find_component(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> find_components(bool include_inactive = false) const;
    std::size_t object_count() const { return objects_.size(); }
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    // The objects without a parent, dying ones included, in the order they became roots, with a
    // null where one has since gone or taken a parent: a pass over every tree starts here
    // instead of asking each of the scene's objects for its parent.
    const std::vector<SceneObject*>& roots() const { return roots_; }

    template <class T, class... Args>
    T& add_system(Args&&... args);
    template <class T>
    T* system() const;

    // Frame phases; Engine::step runs them in the order above.
    void run_starts();
    void run_updates(float dt);
    void run_late_updates(float dt);
    void run_routines();
    void run_fixed_step(float dt);
    void run_destruction();
    // Destroys every object that does not survive a scene change, at once.
    void unload(int next_index, std::string next_name);

    std::size_t routine_count() const;

private:
    friend class Component;
    friend class SceneObject;

    struct RoutineEntry {
        Routine::Handle handle;
        Ref<Component> owner;
        double wake_time = 0.0;
        std::uint64_t frame = 0;  // the frame it suspended in; it resumes in a later one
    };
    struct DelayedDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double time = 0.0;
    };

    void adopt(SceneObject* object);
    // Keeps roots() up to date when the object's parent changes, or when it goes.
    void parent_changed(SceneObject& object);
    void leave_roots(SceneObject& object);
    void register_component(Component& component);
    void queue_start(Component& component) { pending_starts_.push_back(&component); }
    void start_routine(Component& owner, Routine routine);
    void stop_routines(Component& owner);
    // Runs a routine until its next wait; false when it has finished.
    bool resume(RoutineEntry& entry);

    void mark_destroying(SceneObject& object);
    void finish_destruction(std::vector<SceneObject*>& objects, std::vector<Component*>& components);
    // The objects of `tree`, whose places in the list `in_tree` marks.
    void remove_objects(const std::vector<SceneObject*>& tree, const std::vector<bool>& in_tree);

    // The components one frame phase visits, in creation order: every component until its first
    // visit shows that its class has no work in that phase.
    struct PhaseList {
        std::vector<Component*> members;
        unsigned char idle_bit = 0;
    };
    template <class Call>
    void run_phase(PhaseList& list, Call call);

    SceneObject& copy_tree(const SceneObject& original);
    // Tells the systems that the scene closes, once its dying objects are marked.
    void close_systems();

    Engine* engine_;
    int index_ = -1;
    std::string name_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::size_t root_gaps_ = 0;  // the nulls in roots_
    PhaseList updates_{{}, Component::idle_update};
    PhaseList late_updates_{{}, Component::idle_late_update};
    PhaseList fixed_updates_{{}, Component::idle_fixed_update};
    std::vector<Component*> pending_starts_;
    std::vector<SceneObject*> doomed_objects_;
    std::vector<Component*> doomed_components_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<RoutineEntry> routines_;
    Component* running_owner_ = nullptr;  // owner of the routine being resumed
    bool running_cancelled_ = false;       // its owner stopped its routines meanwhile
    int activation_hold_ = 0;  // while > 0, lifecycle hooks wait (a copy is being assembled)

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<SceneSystem> system;
    };
    std::vector<SystemEntry> systems_;
};

template <class T>
T* Scene::find_component(bool include_inactive) const {
    for (const auto& o : objects_)
        if (!o->is_destroying() && (include_inactive || o->active_in_hierarchy()))
            if (T* t = o->get<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::find_components(bool include_inactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_)
        if (!o->is_destroying() && (include_inactive || o->active_in_hierarchy()))
            for (T* t : o->get_all<T>()) out.push_back(t);
    return out;
}

template <class T, class... Args>
T& Scene::add_system(Args&&... args) {
    static_assert(std::is_base_of_v<SceneSystem, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    systems_.push_back({std::type_index(typeid(T)), std::move(owned)});
    return ref;
}

template <class T>
T* Scene::system() const {
    for (const auto& s : systems_)
        if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
    return nullptr;
}

}  // namespace fm
