/*
 * Turns elapsed game time into evenly spaced samples of the colony. update() drives record(),
 * which first settles deaths by rechecking the ants that lived at the previous sample, then stores
 * what look() counts. restore() feeds saved samples back in time order and moves the clock and
 * death total along with them.
 */
#include "colony/colony_history.hpp"

#include <numeric>

#include "agents/ant_brain.hpp"
#include "agents/larva_brain.hpp"
#include "colony/ant_colony.hpp"
#include "engine/scene.hpp"

namespace fm {

namespace {

// Indexed by the enum's value, so the order must match HistoryCount.
constexpr std::array<std::string_view, history_count_kinds> count_names{
    "scouts", "soldiers", "nest_ants", "males",   "young_queens", "queens", "eggs",
    "larvae", "pupae",    "carbs",     "berries", "protein",      "deaths", "kills"};

// An emptied reference counts as not alive, which lets record() notice ants whose objects have
// gone since the last sample.
bool alive(const Ref<Ant_Brain>& entry) {
    const Ant_Brain* ant = entry.get();
    return ant && !ant->is_dead;
}

template <class T>
std::int32_t present(const std::vector<Ref<T>>& list) {
    return static_cast<std::int32_t>(count_present(list));
}

std::int32_t count_alive(const std::vector<Ref<Ant_Brain>>& list) {
    std::int32_t n = 0;
    for (const Ref<Ant_Brain>& entry : list) n += alive(entry);
    return n;
}

}  // namespace

std::string_view history_count_name(HistoryCount count) { return count_names[static_cast<std::size_t>(count)]; }

void ColonyHistory::update(float dt) {
    elapsed_ += dt;
    // Catches up after a long step: 25 seconds on a fresh history record samples for 10 and 20,
    // both showing the present colony, and leave 30 as the next. The tolerance keeps a sum that
    // lands a hair under the mark from delaying its sample by a frame.
    while (elapsed_ + 1e-9 >= next_sample_) {
        record();
        next_sample_ += sample_interval;
    }
}

HistorySample ColonyHistory::look(double time) const {
    HistorySample s;
    s.time = time;
    s[HistoryCount::deaths] = deaths_;
    // Without a colony the sample still carries its time and deaths, with zeros elsewhere.
    const AntColony* c = colony.get();
    if (!c) return s;
    for (const Ref<Ant_Brain>& entry : c->fouragier_ant)
        if (alive(entry)) s[entry->is_soldier ? HistoryCount::soldiers : HistoryCount::scouts] += 1;
    s[HistoryCount::nest_ants] = count_alive(c->nest_ant);
    s[HistoryCount::males] = count_alive(c->male_ant);
    s[HistoryCount::young_queens] = count_alive(c->queen_ant);
    const SceneObject* queen_body = c->ant_queen.get();
    const Ant_Brain* queen = queen_body ? queen_body->get<Ant_Brain>() : nullptr;
    s[HistoryCount::queens] = queen && !queen->is_dead ? 1 : 0;
    // Counted as the statistics page counts them: the eggs in play.
    s[HistoryCount::eggs] = static_cast<std::int32_t>(scene().find_all_with_tag("egg").size());
    for (const Ref<SceneObject>& entry : c->larva) {
        const SceneObject* o = entry.get();
        const Larva_Brain* l = o ? o->get<Larva_Brain>() : nullptr;
        // Larvae and pupae share one list, so growth alone decides which count rises.
        if (l) s[l->growth >= Larva_Brain::pupa_growth ? HistoryCount::pupae : HistoryCount::larvae] += 1;
    }
    s[HistoryCount::carbs] = present(c->apple_list);
    s[HistoryCount::berries] = present(c->berry_list);
    s[HistoryCount::protein] = present(c->protein_list);
    s[HistoryCount::kills] = std::accumulate(c->killed_insect.begin(), c->killed_insect.end(), 0);
    return s;
}

void ColonyHistory::record() {
    const AntColony* c = colony.get();
    if (!c) return;
    // Must run before alive_ is rebuilt. An ant lost since the last sample adds one death here and
    // is left out of the new list, so the next sample doesn't count it again.
    for (const Ref<Ant_Brain>& seen : alive_) deaths_ += !alive(seen);
    alive_.clear();
    for (const auto* list : {&c->fouragier_ant, &c->nest_ant, &c->male_ant, &c->queen_ant})
        for (const Ref<Ant_Brain>& entry : *list)
            if (alive(entry)) alive_.push_back(entry);
    if (samples_.size() >= max_samples) samples_.pop_front();
    // Stamped with the due time, not elapsed_, so stamps stay on the interval; update() advances
    // next_sample_ only afterwards.
    samples_.push_back(look(next_sample_));
}

bool ColonyHistory::restore(const HistorySample& sample) {
    if (!samples_.empty() && sample.time < samples_.back().time) return false;
    if (samples_.size() >= max_samples) samples_.pop_front();
    samples_.push_back(sample);
    elapsed_ = sample.time;
    next_sample_ = sample.time + sample_interval;
    deaths_ = sample[HistoryCount::deaths];
    return true;
}

}  // namespace fm
