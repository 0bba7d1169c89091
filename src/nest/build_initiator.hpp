#pragma once
// Build_Initiator: the build point at an open end of the nest. A build fits a copy of a piece
// template to the point after a delay, closed by its wall blocks in normal play and open at once
// in sandbox play; meanwhile the point watches the ground ahead and removes itself once another
// piece takes it.

#include <cstdint>
#include <optional>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Build_Panel;
class Nest_Info;

class Build_Initiator : public Component {
public:
    // Distance ahead of the point where the ground is watched, and how far down.
    static constexpr float watch_ahead = 6.0f;
    static constexpr float watch_depth = 15.0f;

    bool is_initaor = false;  // on a starting piece: used up by deactivation, so a reload can re-arm it
    Ref<SceneObject> stick_point;  // where the new piece's "Dock_in" goes
    Ref<SceneObject> player;       // the player's ant, when the player opened the panel here
    float build_timer = 4.0f;

    void start() override;
    void recheck();
    void show_build_panel(Build_Panel& build_panel);
    // Starts a build; a second one while the first is on its way is refused.
    void start_build(const Ref<SceneObject>& cave_template, const Ref<Nest_Info>& nest);
    // A copy of the template fitted to this point, or nullptr (logged) for a template without
    // a "Dock_in".
    SceneObject* set_cave(const SceneObject& cave_template);
    // True when the template's piece would land in an occupied cell of the nest grid (or cannot
    // be placed at all). The mask and scale modifier are not used.
    bool check_collison(const SceneObject* cave_template, Nest_Info& nest, std::uint32_t layer_mask,
                        float scale_modifier);
    static SceneObject* Find_Dock_one(const SceneObject& cave);
    // True when the template's piece would lie wholly under the ground, with at least `cover`
    // of earth over it: a piece may not break out into the open (nor into the entrance's cutting).
    bool stays_underground(const SceneObject& cave_template, float cover = 0.0f) const;

    bool is_building() const { return building_; }

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    // Where a copy of the template goes: turned to face back along the point, its "Dock_in" on
    // the stick point.
    std::optional<Pose> placement_of(const SceneObject& cave_template) const;
    Routine build(Ref<SceneObject> cave_template, Ref<Nest_Info> nest);
    Routine check_connection();
    void use_up();

    bool building_ = false;
};

}  // namespace fm
