#pragma once
// Grabable_Object: the record of everything an ant can take into its mandibles — what it is, the
// energy and protein it holds, how it sits in the mandibles and the picture that stands for it.
// It also puts back what has fallen out of the world.

#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class AntColony;
class Collider;
class Rigidbody;
namespace ui {
class Image;
}

class Grabable_Object : public Component {
public:
    // Below this height (and not beyond fallen_z_limit) an object has fallen out of the world.
    static constexpr float fallen_height = -100.0f;
    static constexpr float fallen_z_limit = 800.0f;

    bool is_reservated = false;  // held, or chosen by someone on the way to it
    bool is_food = false;        // counts as colony food when put down
    std::string type = "default";  // "dirt" for loose dirt
    std::string piece_name;        // "Apple piece", "Berry", "Insect protein", "Ant Larva", "Ant Egg", "Dirt"
    float mandibeloffset = 0.0f;   // held this far in front of the mandibles
    Ref<ui::Image> icon;
    Ref<AntColony> colony;  // where a fallen object is put back; without it nothing is rescued
    float enegy_amount = 0.0f;
    float protein_amout = 0.0f;
    Ref<Rigidbody> body;
    // The object's solid collider. A moving body cannot carry a mesh collider in this engine, so
    // any solid shape serves.
    Ref<Collider> col;

    bool is_edible() const { return enegy_amount > 0.0f || protein_amout > 0.0f; }

    // Finds the body and the collider.
    void awake() override;
    // Rescues the object when it has fallen out of the world.
    void fixed_update(float dt) override;
};

// A dead creature's body becomes a piece of insect protein that ants and the player can carry and
// eat: this record, with the creature's icon and colony.
Grabable_Object& make_protein_body(SceneObject& body, const Ref<ui::Image>& icon, const Ref<AntColony>& colony);

}  // namespace fm
