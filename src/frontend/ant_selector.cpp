/*
 * Keeps one model of the list active at a time. start switches them all off, and from then on show
 * does each change: it puts out the model at current_index, lights the new one and writes its
 * name.
 */
#include "frontend/ant_selector.hpp"

namespace fm {

void Ant_Selector::start() {
    for (const Ref<SceneObject>& model : ant_list)
        if (SceneObject* o = model.get()) o->set_active(false);
    show(0);
}

void Ant_Selector::next() {
    if (species_count() > 0) show((current_index + 1) % species_count());
}

void Ant_Selector::prev() {
    // Adding the count first keeps the remainder from going negative: with 4 species, index 0
    // gives (0 + 4 - 1) % 4 = 3.
    if (species_count() > 0) show((current_index + species_count() - 1) % species_count());
}

void Ant_Selector::show(std::int32_t index) {
    if (current_index >= 0 && current_index < species_count())
        if (SceneObject* old = ant_list[static_cast<std::size_t>(current_index)].get()) old->set_active(false);
    current_index = index;
    if (index < species_count())
        if (SceneObject* model = ant_list[static_cast<std::size_t>(index)].get()) model->set_active(true);
    if (ui::Text* label = txt_ant_name.get())
        label->text = index < static_cast<std::int32_t>(ant_list_name.size()) ? ant_list_name[static_cast<std::size_t>(index)] : "";
}

}  // namespace fm
