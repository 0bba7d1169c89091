#pragma once
// AntStatisticPanel: the colony window's statistics — ants by caste, brood, stored food, nest
// pieces and killed insects — counted afresh each time the panel is shown. Missing and dead
// creatures are not counted.

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace fm {

class AntColony;
class Nest_Info;
namespace ui {
class Text;
}

class AntStatisticPanel : public Component {
public:
    Ref<AntColony> colony;
    Ref<Nest_Info> nest_info;
    Ref<ui::Text> txt_numberofqueens, txt_numberofants, txt_numberoflarvaes, txt_puppae, txt_numberofsoldier,
        txt_numberofworkers, txt_soldier_ants, txt_numberofmales, txt_numberofpsincess, txt_numberofeggs,
        txt_numberofchambers, txt_numbersoffood, txt_numberofapple, txt_numberofberry, txt_numberofprotein;
    Ref<ui::Text> txt_mantis, txt_spider, txt_scorp, txt_wasp, txt_ladybug, txt_enemyant, txt_killed_insect;

    void become_active();
};

}  // namespace fm
