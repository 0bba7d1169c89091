#include "world/grabable_object.hpp"

#include <optional>

#include "colony/ant_colony.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene.hpp"

namespace fm {

namespace {

std::optional<Vec3> above(const Ref<SceneObject>& place, float height) {
    if (!place) return std::nullopt;
    return place->transform().position() + Vec3{0.0f, height, 0.0f};
}

// Where a fallen object goes back to, by what it is; nothing for what is not kept (dirt and
// anything unknown) or when its place is gone (a dead queen).
std::optional<Vec3> rescue_point(const std::string& piece_name, const AntColony& colony) {
    if (piece_name == "Apple piece" || piece_name == "Berry") return above(colony.food_chamber, 1.0f);
    if (piece_name == "Insect protein") return above(colony.protein_chamber, 1.0f);
    if (piece_name == "Ant Larva") return above(colony.larva_chamber, 2.0f);
    if (piece_name == "Ant Egg") return above(colony.ant_queen, 2.0f);
    return std::nullopt;
}

}  // namespace

void Grabable_Object::awake() {
    if (!body) body = object().get<Rigidbody>();
    if (!col)
        for (Collider* c : object().get_all<Collider>())
            if (!c->is_trigger()) {
                col = c;
                break;
            }
}

void Grabable_Object::fixed_update(float /*dt*/) {
    const Vec3 p = transform().position();
    const AntColony* home = colony.get();
    if (p.y > fallen_height || p.z > fallen_z_limit || !home) return;
    Rigidbody* rb = body ? body.get() : object().get<Rigidbody>();  // a body may come after the record
    if (rb) rb->set_velocity(Vec3{0.0f});
    if (const std::optional<Vec3> back = rescue_point(piece_name, *home))
        transform().set_position(*back);
    else
        scene().destroy(object());
}

Grabable_Object& make_protein_body(SceneObject& body, const Ref<ui::Image>& icon, const Ref<AntColony>& colony) {
    Grabable_Object& g = body.add<Grabable_Object>();
    g.is_reservated = false;
    g.is_food = true;
    g.type = "default";
    g.piece_name = "Insect protein";
    g.mandibeloffset = 0.0f;
    g.icon = icon;
    g.colony = colony;  // so that a body fallen out of the world is put back in the protein store
    g.enegy_amount = 5.0f;
    g.protein_amout = 1.0f;
    return g;
}

}  // namespace fm
