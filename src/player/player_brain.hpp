#pragma once
// Player_Brain: the record of the player's ant. It keeps the ant's energy and health, picks what
// the ant is looking at (the focus) from taps, clicks, contacts and two short mandible rays,
// shows the button that acts on the focus, switches between the three bodies of the four
// characters, and handles death and respawn. The colony's creatures test for it and feed it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class AntColony;
class Ant_Brain;
class Animator_Object;
class AudioSource;
class Camera_Manager;
class Collider;
class Loader;
class Player_Movement;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class Player_Brain : public Component {
public:
    // Character codes.
    static constexpr std::int32_t worker = 0, queen = 1, male = 2, winged_queen = 3;
    static constexpr const char* low_energy_text = "Your energy level is too low. Eat some food!";

    Ref<AntColony> colony;
    float enegy_level = 1.0f;
    float health_level = 1.0f;
    float minimal_garb_distance = 4.0f;
    float minimal_eat_distance = 16.0f;
    float min_focus_distance = 4.0f;  // reach of the current focus; set with every focus
    float update_health_timer = 10.0f;  // the first health step 10 s after the start, then every second
    bool is_okay = true;                // the low-energy warning may be shown
    float farest_z = 200.0f;
    Vec3 start_trafo{0.0f};  // respawn point: the position at the start
    std::int32_t current_chracter = worker;

    Ref<SceneObject> mandibula_trans;  // mandible point of the current body; reaches start here
    Ref<SceneObject> mandibula_ant, mandibula_queen, mandibula_male;
    Ref<Animator_Object> animator;  // driver of the current body
    Ref<Animator_Object> animator_ant, animator_queen, animator_male;
    Ref<SceneObject> wing;  // the queen body's wings
    Ref<Player_Movement> mover;

    Ref<SceneObject> current_object_in_mandibuala;
    Ref<SceneObject> focused_object;
    Ref<ui::Button> current_focus_button;
    Ref<SceneObject> interact_marker;
    Ref<SceneObject> feed_object;  // larva or queen within reach for feeding
    bool is_grubing = false;
    float prev_timer_clicked = 0.0f;
    Color oldcolor = Color::white();
    std::string imgpreviewold;

    // The canvas.
    Ref<ui::Button> interact_button, mandibel_button, pheromon_button, consume_button, feed_button;
    Ref<ui::Button> grubing_help_button;  // asks nearby ants to help digging
    Ref<SceneObject> fly_button, fly_down_button, btn_egg;
    Ref<ui::Text> txt_health, txt_enegy, txt_caste, txt_state, txt_build_progress, txt_btn_feed;
    Ref<SceneObject> intertact_panel, grabable_panel, chracter_change_panel, build_panel, pheromon_panel;
    Ref<SceneObject> die_diag, info_dialog;
    Ref<ui::Text> infodiagtxt;
    Ref<SceneObject> Enemey_txt;
    Ref<ui::Image> enemy_bar;
    Ref<ui::Image> previewImage;
    Ref<SceneObject> marker, marker2;  // marker templates; marker2 is shown above a focused creature
    Ref<Camera_Manager> camera_manager;
    Ref<Loader> loader;  // its save manager carries the sandbox flag

    // Recorded pheromone waypoints; entry 0 stands for no waypoint.
    std::vector<Vec3> dest_list;
    std::int32_t current_destination_index = 0;

    // Actions and pheromones (player_actions.cpp, player_routines.cpp, player_pheromones.cpp).
    static constexpr const char* egg_energy_text = "Your energy level is too low. Eat some food to lay an egg.";
    Ref<SceneObject> dirt_effect;     // dust effect template, shown while digging or building
    Ref<SceneObject> current_effect;  // the dust effect now shown
    Ref<SceneObject> dirt_piece;      // loose dirt that digging puts into the mandibles
    Ref<SceneObject> wall;            // wall piece built from dirt
    Ref<SceneObject> egg;             // egg laid by the player's queen
    Ref<AudioSource> attack_effect;   // the mandible sound
    Ref<SceneObject> pheromon;        // pointer pheromone template
    Ref<SceneObject> pheromon2;       // guide pheromone template, towards a waypoint
    Ref<SceneObject> Pheromone3;      // guide pheromone template, towards an enemy; may be empty
    float pheromon_life_time = 60.0f;
    Ref<ui::Button> phero_btn_show;   // green while the nest view draws the pheromone layer

    void start() override;
    void update(float dt) override;
    void on_trigger_enter(Collider& other) override;

    void set_player_character(std::int32_t i);
    void change_character();
    void change_charcter2(std::int32_t i);
    void show_panel_chracter();

    void set_on_focus_object(SceneObject* obj, float d, ui::Button* btn);
    // True when the focus on target is lost: off the reach, or (for loose objects) off the heading.
    bool calc_heading_angle(const SceneObject& target) const;
    // The contact rules, for a collider that touched the ant or that a mandible ray hit.
    void contact(Collider& other);

    void show_info_diag(const std::string& txt);
    void close_info_diag();

    void upadte_health_params();
    void die();
    void die_button_clicked();
    void respawn_cklciked();
    // An insect's blow reached the player's ant; the blow itself costs no health.
    virtual void player_hited();
    void fly_button_clicked();
    void fly_down_clicked();

    // --- The interaction panel (player_interact.cpp) ---
    // The label of the panel's feed-queen button; txt_btn_feed above labels the consume button.
    Ref<ui::Text> txt_btn_feed_mate;
    // Opens the interaction panel on the focused nest mate, or closes it; txt is the follow
    // button's label.
    void interact_button_clicked(ui::Text* txt);
    // The record of the focused creature when it is a living nest mate (no insect), else nullptr.
    Ant_Brain* focused_mate() const;
    // --- end of the interaction panel ---

    bool is_sandbox() const;
    // The mandible button shows the armed colour: a focus for the mandibles, or something held.
    bool mandibles_armed() const;
    bool is_dead() const;
    // The body of the current character, or nullptr.
    SceneObject* current_body() const;
    // Puts the ant back at the respawn point; `why` goes to the developer log.
    void put_back(const char* why);

    // The action buttons.
    void mandibel_button_clicked();
    void consume_button_clicked();
    void lay_egg_btn_clicked();
    void get_ants_for_grubing();
    // A build point calls this when the player starts a build there.
    void build();
    // The build panel closed.
    void disable_build_panel();
    // The pheromone buttons.
    void pheromon_button_clicked();
    void show_pheromon_panel();
    // Lays one pheromone where the ant stands; a pointer points along `facing`.
    void create_perhomon(const Vec3& facing);
    // Whether the nest view's camera draws `layer`.
    bool IsLayerRendered(int layer) const;

private:
    // The actions' timed routines; i is the wait in seconds.
    Routine grab(double i);
    Routine grab_empty(double i);
    Routine release(double i);
    Routine attack(double i);
    Routine eat(double i);
    Routine eat2(double i);
    Routine eat3(double i);
    Routine grub(double i);
    Routine consume_food();
    Routine destroyer(Ref<SceneObject> obj);
    Routine build_wall();
    Routine lay_egg(double i);
    Routine set_pheromon(double i, Vec3 facing);
    // Steps the routines share.
    void play_mandible_sound();
    void act_on_focus(bool double_press);
    void end_action();
    // Takes o into the mandibles: no gravity, kinematic, colliders off, at the mandible point.
    void hold(SceneObject& o);
    void take_copy(const SceneObject& piece_template, bool keep_collider);
    // Lets go of what the mandibles hold, as it was before it was taken.
    void drop_held();
    // The object panel and the consume button for what the mandibles took.
    void show_object(SceneObject& o);
    // Each frame: the mandibles hold what they think they hold, and stay armed only for a reason.
    void keep_mandibles_true();
    void show_dust();
    void hide_dust();
    void colour_phero_btn_show();
    // The build point seam (player_build_point.cpp).
    static bool is_build_point(const SceneObject& o);
    void open_build_point(SceneObject& point);
    bool laying_egg_ = false;
    struct BodyState {
        bool had_body = false, gravity = true, kinematic = false;
    };
    BodyState held_body_;                         // the held object's body before it was taken
    std::vector<Ref<Collider>> held_colliders_;   // switched off while held

    Routine respawn();
    Routine hitting();
    void taps_and_clicks();
    void mandible_rays();
    void focus_loss();
    void update_enemy_display();
    void update_feeding_reach();
    void drop_marker();
    // A copy of `tmpl` 2 units above `creature`, upright on it and carried by it: interact_marker.
    void put_marker_over(SceneObject& creature, const SceneObject& tmpl);
    void set_mandible_armed(bool armed);
};

}  // namespace fm
