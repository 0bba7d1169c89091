#pragma once
// Grabable_Object: the record of everything an ant can take into its mandibles — what it is, the
// energy and protein it holds, how it sits in the mandibles and the picture that stands for it.

#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace fm {

class AntColony;
class MeshCollider;
class Rigidbody;
namespace ui {
class Image;
}

class Grabable_Object : public Component {
public:
    bool is_reservated = false;
    bool is_food = false;
    std::string type = "default";
    std::string piece_name;
    float mandibeloffset = 0.0f;
    Ref<ui::Image> icon;
    Ref<AntColony> colony;
    float enegy_amount = 0.0f;
    float protein_amout = 0.0f;
    Ref<Rigidbody> body;
    Ref<MeshCollider> col;

    bool is_edible() const { return enegy_amount > 0.0f || protein_amout > 0.0f; }
};

}  // namespace fm
