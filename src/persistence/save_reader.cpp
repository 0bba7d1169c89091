// The reader of a saved game's records: each line on its own, dispatched on its tag to the world
// builder or straight into the colony, the player and the queen.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "agents/agent_codes.hpp"
#include "agents/ant_brain.hpp"
#include "colony/ant_colony.hpp"
#include "colony/colony_history.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "persistence/data_manager.hpp"
#include "persistence/loader.hpp"
#include "persistence/save_line.hpp"
#include "player/player_brain.hpp"
#include "world/food_source_generator.hpp"

namespace fm {

namespace {

constexpr float default_brood_value = 0.5f;
// The terrain spans 0 to 1000 and the nest lies just beyond its edge; a place farther out than
// this is no place in the world, and physics cannot hold bodies that far away.
constexpr float world_reach = 10000.0f;
// No object grows to more than a few times its template's size; a far larger body would cover
// the world and throw every body it overlaps out of it.
constexpr float scale_reach = 100.0f;
// A nest piece is some tens of units across: its walls lie within this of its place.
constexpr float piece_reach = 100.0f;

// Years of play; a later time is no time a game has reached.
constexpr float history_time_reach = 1e8f;
// Far more creatures than any colony holds, and more kills than years of play make.
constexpr std::int32_t history_count_reach = 10000000;

// Fields 1-3 as a place in the world; "stc", "spw", "ctl" and "hist" use them for other values.
Vec3 place_in_world(const SaveRecord& r, const Vec3& at) {
    if (r.tag() == "stc" || r.tag() == "spw" || r.tag() == Data_Manager::colony_settings_tag ||
        r.tag() == Data_Manager::history_tag)
        return at;
    for (int i = 0; i < 3; ++i)
        if (std::abs(at[i]) > world_reach) throw SaveFieldError("the position lies outside the world");
    return at;
}

Vec3 scale_in_world(const SaveRecord& r, std::size_t first) {
    const Vec3 scale = r.vec3(first);
    for (int i = 0; i < 3; ++i)
        if (std::abs(scale[i]) > scale_reach) throw SaveFieldError("the scale is beyond any object's size");
    return scale;
}

void move(const Ref<SceneObject>& o, const Vec3& to) {
    if (o) o->transform().set_position(to);
}

// A look of the colony's history: its time, then every count in the history's order.
HistorySample history_sample(const SaveRecord& r) {
    HistorySample sample;
    const float time = r.decimal(1);
    if (time < 0.0f || time > history_time_reach) throw SaveFieldError("the history's time is no time of play");
    sample.time = time;
    for (std::size_t i = 0; i < history_count_kinds; ++i) {
        const std::int32_t n = r.integer(2 + i);
        if (n < 0 || n > history_count_reach) throw SaveFieldError("a count of the history is beyond any colony");
        sample.counts[i] = n;
    }
    return sample;
}

}  // namespace

bool Data_Manager::builds_an_object(std::string_view tag) {
    static constexpr std::string_view building[] = {"a",  "aq", "am", "q",    "l",      "e",    "fa",
                                                    "fp", "fb", "dp", "wall", "pphero", "fssu", "n"};
    return std::find(std::begin(building), std::end(building), tag) != std::end(building);
}

void Data_Manager::read_record(const SaveRecord& r) {
    // Fields 1-3 convert first, whatever the tag: a line without them is no record.
    const Vec3 at = place_in_world(r, r.vec3(1));
    const std::string_view tag = r.tag();
    Loader* builder = generator.get();
    AntColony* c = colony.get();
    if (tag == "p") {
        if (!player) return;
        player->transform().set_position(at);
        player->enegy_level = r.decimal(4);
        if (r.size() >= 6) player->farest_z = r.decimal(5);
    } else if (tag == "fch" || tag == "fchl" || tag == "fchlp" || tag == "fchp") {
        if (!c) return;
        const Ref<SceneObject>& point = tag == "fch"    ? c->food_chamber
                                        : tag == "fchl" ? c->larva_chamber
                                        : tag == "fchp" ? c->protein_chamber
                                                        : c->puppae_chamber;
        move(point, at);
    } else if (tag == "stc") {
        if (!c) return;
        const std::size_t counters = std::min<std::size_t>(c->killed_insect.size(), r.size() - 1);
        for (std::size_t j = 0; j < counters; ++j) c->killed_insect[j] = r.integer(j + 1);
    } else if (tag == "a" || tag == "aq" || tag == "am") {
        const std::int32_t caste = r.integer(4);
        if (!builder) return;
        if (tag == "a") {
            const bool soldier = r.size() >= 6 && r.boolean(5);
            builder->generate_ants(1, caste, builder->ant, at, false, true, SUBTYPE_WORKER, soldier);
        } else if (tag == "aq") {
            builder->generate_ants(1, caste, builder->queen, at, false, true, SUBTYPE_QUEEN, false);
        } else {
            builder->generate_ants(1, caste, builder->male, at, false, true, SUBTYPE_MALE, false);
        }
    } else if (tag == "chpos") {
        if (!c) return;
        const Vec3 queen = place_in_world(r, r.vec3(4));
        move(c->food_chamber, at);
        move(c->ant_queen, queen);
    } else if (tag == "q") {
        r.integer(4);  // the caste is a constant, but must read
        if (!builder) return;
        const std::optional<float> energy = r.size() == 6 ? r.optional_decimal(5) : std::nullopt;
        const Vec3 nest = c && c->nest ? c->nest->transform().position() : at;
        builder->generate_queens2(1, CASTE_NEST_WORKER, builder->queen, nest, true, energy.value_or(1.0f));
    } else if (tag == "l") {
        const std::optional<float> food = r.optional_decimal(4);
        const float growth = food ? r.optional_decimal(5).value_or(default_brood_value) : default_brood_value;
        if (builder) builder->generate_larvas(1, at, food.value_or(default_brood_value), growth);
    } else if (tag == "e") {
        if (builder) builder->generate_eggs(1, at);
    } else if (tag == "fa") {
        if (builder) builder->generate_apple(1, at);
    } else if (tag == "dp") {
        const Vec3 scale = scale_in_world(r, 4);
        if (builder) builder->generate_dirt(1, at, scale);
    } else if (tag == "pphero") {
        const Vec3 direction = r.vec3(4);
        if (builder) builder->generate_pheromon(at, direction);
    } else if (tag == "spw") {
        const std::int32_t current = r.integer(4);
        const std::int32_t delay = r.integer(5);
        const std::int32_t index = r.integer(6);
        if (!builder || !builder->update_spawner(current, delay, index))
            throw SaveFieldError("no spawner " + std::to_string(index));
    } else if (tag == "fb") {
        if (builder) builder->generate_berry(1, at);
    } else if (tag == "fp") {
        if (builder) builder->generate_protein(1, at);
    } else if (tag == "n") {
        const std::string_view name = r.text(4);
        const Vec3 rotation = r.vec3(5);
        const bool open = r.boolean(8);
        // Its first two walls at most, each a place in the piece and a start in the world; the
        // first is read when the line has more than 10 fields, the second when more than 15.
        std::array<Vec3, 2> wall{Vec3{0.0f}, Vec3{0.0f}}, start{Vec3{0.0f}, Vec3{0.0f}};
        constexpr std::array<std::size_t, 2> needs_more_than{10, 15};
        for (std::size_t k = 0; k < wall.size() && r.size() > needs_more_than[k]; ++k) {
            wall[k] = r.vec3(9 + 6 * k);
            start[k] = r.vec3(12 + 6 * k);
            const bool no_start = start[k] == Vec3{0.0f};
            if (glm::length(wall[k]) > piece_reach || (!no_start && glm::length(start[k] - at) > piece_reach))
                throw SaveFieldError("a wall lies outside its nest piece");
        }
        if (builder && !builder->generate_nest(name, open, at, rotation, wall[0], wall[1], start[0], start[1]))
            throw SaveFieldError("the nest piece " + std::string(name) + " was not built");
    } else if (tag == history_tag) {
        const HistorySample sample = history_sample(r);
        if (ColonyHistory* h = history.get(); h && !h->restore(sample))
            throw SaveFieldError("the history's look lies before the one above it");
    } else if (tag == "fssu" || tag == "wall") {
        // These two report their own failures as "error" and skip the line.
        try {
            if (tag == "fssu") {
                const float size = r.decimal(4);
                const Vec3 scale = scale_in_world(r, 5);
                const std::int32_t type = r.integer(8);
                if (source_generator && !source_generator->load_food_source(at, type, size, scale))
                    throw SaveFieldError("the food source was not placed");
            } else {
                const Vec3 rotation = r.vec3(4);
                if (builder) builder->generate_nest_wall(1, at, rotation);
            }
        } catch (const SaveFieldError& e) {
            engine().log().error(std::string(tag) + " line: " + e.what());
        }
    } else if (tag == colony_settings_tag) {
        read_colony_settings(r);
    }
    // Other tags are ignored.
}

}  // namespace fm
