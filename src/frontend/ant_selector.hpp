#pragma once
// Ant_Selector: the species picker of the main menu. It shows one species' ant at a time with
// its name; its current index decides which game scene a new game starts in.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui/text.hpp"

namespace fm {

class Ant_Selector : public Component {
public:
    std::vector<Ref<SceneObject>> ant_list;  // one model per species, in scene order
    std::vector<std::string> ant_list_name;
    std::int32_t current_index = 0;
    Ref<ui::Text> txt_ant_name;

    void start() override;
    void next();
    void prev();

private:
    void show(std::int32_t index);
    std::int32_t species_count() const { return static_cast<std::int32_t>(ant_list.size()); }
};

}  // namespace fm
