/*
 * Opens nest pieces and announces them to the colony and the navigation. A piece opens either
 * through initiate(true), which bursts its walls, or through remove_wall, which a DirtBlock calls
 * on its parent piece once it is dug through. Both end in set_active, and start() calls it too for
 * a piece that is already marked open.
 */
#include "nest/chamber.hpp"

#include "colony/ant_colony.hpp"
#include "engine/navigation/nav_link.hpp"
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
        // The dirt comes before the destruction because the block spawns it around its own
        // position.
        if (auto* block = r->get<DirtBlock>()) block->generate_dirt_blocks(dirt_of_a_burst_wall);
        scene().destroy(*r);
    }
    set_active();
}

void Chamber::set_active() {
    is_active = true;
    if (NavLink* link = object().get<NavLink>(); link && !link->enabled()) link->set_enabled(true);
    if (!colony) return;
    for (Transform* child : transform().children())
        if (child->object().compare_tag("pos_point")) colony->nest_chambers.push_back(child->position());
}

void Chamber::remove_wall(SceneObject* current_rock) {
    if (rock.empty()) return;
    // The bounds check lets remove_wall ask about the second wall when only one is left.
    auto matches = [&](std::size_t i) { return i < rock.size() && rock[i].get() == current_rock; };
    bool removed = false;
    if (current_rock && matches(0)) {
        scene().destroy(*current_rock);
        rock.erase(rock.begin());
        removed = true;
    } else if (current_rock && matches(1)) {
        scene().destroy(*current_rock);
        rock.erase(rock.begin() + 1);
        removed = true;
    }
    set_active();
    // A wall left standing blocked the way until now.
    if (removed) refresh_navigation();
}

void Chamber::refresh_navigation() {
    NavLink* link = object().get<NavLink>();
    if (!link) return;
    // Switching the link off first makes the switching on a real change even if it was enabled, so
    // it joins again.
    link->set_enabled(false);
    if (is_active) link->set_enabled(true);
}

}  // namespace fm
