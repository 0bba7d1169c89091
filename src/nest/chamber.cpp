#include "nest/chamber.hpp"

#include "colony/ant_colony.hpp"
#include "engine/scene.hpp"
#include "nest/dirt_block.hpp"

namespace fm {

namespace {
constexpr int dirt_of_a_burst_wall = 50;
}

void Chamber::start() {
    if (is_active) set_active();
    // The walls take their start projection after the piece has given them their direction.
    for (const Ref<SceneObject>& r : rock) {
        if (!r) continue;
        if (auto* block = r->get<DirtBlock>()) {
            block->set_grub_direction(transform());
            block->take_start_projection();
        }
    }
}

void Chamber::initiate(bool activate) {
    is_active = activate;
    if (!activate) return;
    for (const Ref<SceneObject>& r : rock) {
        if (!r) continue;
        if (auto* block = r->get<DirtBlock>()) block->generate_dirt_blocks(dirt_of_a_burst_wall);
        scene().destroy(*r);
    }
    set_active();
}

void Chamber::set_active() {
    is_active = true;
    if (!colony) return;
    for (Transform* child : transform().children())
        if (child->object().compare_tag("pos_point")) colony->nest_chambers.push_back(child->position());
}

void Chamber::remove_wall(SceneObject* current_rock) {
    if (rock.empty()) return;
    auto matches = [&](std::size_t i) { return i < rock.size() && rock[i].get() == current_rock; };
    if (current_rock && matches(0)) {
        scene().destroy(*current_rock);
        rock.erase(rock.begin());
    } else if (current_rock && matches(1)) {
        scene().destroy(*current_rock);
        rock.erase(rock.begin() + 1);
    }
    set_active();
}

}  // namespace fm
