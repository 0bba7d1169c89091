#pragma once
// OnDestroyManager: the main menu's set-up. It finds the game choice record that survives from
// an earlier visit, or makes one, and hands it to the menu controller and the scene manager.

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace fm {

class Scene_Manager;
class UI_Controller;

class OnDestroyManager : public Component {
public:
    Ref<Scene_Manager> scene_manager;
    Ref<UI_Controller> ui_comtroler;

    // Before the controllers' own set-up, which shows a message the record carries.
    void awake() override;
};

}  // namespace fm
