/*
 * Decides which nest pieces can be built at the current dock and starts the chosen one.
 * configure_buttons has the checkers set up their buttons, each asking refusal() about its build
 * kind. A click travels from the checker to the panel, which asks refusal() again and then either
 * shows the reason or hands the template and the nest to the dock's Build_Initiator and hides
 * itself. current_dock has to be set before the buttons are configured, or nothing is set up.
 */
#include "nest/build_panel.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "nest/build_initiator.hpp"
#include "nest/nest_info.hpp"

namespace fm {

void Build_Panel::configure_buttons() {
    if (!current_dock) return;
    tell("");
    const std::vector<Transform*>& children = transform().children();
    // Adding 1 to i, not subtracting 1 from size(), keeps an empty child list from wrapping round
    // to a huge unsigned bound.
    for (std::size_t i = 0; i + 1 < children.size(); ++i)
        if (auto* checker = children[i]->object().get<cave_intersecton_checker>()) checker->init();
}

Build_Initiator* Build_Panel::current_builder() const {
    return current_dock ? current_dock->get<Build_Initiator>() : nullptr;
}

SceneObject* Build_Panel::cave_type(std::int32_t build_kind) const {
    if (build_kind < 0 || static_cast<std::size_t>(build_kind) >= cave_types.size()) return nullptr;
    return cave_types[static_cast<std::size_t>(build_kind)].get();
}

const char* Build_Panel::refusal(std::int32_t build_kind) const {
    Build_Initiator* builder = current_builder();
    const SceneObject* type = cave_type(build_kind);
    if (!builder || !nest || !type) return no_template_text;
    if (builder->check_collison(type, *nest, 0, 0.0f)) return no_room_text;
    if (!builder->stays_underground(*type)) return surface_text;
    return nullptr;
}

void Build_Panel::selected_build_type(std::int32_t build_kind) {
    Build_Initiator* builder = current_builder();
    if (!builder) return;
    if (!cave_type(build_kind))
        engine().log().error("build: no template for build kind " + std::to_string(build_kind) + "; nothing is built");
    // The nest may have changed since the buttons were set up.
    if (const char* why = refusal(build_kind)) {
        tell(why);
        return;
    }
    // No refusal means that the builder, the nest and the template exist and the index is in
    // range, so the list is indexed unchecked.
    builder->start_build(cave_types[static_cast<std::size_t>(build_kind)], nest);
    hide();
}

void Build_Panel::show() { object().set_active(true); }

void Build_Panel::hide() { object().set_active(false); }

void Build_Panel::tell(const std::string& text) {
    if (notice) notice->text = text;
}

void cave_intersecton_checker::init() {
    btn = object().get<ui::Button>();
    Build_Panel* panel = builder_panel.get();
    if (btn) {
        // init runs again on each configure_buttons, and a listener left from the last run would
        // start the build twice.
        btn->on_click.remove_all_listeners();
        btn->on_click.add_listener([self = Ref<cave_intersecton_checker>(this)] {
            if (self) self->selected_build_type(self->cave_type);
        });
    }
    engine().log().info("init");
    builder = panel ? panel->current_builder() : nullptr;
    const char* why = panel ? panel->refusal(cave_type) : Build_Panel::no_template_text;
    if (btn) btn->interactable = why == nullptr;
    // Comparing pointers is enough to tell the reasons apart, because refusal() returns the
    // panel's own constants.
    if (label) label->text = !why ? caption : caption + (why == Build_Panel::surface_text ? "  (too shallow)" : "  (no room)");
}

void cave_intersecton_checker::selected_build_type(std::int32_t build_kind) {
    engine().log().info("buil btn clicked");
    if (Build_Panel* panel = builder_panel.get()) panel->selected_build_type(build_kind);
}

}  // namespace fm
