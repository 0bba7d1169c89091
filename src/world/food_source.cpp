#include "world/food_source.hpp"

#include <algorithm>

#include "engine/scene.hpp"
#include "world/food_source_generator.hpp"
#include "world/grabable_object.hpp"

namespace fm {

void Food_Source::start() { reduce_scale = transform().local_scale().x * reduce_size; }

void Food_Source::update(float /*dt*/) {
    if (size > 0.0f || object().is_destroying()) return;
    if (FoodSourceGenerator* generator = food_soruce_gen.get()) generator->generate_new_food_source(transform().position());
    scene().destroy(object());
}

void Food_Source::eat_piece() {
    size -= reduce_size;
    Vec3 s = transform().local_scale();
    // The last piece may take a little more than is left in single precision: a source ends flat,
    // never turned inside out.
    s.x = std::max(s.x - reduce_scale, 0.0f);
    s.z = std::max(s.z - reduce_scale, 0.0f);
    // An insect body shrinks all over; fruit keeps its height.
    const Grabable_Object* piece = food_piece ? food_piece->get<Grabable_Object>() : nullptr;
    if (piece && piece->piece_name == "Insect protein") s.y = std::max(s.y - reduce_scale, 0.0f);
    transform().set_local_scale(s);
}

}  // namespace fm
