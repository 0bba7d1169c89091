// The reload of the built nest pieces after one of them was deleted: the nest is saved, its built
// pieces go, and a moment later they come back from the file in their saved order, so that the
// pieces, their points and the navigation match the nest as it now stands.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "colony/ant_colony.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "nest/build_initiator.hpp"
#include "nest/chamber.hpp"
#include "nest/nest_info.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/save_line.hpp"
#include "player/player_brain.hpp"

namespace fm {

namespace {

// Long enough for the pieces taken away to have left the scene before their copies come.
constexpr float rebuild_delay = 0.3f;
// The starting piece whose build point leads on from the starting nest.
constexpr std::size_t rearmed_piece = 2;

}  // namespace

void Data_Manager::reloade_chambers(std::string_view) {
    Log& log = engine().log();
    if (rebuilding_nest_) {
        log.info("reload: the nest's built pieces are already being rebuilt");
        return;
    }
    // Without a fresh file the pieces could only come back as an older save had them.
    const bool saved = save_game();
    if (player) player->respawn_cklciked();
    Nest_Info* pieces = nest.get();
    if (colony) colony->nest_chambers = {};
    if (!pieces) return;
    std::vector<Ref<SceneObject>>& list = pieces->chmaber_list;
    // The pieces that stay list their points again; rebuilt ones list theirs as they open.
    const std::size_t kept = saved ? std::min(list.size(), Nest_Info::starting_pieces) : list.size();
    for (std::size_t i = 0; i < kept; ++i)
        if (Chamber* piece = list[i] ? list[i]->get<Chamber>() : nullptr; piece && piece->is_active)
            piece->set_active();
    if (saved) {
        while (list.size() > Nest_Info::starting_pieces) {
            if (SceneObject* piece = list[Nest_Info::starting_pieces].get()) scene().destroy(*piece);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(Nest_Info::starting_pieces));
        }
        rebuilding_nest_ = true;
        start_routine(reload_nest_chamber(save_game_path));
    } else {
        log.error("reload: the nest was not saved, so its built pieces stay as they are");
    }
    SceneObject* piece = rearmed_piece < list.size() ? list[rearmed_piece].get() : nullptr;
    const Chamber* chamber = piece ? piece->get<Chamber>() : nullptr;
    SceneObject* point = chamber ? chamber->builder.get() : nullptr;
    // A point still armed already watches the ground; a second watch would only repeat it.
    if (point && !point->active_self()) {
        point->set_active(true);
        if (auto* watch = point->get<Build_Initiator>()) watch->recheck();
    }
}

Routine Data_Manager::reload_nest_chamber(std::string save_game_pth) {
    co_await wait(rebuild_delay);
    rebuild_nest_pieces(save_game_pth);
    rebuilding_nest_ = false;
}

void Data_Manager::rebuild_nest_pieces(std::string_view save_game_pth) {
    Log& log = engine().log();
    const std::optional<std::string> text = read_save_file(engine().data(), log, save_game_pth);
    if (!text) {
        log.error("Read Error: the saved game " + std::string(save_game_pth) + " cannot be read");
        return;
    }
    const std::vector<std::string_view> lines = split_save_lines(*text);
    std::size_t built = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        try {
            const SaveRecord record(lines[i]);
            if (!within_built_bound(record, i + 1, built)) return;  // no later record builds anything
            record.vec3(1);  // every line's fields 1-3 convert, whatever its tag
            if (record.tag() == "n") read_record(record);
        } catch (const SaveFieldError& e) {
            log.error("Read Error: line " + std::to_string(i + 1) + ": " + e.what() +
                      "; the nest's later pieces are not rebuilt");
            return;
        }
    }
}

}  // namespace fm
