#pragma once
// Insect_Brain: the agent record of an enemy insect. Ants bite it; the fight ends when it is
// gone or disabled.

#include "agents/ant_brain.hpp"

namespace fm {

class Insect_Brain : public Ant_Brain {
public:
    const char* class_name() const override { return "Insect_Brain"; }
};

}  // namespace fm
