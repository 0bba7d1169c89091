// The world builder's nest pieces: a built piece comes back from its saved record as a copy of its
// template, where it stood and with its walls as the colony had dug them.

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "colony/ant_colony.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "nest/chamber.hpp"
#include "nest/dirt_block.hpp"
#include "nest/nest_info.hpp"
#include "persistence/loader.hpp"

namespace fm {

namespace {

struct SavedWall {
    Vec3 position;  // local to the piece
    Vec3 start;     // in the world
};

// A block group's vectors are zero when the record has no group for that wall.
bool is_saved(const Vec3& v) {
    return glm::dot(v, v) >= 1e-10f;
}

// A piece template of that name: it carries a Chamber and is no piece of the nest. Nothing else
// is copied on a saved game's word.
SceneObject* piece_template(const Scene& scene, std::string_view name, const Nest_Info& nest) {
    for (const auto& o : scene.objects()) {
        if (o->is_destroying() || o->name() != name || !o->get<Chamber>()) continue;
        const bool in_nest = std::any_of(nest.chmaber_list.begin(), nest.chmaber_list.end(),
                                         [&](const Ref<SceneObject>& piece) { return piece.get() == o.get(); });
        if (!in_nest) return o.get();
    }
    return nullptr;
}

// A wall back where it stood; once its piece has set it up, its travel counts from where it
// started, so that digging goes on from where it was.
void restore_wall(SceneObject& wall, const SavedWall& saved) {
    wall.transform().set_local_position(saved.position);
    if (DirtBlock* block = wall.get<DirtBlock>(); block && is_saved(saved.start))
        block->start_routine(block->get_start_pos(saved.start));
}

// An open piece's walls that were dug away are gone without the burst of dirt of a piece opened
// at once: the dirt they gave is saved on its own. The walls saved for it still stand; each is the
// template's wall that started where the saved one did.
void open_rebuilt_piece(Chamber& piece, const std::array<SavedWall, 2>& saved) {
    std::vector<SceneObject*> standing;
    for (const SavedWall& s : saved) {
        if (!is_saved(s.position)) continue;
        const Vec3 began = is_saved(s.start) ? s.start : piece.transform().transform_point(s.position);
        SceneObject* nearest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (const Ref<SceneObject>& r : piece.rock) {
            if (!r || std::find(standing.begin(), standing.end(), r.get()) != standing.end()) continue;
            if (const float d = glm::distance(r->transform().position(), began); d < best) {
                best = d;
                nearest = r.get();
            }
        }
        if (!nearest) continue;
        restore_wall(*nearest, s);
        standing.push_back(nearest);
    }
    std::erase_if(piece.rock, [&](const Ref<SceneObject>& r) {
        if (!r) return true;
        if (std::find(standing.begin(), standing.end(), r.get()) != standing.end()) return false;
        piece.scene().destroy(*r);
        return true;
    });
    piece.set_active();
}

}  // namespace

bool Loader::generate_nest(std::string_view name, bool open, const Vec3& position, const Vec3& rotation_degrees,
                           const Vec3& block_position1, const Vec3& block_position2, const Vec3& block_start1,
                           const Vec3& block_start2) {
    Log& log = engine().log();
    Nest_Info* nest = colony ? colony->nest_info.get() : nullptr;
    if (!nest) {
        log.error("nest piece: there is no nest to add " + std::string(name) + " to");
        return false;
    }
    const SceneObject* original = piece_template(scene(), name, *nest);
    if (!original) {
        log.error("nest piece: the scene has no piece template named " + std::string(name));
        return false;
    }
    SceneObject& copy = scene().instantiate(*original, position, euler(rotation_degrees));
    copy.set_active(true);
    Chamber& piece = *copy.get<Chamber>();
    const std::array<SavedWall, 2> saved{{{block_position1, block_start1}, {block_position2, block_start2}}};
    if (open) {
        open_rebuilt_piece(piece, saved);
    } else {
        piece.initiate(false);
        for (std::size_t i = 0; i < saved.size(); ++i)
            if (is_saved(saved[i].position) && i < piece.rock.size() && piece.rock[i])
                restore_wall(*piece.rock[i], saved[i]);
    }
    nest->chmaber_list.push_back(&copy);
    piece.refresh_navigation();
    log.info("nest part");
    return true;
}

}  // namespace fm
