// The writer of a saved game: every record in the order the readers rely on.

#include "agents/ant_brain.hpp"
#include "agents/egg.hpp"
#include "agents/larva_brain.hpp"
#include "colony/ant_colony.hpp"
#include "colony/colony_history.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "nest/chamber.hpp"
#include "nest/dirt_block.hpp"
#include "nest/nest_info.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/save_line.hpp"
#include "player/player_brain.hpp"
#include "world/food_source.hpp"
#include "world/food_source_generator.hpp"
#include "world/pheromon.hpp"
#include "world/spawner.hpp"

namespace fm {

namespace {

// Waypoints the player marked lately enough to matter, and that point along a direction.
constexpr float saved_waypoint_life = 150.0f;

// Gathers the finished lines into one text, each closed by a line feed; the final one adds no
// empty line when SaveLineReader reads it back.
class SaveText {
public:
    void add(const SaveLineWriter& line) {
        text_ += line.line();
        text_ += '\n';
    }
    void header(const SaveHeader& h) {
        text_ += h.line();
        text_ += '\n';
    }
    // Moves the text out, so it is the last call on the object.
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

// With the fallback, a missing chamber still gives a line with three numbers, which the reader
// needs in fields 1-3 of each record.
Vec3 position_of(const Ref<SceneObject>& o, const Vec3& otherwise) {
    return o ? o->transform().position() : otherwise;
}

// The caste comes from the list being written, not from the ant, and lands in field 4; the soldier
// flag is field 5. Nest workers and scouts share the tag "a", so the caste is what tells them
// apart on reading. For "aq" and "am" the reader ignores the flag.
void write_ants(SaveText& out, const std::vector<Ref<Ant_Brain>>& list, const char* tag, std::int32_t caste) {
    for (const Ref<Ant_Brain>& ant : list)
        if (ant) out.add(SaveLineWriter(tag).vec3(ant->transform().position()).integer(caste).boolean(ant->is_soldier));
}

void write_positions(SaveText& out, const std::vector<Ref<SceneObject>>& list, const char* tag) {
    for (const Ref<SceneObject>& o : list)
        if (o) out.add(SaveLineWriter(tag).vec3(o->transform().position()));
}

// What a copy was made from: its name without the copy's ending.
std::string_view template_name_of(std::string_view name) {
    // Removes one ending at most. The result is a view into the given name and must not outlive
    // it.
    return name.ends_with(Scene::clone_suffix) ? name.substr(0, name.size() - Scene::clone_suffix.size()) : name;
}

// The pieces built during play, after the nest's starting ones, in the list's order: the reader
// rebuilds them into the same places of the list. Each wall still standing is saved with where it
// started, so that digging goes on from there.
void write_nest_pieces(SaveText& out, const Nest_Info& nest, Log& log) {
    const std::vector<Ref<SceneObject>>& list = nest.chmaber_list;
    for (std::size_t i = Nest_Info::starting_pieces; i < list.size(); ++i) {
        const SceneObject* piece = list[i].get();
        const Chamber* chamber = piece ? piece->get<Chamber>() : nullptr;
        if (!chamber) continue;
        SaveLineWriter line("n");
        line.vec3(piece->transform().position())
            .name(template_name_of(piece->name()))
            .rotation(piece->transform().rotation())
            .boolean(chamber->is_active);
        // Tag, place, name, rotation and flag fill fields 0-8, and each wall adds six. One wall
        // makes 15 fields and two make 21, so the reader's tests for more than 10 and more than 15
        // match them; it takes the first two walls at most. A missing wall is skipped and the next
        // one moves up into its fields.
        for (const Ref<SceneObject>& wall : chamber->rock) {
            const DirtBlock* block = wall ? wall->get<DirtBlock>() : nullptr;
            if (block) line.vec3(wall->transform().local_position()).vec3(block->start_vector);
        }
        out.add(line);
        log.info("test");
    }
}

}  // namespace

std::string Data_Manager::save_text() const {
    SaveText out;
    out.header({scene().index(), is_sandbox_mode, std::string(SaveHeader::current_version)});
    if (player)
        out.add(SaveLineWriter("p")
                    .vec3(player->transform().position())
                    .decimal(player->enegy_level)
                    .decimal(player->farest_z));
    // Without a colony the text ends here, with the header and, if there is a player, the "p"
    // line.
    if (!colony) return out.take();
    const AntColony& c = *colony;
    const Vec3 nest = position_of(c.nest, Vec3{0.0f});
    const Vec3 queen = position_of(c.ant_queen, nest);
    if (c.ant_queen) {
        const Ant_Brain* record = c.ant_queen->get<Ant_Brain>();
        // The reader builds the queen at the nest's place when there is one, not at fields 1-3, so
        // "chpos" must follow to move her to the saved place. The energy is field 5, and 1.0 is
        // also what the reader assumes when it cannot read one.
        out.add(SaveLineWriter("q").vec3(queen).integer(1).decimal(record ? record->enegy_level : 1.0f));
    }
    out.add(SaveLineWriter("chpos").vec3(position_of(c.food_chamber, nest)).vec3(queen));
    out.add(SaveLineWriter("fch").vec3(position_of(c.food_chamber, nest)));
    out.add(SaveLineWriter("fchl").vec3(position_of(c.larva_chamber, nest)));
    out.add(SaveLineWriter("fchp").vec3(position_of(c.protein_chamber, nest)));
    out.add(SaveLineWriter("fchlp").vec3(position_of(c.puppae_chamber, nest)));
    // One counter per field from field 1 on. The reader fills only as many as both the line and
    // its own list hold: 5 saved and 4 in the list restores 4.
    SaveLineWriter kills("stc");
    for (std::int32_t k : c.killed_insect) kills.integer(k);
    out.add(kills);

    write_ants(out, c.nest_ant, "a", CASTE_NEST_WORKER);
    write_ants(out, c.queen_ant, "aq", CASTE_NEST_WORKER);
    write_ants(out, c.male_ant, "am", CASTE_SCOUT);
    if (source_generator) {
        for (const Ref<SceneObject>& o : source_generator->food_sources) {
            const Food_Source* source = o ? o->get<Food_Source>() : nullptr;
            if (!source) continue;
            out.add(SaveLineWriter("fssu")
                        .vec3(o->transform().position())
                        .decimal(source->size)
                        .vec3(o->transform().local_scale())
                        .integer(source->type));
        }
    }
    write_ants(out, c.fouragier_ant, "a", CASTE_SCOUT);
    for (const Ref<SceneObject>& o : c.larva) {
        const Larva_Brain* larva = o ? o->get<Larva_Brain>() : nullptr;
        // Food is field 4 and growth field 5; the order matters, because the reader drops growth
        // to its default as well when food does not convert.
        if (larva)
            out.add(SaveLineWriter("l").vec3(o->transform().position()).decimal(larva->food).decimal(larva->growth));
    }
    write_positions(out, c.apple_list, "fa");
    write_positions(out, c.protein_list, "fp");
    write_positions(out, c.berry_list, "fb");
    for (const Ref<SceneObject>& o : c.dirt_pices)
        if (o) out.add(SaveLineWriter("dp").vec3(o->transform().position()).vec3(o->transform().local_scale()));
    for (const Ref<SceneObject>& o : c.nest_wall)
        if (o) out.add(SaveLineWriter("wall").vec3(o->transform().position()).rotation(o->transform().rotation()));
    // Eggs are found by their tag in the scene, which also turns up the template; saving that one
    // would add an egg at every load.
    for (SceneObject* o : scene().find_all_with_tag("egg")) {
        const Egg* e = o->get<Egg>();
        if (e && !e->is_template) out.add(SaveLineWriter("e").vec3(o->transform().position()));
    }
    std::int32_t spawner_index = 0;
    for (const Ref<Spawner>& s : c.spawner) {
        if (!s) continue;
        // The zeros only fill fields 1-3, which the reader converts before it looks at the tag;
        // the spawner's own values start at field 4.
        out.add(SaveLineWriter("spw")
                    .vec3(Vec3{0.0f})
                    .integer(s->current_N)
                    .integer(s->killed_delay)
                    .integer(spawner_index));
        // Counts only spawners that still exist: with the middle one of three gone, the others are
        // written as 0 and 1.
        ++spawner_index;
    }
    for (const Ref<Pheromon>& w : c.playerpheromn)
        if (w && w->life_time > saved_waypoint_life && !w->targetObject)
            out.add(SaveLineWriter("pphero").vec3(w->transform().position()).vec3(w->pointer_direction));
    if (this->nest) write_nest_pieces(out, *this->nest, engine().log());
    // After the records every reader knows, in the order they rely on.
    out.add(colony_settings_record());
    // Last, where no reader looks for anything else; a reader that does not know the tag skips
    // the lines, and their first fields are numbers as every record's are.
    if (const ColonyHistory* h = history.get())
        for (const HistorySample& sample : h->samples()) {
            SaveLineWriter line(history_tag);
            // Rounding to float can make two close times equal but never reverses them, which
            // matters because the reader refuses a look that lies before the one above it.
            line.decimal(static_cast<float>(sample.time));
            for (std::int32_t n : sample.counts) line.integer(n);
            out.add(line);
        }
    return out.take();
}

}  // namespace fm
