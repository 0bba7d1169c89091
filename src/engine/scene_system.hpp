#pragma once
// A world-wide service that lives in a scene and steps with it: the physics world, the
// navigation crowd. Components reach it through Scene::system<T>().

namespace fm {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After the components' updates, each frame.
    virtual void frame_step(float /*dt*/) {}
    // After the components' fixed updates, each physics step (trigger events are sent from here).
    virtual void fixed_step(float /*dt*/) {}
    // After another scene has been loaded into this one.
    virtual void scene_loaded() {}
};

}  // namespace fm
