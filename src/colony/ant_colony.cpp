/*
 * Takes the nest and entrance positions once at scene start, then edits the colony's reference
 * lists on request. Erasing keeps the order of the remaining entries and touches only references,
 * not the objects behind them.
 */
#include "colony/ant_colony.hpp"

#include <algorithm>

namespace fm {
namespace {

template <class T>
bool remove_first(std::vector<Ref<T>>& list, const Ref<T>& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

template <class T>
void remove_empty(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

}  // namespace

// If either reference is empty, its position keeps the default from the class.
void AntColony::start() {
    if (SceneObject* n = nest.get()) nest_pos = n->transform().position();
    if (SceneObject* e = nest_entrance.get()) nest_entrance_pos = e->transform().position();
}

void AntColony::remove_food_from_colony(const Ref<SceneObject>& obj) {
    remove_first(food, obj);
    // Stops at the first kind list that held the piece.
    if (remove_first(berry_list, obj)) return;
    if (remove_first(apple_list, obj)) return;
    remove_first(protein_list, obj);
}

void AntColony::update_food_lists() {
    remove_empty(berry_list);
    remove_empty(apple_list);
    remove_empty(protein_list);
    remove_empty(food);
}

void AntColony::update_larva_list() { remove_empty(larva); }

}  // namespace fm
