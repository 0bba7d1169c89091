#pragma once
// Nest_Camer_Mover: the nest view, a camera looking straight down on the nest. While open it pans
// and zooms by touch, mouse and buttons, shows or hides the pheromone, terrain and insect layers,
// keeps labelled markers over the queen and the four store chambers, and picks points on nest
// pieces: a picked point becomes the new place of the queen or of a store chamber, and a picked
// piece at an open end of the nest can be deleted. In sandbox play a picked build point opens the
// build panel. A controller picks with a pointer of its own: the left stick moves it over the
// nest, the fly button (A) picks under it; the mouse or a finger puts it away.
//
// The component lives on an object that stays active while the camera manager switches the
// camera itself on and off, so that its set-up and its sandbox check run from the scene's start.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class AntColony;
class Build_Panel;
class Camera;
class Loader;
namespace ui {
class Button;
class Text;
class WorldLabel;
}  // namespace ui

class Nest_Camer_Mover : public Component {
public:
    static constexpr float min_field_of_view = 10.0f, max_field_of_view = 60.0f;
    static constexpr float button_speed = 100.0f;  // units a second while a move button is held
    static constexpr float button_reach = 100.0f;  // how far the buttons take the camera from home
    static constexpr float zoom_step = 4.0f;
    // Piece deletion sends the ants this close to the piece back to the entrance.
    static constexpr float evacuation_radius = 20.0f;
    // A finger that moved less than this from where it touched down taps; more, it pans.
    static constexpr float tap_slop = 12.0f;

    Vec3 start_pos{0.0f};
    Ref<Camera> camera_my;
    Ref<SceneObject> current_selcted_chamber;
    Vec3 current_hit_pos{0.0f};  // the zero vector: no pick
    Ref<SceneObject> marker;     // template of the pick marker and the five place markers
    Ref<SceneObject> current_marker;
    Ref<AntColony> colony;
    Ref<ui::Button> btn_delte;
    Ref<ui::Button> btn_show_phero, btn_show_terrain, btn_show_insects;
    Color old_btn_color;
    Ref<ui::WorldLabel> label_queen, label_larva, label_food, label_protein, label_puppae;
    // Names the pick marker, which looks like the place markers.
    Ref<ui::WorldLabel> label_pick;
    Ref<SceneObject> target_queen, target_larva, target_food, target_protein, target_puppae;
    std::int32_t is_sandbox = 0;
    bool is_moving = false;
    Ref<Loader> loader;
    Ref<Build_Panel> build_panel;
    float zoom_speed = 0.3f;
    // The controller's pointer, drawn centred on where it points; hidden while there is none.
    Ref<ui::Text> pad_pointer;
    // Screen heights a second the pointer moves with the stick held all the way.
    static constexpr float pointer_speed = 0.6f;

    void start() override;
    void update(float dt) override;

    void prepare_mover();
    void move_right();
    void move_left();
    void move_up();
    void move_down();
    // Closer to the nest and farther from it.
    void zoom_in();
    void zoom_out();
    void clickedShow(ui::Button& button);
    bool IsLayerRendered(int layer) const;
    void set_marker_pos();
    void update_label_pos();
    bool is_end_chamber() const;
    void remove_marker();

    void resetqueen();
    void resetlarva();
    void resetnestchmaber();
    void resetprotein();
    void resetpuppae();
    // Deletes the picked piece, then has the save manager save and rebuild the built pieces.
    void delete_chamber();

    // Picks along the nest camera's ray through a screen point, as a tap or click does.
    void pick_at(Vec2 screen_point);
    // Where the controller's pointer is on the screen, if it is out.
    std::optional<Vec2> pointer() const { return pointer_; }

private:
    // Keeps the build panel for sandbox play once the world builder knows the mode.
    void cehck_sandbosmode();
    void set_game_mode(std::int32_t sandbox);
    void button_move(const Vec3& direction);
    bool check_pos_limits(const Vec3& position) const;
    void pan(Vec2 screen_delta);
    void zoom_by(float degrees);
    void gestures();
    void picking();
    // Moves the controller's pointer by the left stick and picks under it by the fly button.
    void pad_picking(float dt);
    void place_pointer();
    bool has_pick() const { return current_hit_pos != Vec3{0.0f}; }
    // Moves a store chamber's transform to the pick point and the markers with it.
    void relocate(const Ref<SceneObject>& chamber);
    // The picked piece's place in the nest's piece list, if it is one of the pieces.
    std::optional<std::size_t> picked_index() const;
    // An open end that was built in play: the starting pieces stay.
    bool can_delete() const;
    void destroy_place_markers();
    void colour_toggles();
    // The layers a toggle stands for; none for any other button.
    std::vector<int> toggled_layers(const ui::Button& button) const;

    // Where the finger that may become a tap touched down, and whether it stayed the only one.
    Vec2 tap_start_{0.0f};
    bool tap_possible_ = false;
    std::optional<Vec2> pointer_;
};

}  // namespace fm
