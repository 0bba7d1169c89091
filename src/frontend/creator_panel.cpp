/*
 * Adds ants and larvae to the nest from the loader's templates. spawn copies a template to a point
 * above the nest view's current marker; add_to then fills in the copy's Ant_Brain, enters it in
 * one of the colony's lists and activates it. start removes the panel's whole object when the game
 * mode turns out to be 0.
 */
#include "frontend/creator_panel.hpp"

#include "agents/ant_brain.hpp"
#include "agents/larva_brain.hpp"
#include "camera/nest_camer_mover.hpp"
#include "colony/ant_colony.hpp"
#include "engine/scene.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/loader.hpp"

namespace fm {

// The panel starts when the nest view first shows it, which may be long after the world was
// built: then the mode is known at once. Without a world builder the save manager's mode holds.
void CreatorPanel::start() {
    // The builder may call this later, when the panel may be gone, so it holds a Ref and tests it.
    const auto decide = [self = Ref<CreatorPanel>(this)](std::int32_t sandbox) {
        if (CreatorPanel* p = self.get(); p && sandbox == 0) p->scene().destroy(p->object());
    };
    if (Loader* builder = loader.get())
        builder->when_game_mode_known(decide);
    else
        decide(data ? data->is_sandbox_mode : 0);
}

// Gives null, and makes no copy, when the view, its marker or the template is missing. Activating
// the copy is left to the caller, once its fields are set.
SceneObject* CreatorPanel::spawn(const Ref<SceneObject>& template_object) const {
    const Nest_Camer_Mover* view = cam_mover.get();
    const SceneObject* at = view ? view->current_marker.get() : nullptr;
    const SceneObject* original = template_object.get();
    if (!at || !original) return nullptr;
    SceneObject& copy = scene().instantiate(*original);
    copy.transform().set_position(at->transform().position() + Vec3{0.0f, drop_height, 0.0f});
    return &copy;
}

// The list is a pointer to a member of AntColony, so each button picks the colony list its ant
// joins. The colony is looked up before spawn, so that without one no stray copy is made.
Ant_Brain* CreatorPanel::add_to(const Ref<SceneObject>& template_object, std::vector<Ref<Ant_Brain>> AntColony::*list,
                                bool male) {
    AntColony* c = colony.get();
    SceneObject* copy = c ? spawn(template_object) : nullptr;
    if (!copy) return nullptr;
    Ant_Brain* record = copy->get<Ant_Brain>();
    if (record) {
        record->caste = CASTE_NEST_WORKER;
        record->is_male = male;
        record->is_updating = true;
        (c->*list).push_back(record);
    }
    copy->set_active(true);
    // Null here means that the copy has no Ant_Brain; it has still been activated, but is in no
    // list.
    return record;
}

void CreatorPanel::add_ant() {
    if (loader) add_to(loader->ant, &AntColony::nest_ant, false);
}

void CreatorPanel::add_ant_soldier() {
    if (loader) add_to(loader->soldier, &AntColony::fouragier_ant, false);
}

void CreatorPanel::add__soldier() {
    if (!loader) return;
    const SceneObject* worker = loader->ant.get();
    Ant_Brain* record = add_to(loader->ant, &AntColony::fouragier_ant, false);
    if (!record || !worker) return;
    record->is_soldier = true;
    // This soldier is a copy of the worker template, so it is told apart by size: soldier_growth
    // times the template's overall scale is added to the copy's own local scale.
    record->set_body_scale(record->transform().local_scale() + soldier_growth * worker->transform().lossy_scale());
}

void CreatorPanel::add_queen() {
    if (loader) add_to(loader->queen, &AntColony::queen_ant, true);
}

void CreatorPanel::add_male() {
    if (loader) add_to(loader->male, &AntColony::male_ant, true);
}

void CreatorPanel::add_larva() {
    SceneObject* copy = loader ? spawn(loader->larva) : nullptr;
    if (!copy) return;
    // The flag is cleared before the activation, and the larva is entered in no colony list here.
    if (Larva_Brain* larva = copy->get<Larva_Brain>()) larva->is_template = false;
    copy->set_active(true);
}

}  // namespace fm
