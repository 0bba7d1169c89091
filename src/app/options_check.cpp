#include "app/options_check.hpp"

#include <utility>

namespace fm::app {

std::string unavailable_option(const Options& options) {
    for (auto [given, name] : {std::pair{options.species.has_value(), "--species"},
                               std::pair{options.size.has_value(), "--size"},
                               std::pair{options.sandbox.has_value(), "--mode"},
                               std::pair{!options.load_path.empty(), "--load"},
                               std::pair{!options.save_at_end.empty(), "--save-at-end"},
                               std::pair{options.report_agents, "--report-agents"}})
        if (given) return name;
    return {};
}

}  // namespace fm::app
