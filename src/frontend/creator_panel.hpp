#pragma once
// CreatorPanel: the sandbox creator's buttons. In a sandbox game each puts one new creature (a
// nest worker, a big-headed or an enlarged soldier, a young queen, a male or a larva) into the
// world above the point marked in the nest view; in a normal game the panel removes itself once
// the game mode is known.

#include <cstdint>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Ant_Brain;
class AntColony;
class Data_Manager;
class Loader;
class Nest_Camer_Mover;

class CreatorPanel : public Component {
public:
    // New creatures appear this high above the marker and settle onto the floor.
    static constexpr float drop_height = 4.0f;
    // An enlarged soldier grows by this many times the worker template's size.
    static constexpr float soldier_growth = 1.7f;

    Ref<Data_Manager> data;
    Ref<Loader> loader;
    Ref<Nest_Camer_Mover> cam_mover;
    Ref<AntColony> colony;

    void start() override;

    void add_ant();
    void add_ant_soldier();
    void add__soldier();
    void add_queen();
    void add_male();
    void add_larva();

private:
    // An inactive copy of the template above the marker, or nullptr without a marker or a template.
    SceneObject* spawn(const Ref<SceneObject>& template_object) const;
    // A copy of an ant template above the marker, registered in `list` as a nest ant of caste 1.
    Ant_Brain* add_to(const Ref<SceneObject>& template_object, std::vector<Ref<Ant_Brain>> AntColony::*list, bool male);
};

}  // namespace fm
