#pragma once
// Larva_Brain: a larva grows while it has food, asks nest workers to feed it and to carry it to
// the larva chamber, pupates and hatches into an ant whose kind follows the food it received.

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class AntColony;
class Info;

class Larva_Brain : public Component {
public:
    // From this growth on the larva is a pupa and shows its pupa model.
    static constexpr float pupa_growth = 0.9f;

    float life_cycle = 10.0f;
    Ref<AntColony> colony;
    float life_timer = 10.0f;
    float growth = 0.0f;
    bool is_template = true;
    Ref<SceneObject> player_ui;  // the canvas labels are put under
    Ref<SceneObject> player;
    bool is_puppate = false;
    bool is_transported = false;
    float food = 1.0f;
    float nearest_ant_distance = 40.0f;
    float growth_step = 0.3f;
    float scale_step = 2.75f;
    bool is_puppy = false;
    Ref<SceneObject> PuppyMesh;
    Ref<SceneObject> current_txt_marker;
    Ref<SceneObject> label;  // the label template
    bool is_waiting_for_ant = false;
    Ref<SceneObject> species;
    Ref<SceneObject> queen_species;
    Ref<SceneObject> male_species;
    Ref<Info> msg_system;

    void start() override;
    void update(float dt) override;
    void on_destroy() override;

    void get_feed(float amount) {
        is_waiting_for_ant = false;
        food += amount;
    }
    void grow();

private:
    Routine Puppate();
    void transport_check();
    void update_label();
    void show_pupa(bool shown);
    bool pupa_shown() const;
};

}  // namespace fm
