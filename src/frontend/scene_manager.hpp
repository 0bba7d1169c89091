#pragma once
// Scene_Manager: the main menu's way into a game. A new game goes through the species picker;
// a saved game goes straight to the game scene its file's header names.

#include <cstdint>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Ant_Selector;
class Data_Manager;
class Game_Info;
class UI_Controller;

class Scene_Manager : public Component {
public:
    Ref<SceneObject> Load_Screen;
    Ref<SceneObject> selector_canvas;
    Ref<SceneObject> player_camvs;
    Ref<Ant_Selector> selector;
    Ref<Game_Info> info;
    Ref<Data_Manager> data;
    // Tells the player why a saved game cannot be played.
    Ref<UI_Controller> messages;

    void start() override;
    void load_new_scene();
    void back();
    void load_secene_final();
    void loadAdconsentScene();

    // The scene a saved game's header index plays in: 1 becomes 2, an index above 7 one less,
    // any other stays.
    static int scene_of_saved_index(std::int32_t index);
    // The species picker is open.
    bool picking_species() const;

private:
    void show_loading();
    void tell(const std::string& message);
};

}  // namespace fm
