#pragma once
// Build_Panel: the panel of build types for the build point it was opened at. Each type's button
// carries a cave_intersecton_checker, which lets it be clicked only when the type's piece fits
// the nest grid there. The panel's last child (its close button) is never a type's button.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Build_Initiator;
class Nest_Info;
namespace ui {
class Button;
class Text;
}  // namespace ui

class Build_Panel : public Component {
public:
    static constexpr const char* no_room_text = "There is no room for this piece here.";
    static constexpr const char* no_template_text = "This piece cannot be built.";
    static constexpr const char* surface_text = "This piece would break out of the ground here.";

    Ref<SceneObject> current_dock;
    Ref<Nest_Info> nest;
    std::vector<Ref<SceneObject>> cave_types;  // index = build kind
    // Tells the player why a choice was refused.
    Ref<ui::Text> notice;

    void configure_buttons();
    // Builds that type at the current dock and hides the panel; a type that does not fit, or whose
    // template is missing, is refused with a notice and the panel stays open.
    void selected_build_type(std::int32_t build_kind);
    void show();
    void hide();

    Build_Initiator* current_builder() const;
    // The template of a build kind, or nullptr.
    SceneObject* cave_type(std::int32_t build_kind) const;
    // Why the kind's piece cannot be built at the current dock (one of the texts above), or
    // nullptr when it fits: its cell of the nest grid is free and it stays under the ground.
    const char* refusal(std::int32_t build_kind) const;
    bool fits(std::int32_t build_kind) const { return refusal(build_kind) == nullptr; }

private:
    void tell(const std::string& text);
};

class cave_intersecton_checker : public Component {
public:
    Ref<Build_Panel> builder_panel;
    std::int32_t cave_type = 0;
    float check_scale_modifier = 5.0f;
    Ref<Build_Initiator> builder;
    Ref<ui::Button> btn;
    // The button's label and the type's name on it; a refused type says so there.
    Ref<ui::Text> label;
    std::string caption;

    void init();
    void selected_build_type(std::int32_t build_kind);
};

}  // namespace fm
