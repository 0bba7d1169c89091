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
    // When the scene closes (another is loaded, or the scene goes), before its objects are
    // destroyed: every object but those that survive a scene change is marked as dying.
    virtual void scene_closing() {}
    // After another scene has been loaded into this one.
    virtual void scene_loaded() {}
};

}  // namespace fm
