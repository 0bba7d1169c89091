/*
 * Ties a transform and a list of owned components to one object of a scene, and finds components
 * by type. A new component is built from its concrete type and handed to attach together with a
 * function that can copy it later. The lookups test the real type with dynamic_cast and pass over
 * components being destroyed. Activity is cached in each object and follows from its own flag and
 * its parent's cached one.
 */
#pragma once
// A named object in a scene: tag, layer, active flag, transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ref.hpp"
#include "engine/transform.hpp"

namespace fm {

class Scene;

class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return *tag_; }
    void set_tag(std::string_view tag);
    bool compare_tag(std::string_view tag) const { return *tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer);

    bool active_self() const { return active_self_; }
    // False when this object or an ancestor is switched off; the cached value is read, not worked
    // out on each call.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    // Keeps the object (a root object) when another scene is loaded.
    void set_survives_scene_change(bool survives) { survives_scene_change_ = survives; }
    bool survives_scene_change() const { return survives_scene_change_; }
    bool is_destroying() const { return destroying_; }

    template <class T, class... Args>
    T& add(Args&&... args);

    // The first component of type T (or derived from it), or nullptr.
    template <class T>
    T* get() const;
    // Also searches the children, depth first.
    template <class T>
    T* get_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_in_parent() const;
    template <class T>
    std::vector<T*> get_all() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    Component& attach(std::unique_ptr<Component> component, Component* (*clone)(const Component&));
    void on_parent_changed();
    // With force, components and children are refreshed even when the flag comes out the same.
    void refresh_hierarchy_activity(bool force = false);

    Scene* scene_;
    std::string name_;
    const std::string* tag_;  // a shared_text: thousands of objects carry the same few tags
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool survives_scene_change_ = false;
    bool destroying_ = false;
    std::size_t scene_index_ = 0;  // position in the scene's object list
    static constexpr std::size_t not_a_root = static_cast<std::size_t>(-1);
    // Starts at the largest size_t because 0 is a real position.
    std::size_t root_index_ = not_a_root;  // position in the scene's list of roots
    Transform transform_;
    // Declared after transform_, so the components are destroyed first and the transform still
    // exists while their destructors run.
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& SceneObject::add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be added");
    static_assert(std::is_copy_constructible_v<T>, "components must be copyable, for instantiate");
    // T is known only here, so the copy function is made now; it lets a component be copied as its
    // full type through a Component reference.
    auto clone = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...), clone));
}

template <class T>
T* SceneObject::get() const {
    // The first match in list order wins. T may also be an interface class, since dynamic_cast
    // tests the real type.
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->is_destroying()) return t;
    return nullptr;
}

template <class T>
T* SceneObject::get_in_children(bool include_inactive) const {
    // An inactive object is skipped itself, but its children are still visited.
    if (include_inactive || active_in_hierarchy_)
        if (T* t = get<T>()) return t;
    for (Transform* c : transform_.children())
        if (T* t = c->object().get_in_children<T>(include_inactive)) return t;
    return nullptr;
}

template <class T>
T* SceneObject::get_in_parent() const {
    // The search starts at this object and goes up to the root; inactive objects count too.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->object().get<T>()) return c;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::get_all() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->is_destroying()) out.push_back(t);
    return out;
}

}  // namespace fm
