/*
 * Keeps an object's cached hierarchy activity up to date and brings new components into the scene.
 * Changes to the active flag and to the parent both end in refresh_hierarchy_activity, which
 * passes the result to the components and then down the child tree. Each object reads its parent's
 * cached flag, so a parent must be refreshed before its children.
 */
#include "engine/scene_object.hpp"

#include "engine/layers.hpp"
#include "engine/scene.hpp"
#include "engine/shared_text.hpp"

namespace fm {

namespace {

const std::string& untagged() {
    static const std::string& tag = shared_text("Untagged");
    return tag;
}

}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), tag_(&untagged()), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::set_tag(std::string_view tag) { tag_ = &shared_text(tag); }

void SceneObject::set_layer(int layer) { layer_ = (layer >= 0 && layer < layers::count) ? layer : 0; }

void SceneObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    refresh_hierarchy_activity();
}

void SceneObject::on_parent_changed() {
    scene_->parent_changed(*this);
    refresh_hierarchy_activity();
}

void SceneObject::refresh_hierarchy_activity(bool force) {
    const Transform* parent = transform_.parent();
    bool now = active_self_ && (!parent || parent->object().active_in_hierarchy_);
    bool changed = now != active_in_hierarchy_;
    active_in_hierarchy_ = now;
    // An unchanged result ends the walk here, as children depend on this object only through its
    // flag; force goes on regardless.
    if (!changed && !force) return;
    // Index loops: a hook may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->refresh_activity();
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->object().refresh_hierarchy_activity(force);
}

Component& SceneObject::attach(std::unique_ptr<Component> component, Component* (*clone)(const Component&)) {
    Component& c = *component;
    // The owner and clone function are set before registration and refresh_activity, so both steps
    // see a complete component.
    c.owner_ = this;
    c.clone_ = clone;
    components_.push_back(std::move(component));
    scene_->register_component(c);
    c.refresh_activity();
    return c;
}

}  // namespace fm
