#include "content/nest/nest_record.hpp"

#include "colony/ant_colony.hpp"
#include "engine/scene.hpp"
#include "nest/build_initiator.hpp"
#include "nest/chamber.hpp"
#include "nest/nest_info.hpp"

namespace fm::content {

Nest_Info& build_nest_info(Scene& scene, AntColony& colony, const NestLayout& layout) {
    Nest_Info& info = scene.create("Nest_Info").add<Nest_Info>();
    for (const Ref<SceneObject>& piece : layout.pieces) info.chmaber_list.push_back(piece);
    colony.nest_info = &info;
    if (SceneObject* starter = layout.build_starter.get()) {
        // A starting piece's build point is put away when used, so that a reload can re-arm it.
        Build_Initiator& point = starter->add<Build_Initiator>();
        point.is_initaor = true;
        point.stick_point = starter;
        if (Transform* dock = starter->transform().parent())
            if (Transform* piece = dock->parent())
                if (Chamber* chamber = piece->object().get<Chamber>()) chamber->builder = starter;
    }
    return info;
}

}  // namespace fm::content
