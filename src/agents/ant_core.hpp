#pragma once
// AntCore: the motor of one agent. It moves the body (random walk, free walking on the terrain,
// walking with the navigation agent), keeps it aligned with the ground or the tunnel floor,
// fights, holds and releases objects, lays eggs and drops pheromones. It has no timing of its
// own: the state machine calls one operation per frame and reads the flags below.

#include <cstdint>
#include <string>

#include "engine/math.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"
#include "engine/terrain.hpp"

namespace fm {

class AntColony;
class Ant_Brain;
class Animator_Object;
class MeshRenderer;
class NavAgent;

class AntCore {
public:
    Ref<NavAgent> nav_agent;
    Ref<Animator_Object> animator;
    Ref<Terrain> terrain;
    Ref<SceneObject> ant;
    Ref<AntColony> colony;
    Ref<Ant_Brain> ant_brain;
    Ref<MeshRenderer> renderer;
    Vec3 nest_pos{0.0f};
    std::int32_t state_walk_around = 0;
    Vec3 current_destination{0.0f};
    bool walked = false;
    float v = 4.0f;
    float v_attack = 8.0f;
    float timeCount = 0.0f;
    RaycastHit hit;
    bool is_at_destiantion = false;
    std::int32_t state_naviagte = 0;
    bool enemy_is_defeted = false;
    bool enemy_is_not_in_range = false;
    std::int32_t state_attack = 0;
    float beat_timer = 4.0f;
    std::string animate_attack_string = "attack";
    float Minx = 0.0f, Maxx = 0.0f;
    float Miny = 0.0f, Maxy = 0.0f;
    Quat lookRotation{1.0f, 0.0f, 0.0f, 0.0f};

    AntCore(Ref<NavAgent> nav_agent, Ref<Animator_Object> animator, Ref<Terrain> terrain,
            Ref<SceneObject> ant, Ref<AntColony> colony, Ref<SceneObject> render_obj);
    AntCore(const AntCore&) = delete;
    AntCore& operator=(const AntCore&) = delete;
    virtual ~AntCore() = default;

    virtual void update_area_boundary_params();
    virtual void perform_attack(SceneObject* enemy, float dt);

    void perfom_stop();
    void perfom_walk(float dt);
    // Virtual: an insect keeps its random walk inside the rectangle around its start point.
    virtual Vec3 selct_random_dest();
    void navigate_to_postion(const Vec3& pos, float min_dist, bool navigarte_with_agent, bool isplayer,
                             float dt);
    void navigate_to_postion_without_nav_agent(const Vec3& pos_dest, float min_dist, float dt);
    void movement_to_on_terrain(const Vec3& pos_dest, float dt);
    void update_roation(const Vec3& direct, float dt);
    Vec3 GetTerrainNormal() const;
    void perfom_grab();
    void perfom_eat();
    void take_object(SceneObject* obj, SceneObject* trans);
    void release_object(SceneObject* obj);
    void lay_eeg(const Ref<SceneObject>& egg_template, SceneObject* abdomen);
    void set_pheromon(const Ref<SceneObject>& pheromon, const Vec3& pos, const Ref<SceneObject>& pointer,
                      float life_time);
    void set_pheromon_to_enemy(const Ref<SceneObject>& pheromon, const Ref<SceneObject>& pointer,
                               float life_time);

    // Writes an animation name into the driver.
    void animate(const char* name);

protected:
    // One walking step towards `target`: snap to the ground, step forward, snap, turn.
    void walk_step(const Vec3& target, float dt);
    void snap();
    // Under the terrain's surface: in the nest below the ground.
    bool below_ground() const;
    // The terrain's height under `at`. A walking body asks for the same point several times a
    // frame (is it under the ground, then the snap before its step, which the step of the frame
    // before ended on), so the last answer is kept, and the samples of the cell it stands in.
    float ground_height(const Vec3& at) const;
    // One frame of going for a fight's target: with the navigation agent where there is one.
    void close_in(const Vec3& target, float dt);
    // `target` kept on the terrain with a margin, on its ground: each axis outside takes the
    // fallback's coordinate (x, z), itself kept inside.
    Vec3 on_terrain(Vec3 target, const Vec2& fallback) const;
    void arrived();
    bool body_visible() const;
    // The agent, if it is there and enabled.
    NavAgent* agent() const;

private:
    struct GroundSample {
        float x = 0.0f, z = 0.0f, height = 0.0f;
        bool known = false;
    };
    mutable GroundSample last_ground_;
    mutable TerrainData::Cell ground_cell_;  // the grid cell under the last new point
};

}  // namespace fm
