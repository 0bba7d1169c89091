#pragma once
// ColonyHistory: how the colony went, one look every 10 s of game time — its ants by caste and
// role, its brood by stage, its stored food by kind, and its deaths and kills so far. The colony
// window draws it as charts, the report lists it and the saved game keeps it. It only looks: no
// rule reads it, and looking changes nothing a rule sees.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace fm {

class Ant_Brain;
class AntColony;

// The counts of one look, in this order everywhere: the report's keys, the saved fields, the
// charts' lines.
enum class HistoryCount : std::uint8_t {
    scouts,        // foragers that are not soldiers
    soldiers,      // foragers that are
    nest_ants,
    males,
    young_queens,
    queens,        // 1 while the colony's queen lives
    eggs,
    larvae,
    pupae,
    carbs,         // stored food pieces by kind
    berries,
    protein,
    deaths,        // of the colony's ants since the game began
    kills,         // insects of every kind
    count
};
inline constexpr std::size_t history_count_kinds = static_cast<std::size_t>(HistoryCount::count);
// "scouts", "soldiers", "nest_ants", "males", "young_queens", "queens", "eggs", "larvae",
// "pupae", "carbs", "berries", "protein", "deaths", "kills".
std::string_view history_count_name(HistoryCount count);

struct HistorySample {
    double time = 0.0;  // seconds of game time since the game began
    std::array<std::int32_t, history_count_kinds> counts{};

    std::int32_t operator[](HistoryCount c) const { return counts[static_cast<std::size_t>(c)]; }
    std::int32_t& operator[](HistoryCount c) { return counts[static_cast<std::size_t>(c)]; }
};

class ColonyHistory : public Component {
public:
    static constexpr double sample_interval = 10.0;
    // Over eleven days of play; beyond it the oldest looks go, so that memory stays bounded.
    static constexpr std::size_t max_samples = 100000;

    Ref<AntColony> colony;

    void update(float dt) override;

    // The colony as it is now, at `time`; deaths as counted up to the last look.
    HistorySample look(double time) const;
    const std::deque<HistorySample>& samples() const { return samples_; }
    // Seconds of game time this history has seen.
    double elapsed() const { return elapsed_; }

    // A look read back from a saved game: it continues the history from there, so the next look
    // comes one interval later and deaths count on. False for a look earlier than the last one.
    bool restore(const HistorySample& sample);

private:
    void record();

    std::deque<HistorySample> samples_;
    double elapsed_ = 0.0;
    double next_sample_ = sample_interval;
    std::int32_t deaths_ = 0;
    // The colony's living ants at the last look: those gone since have died.
    std::vector<Ref<Ant_Brain>> alive_;
};

}  // namespace fm
