/*
 * Walks the nest's piece list once and derives five labels from three counters; without a
 * Nest_Info the labels keep their old text.
 */
#include "command/nest_control_panel.hpp"

#include <string>

#include "engine/ui/text.hpp"
#include "nest/chamber.hpp"
#include "nest/nest_info.hpp"

namespace fm {
namespace {

void show(const Ref<ui::Text>& t, int n, const char* suffix) {
    if (ui::Text* text = t.get()) text->text = std::to_string(n) + suffix;
}

}  // namespace

void NestControlPanel::become_active() {
    const Nest_Info* nest = nest_info.get();
    if (!nest) return;
    int pieces = 0, finished = 0, chambers = 0;
    // Pieces deleted in the nest view leave empty entries behind.
    for (const Ref<SceneObject>& entry : nest->chmaber_list) {
        const SceneObject* o = entry.get();
        const Chamber* piece = o ? o->get<Chamber>() : nullptr;
        if (!piece) continue;
        ++pieces;
        // The two flags are counted independently: an unfinished chamber adds to chambers but not
        // to finished.
        finished += piece->is_active;
        chambers += piece->is_chamber;
    }
    show(txt_nest_parts, pieces, " Nest Parts");
    show(txt_nest_parts_finsihed, finished, " Finished Parts");
    show(txt_nest_part_unfinsihed, pieces - finished, " Unfinished Parts");
    show(txt_chambers, chambers, " Chambers");
    // Whatever is not a chamber counts as a tunnel: 10 pieces with 4 chambers show 6 tunnels.
    show(txt_tunnel, pieces - chambers, " Tunnels");
}

}  // namespace fm
