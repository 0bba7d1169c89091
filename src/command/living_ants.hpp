#pragma once
// The colony's caste lists keep the entries of ants that died or were destroyed; the panels count
// and move only the living ones.

#include <vector>

#include "agents/ant_brain.hpp"
#include "engine/ref.hpp"

namespace fm {

inline Ant_Brain* living(const Ref<Ant_Brain>& entry) {
    Ant_Brain* ant = entry.get();
    return ant && !ant->is_dead ? ant : nullptr;
}

inline int count_living(const std::vector<Ref<Ant_Brain>>& list) {
    int n = 0;
    for (const Ref<Ant_Brain>& entry : list) n += living(entry) != nullptr;
    return n;
}

}  // namespace fm
