/*
 * Counts the colony's members and writes the figures into the panel's texts. become_active walks
 * the larva and ant lists, refreshes the food lists and then fills the labels, nearly all of them
 * through show. Without a colony it returns before touching a label, so the old figures stay,
 * while a missing text is skipped without stopping the rest.
 */
#include "command/ant_statistic_panel.hpp"

#include <numeric>
#include <string>

#include "agents/larva_brain.hpp"
#include "colony/ant_colony.hpp"
#include "command/living_ants.hpp"
#include "engine/scene.hpp"
#include "engine/ui/text.hpp"
#include "nest/nest_info.hpp"

namespace fm {
namespace {

void show(const Ref<ui::Text>& t, std::size_t n, const char* suffix) {
    if (ui::Text* text = t.get()) text->text = std::to_string(n) + suffix;
}

}  // namespace

void AntStatisticPanel::become_active() {
    AntColony* c = colony.get();
    if (!c) return;
    std::size_t larvae = 0, pupae = 0;
    for (const Ref<SceneObject>& entry : c->larva) {
        const SceneObject* o = entry.get();
        if (!o) continue;
        // A brain exactly at pupa_growth already counts as a pupa; an object without a Larva_Brain
        // counts as a larva.
        const Larva_Brain* l = o->get<Larva_Brain>();
        (l && l->growth >= Larva_Brain::pupa_growth ? pupae : larvae) += 1;
    }
    std::size_t scouts = 0, soldiers = 0;
    for (const Ref<Ant_Brain>& entry : c->fouragier_ant)
        if (const Ant_Brain* ant = living(entry)) (ant->is_soldier ? soldiers : scouts) += 1;
    const std::size_t nest_ants = static_cast<std::size_t>(count_living(c->nest_ant));
    // Has to run before the food sizes are read below, so that they come from the refreshed lists.
    c->update_food_lists();

    if (ui::Text* t = txt_numberofqueens.get()) t->text = "1 Queen";
    // The 1 is the queen of the fixed line above; males and young queens are left out. 7 scouts, 2
    // soldiers and 3 nest ants give "13 Ants".
    show(txt_numberofants, scouts + soldiers + nest_ants + 1, " Ants");
    show(txt_numberoflarvaes, larvae, " Larvae");
    show(txt_puppae, pupae, " Pupae");
    // txt_numberofsoldier takes the scouts; the soldiers go to txt_soldier_ants.
    show(txt_numberofsoldier, scouts, " Scout Ants");
    show(txt_numberofworkers, nest_ants, " Nest Ants");
    show(txt_soldier_ants, soldiers, " Soldiers");
    show(txt_numberofmales, static_cast<std::size_t>(count_living(c->male_ant)), " Males");
    show(txt_numberofpsincess, static_cast<std::size_t>(count_living(c->queen_ant)), " Inftl. Queens");
    show(txt_numberofeggs, scene().find_all_with_tag("egg").size(), " Eggs");
    show(txt_numberofchambers, nest_info ? count_present(nest_info->chmaber_list) : 0, " Nest Chambers");
    show(txt_numbersoffood, c->apple_list.size() + c->berry_list.size() + c->protein_list.size(), "");
    show(txt_numberofapple, c->apple_list.size(), " Carbs");
    show(txt_numberofberry, c->berry_list.size(), " Berries");
    show(txt_numberofprotein, c->protein_list.size(), " Protein");

    const auto& killed = c->killed_insect;
    // A text's position here is its index into killed_insect, so both must keep the same order.
    const Ref<ui::Text>* kinds[] = {&txt_mantis, &txt_spider, &txt_scorp, &txt_wasp, &txt_ladybug, &txt_enemyant};
    for (std::size_t i = 0; i < std::size(kinds); ++i) show(*kinds[i], static_cast<std::size_t>(killed[i]), "");
    show(txt_killed_insect, static_cast<std::size_t>(std::accumulate(killed.begin(), killed.end(), 0)), "");
}

}  // namespace fm
