#pragma once
// The nest's record in a game scene: Nest_Info listing the four starting pieces in their fixed
// order, and the build point at the starting nest's open end.

#include "content/nest/starting_nest.hpp"

namespace fm {
class AntColony;
class Nest_Info;
}  // namespace fm

namespace fm::content {

Nest_Info& build_nest_info(Scene& scene, AntColony& colony, const NestLayout& layout);

}  // namespace fm::content
