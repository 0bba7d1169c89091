#pragma once
// Camera_Manager: the game screen is seen through one of three player cameras, cycled with a
// button (the third only while the player's ant is on the surface), or through the nest camera.
// The pheromone layer's visibility is carried from camera to camera.

#include <cstdint>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Camera;
class Nest_Camer_Mover;
class Player_Brain;

class Camera_Manager : public Component {
public:
    // Nest camera modes of set_nest_camera: a map over the player, the surface map, the nest home.
    static constexpr std::int32_t map_over_player = 4, surface_map = 1, nest_home = 2, closing = 0;

    Ref<SceneObject> camera1, camera2, camera3;
    Ref<SceneObject> camera_nest;
    // The nest view that works the nest camera while it is open.
    Ref<Nest_Camer_Mover> nest_mover;
    Ref<Player_Brain> player;
    Vec3 camera_nest_start{0.0f};
    std::int32_t cuurent_cam = -1;  // position in the cycle: -1, 0 or 1
    bool show_pheromons = false;

    void start() override;
    void update(float dt) override;

    void change_camera();
    void show_pheromon();
    void set_nest_camera(std::int32_t is_map);
    // The first active player camera, or nullptr.
    Camera* get_current_camer() const;
    bool IsLayerRendered(int layer) const;
    // Where the cycle stands, 0 to 2 for camera1 to camera3, or -1 without an active player camera.
    int current_index() const;

private:
    bool player_on_surface() const;
    Vec3 player_position() const;
};

// The surface as the cameras see it: z from 20 up and x within the terrain's usable width.
bool on_surface(const Vec3& p);

}  // namespace fm
