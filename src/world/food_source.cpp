#include "world/food_source.hpp"

#include "world/grabable_object.hpp"

namespace fm {

void Food_Source::start() { reduce_scale = transform().local_scale().x * reduce_size; }

void Food_Source::eat_piece() {
    size -= reduce_size;
    Vec3 s = transform().local_scale();
    s.x -= reduce_scale;
    s.z -= reduce_scale;
    // An insect body shrinks all over; fruit keeps its height.
    const Grabable_Object* piece = food_piece ? food_piece->get<Grabable_Object>() : nullptr;
    if (piece && piece->piece_name == "Insect protein") s.y -= reduce_scale;
    transform().set_local_scale(s);
}

}  // namespace fm
