#include "app/options_check.hpp"

#include <utility>

namespace fm::app {

std::string unavailable_option(const Options& options) {
    for (auto [given, name] : {std::pair{!options.load_path.empty(), "--load"},
                               std::pair{!options.save_at_end.empty(), "--save-at-end"}})
        if (given) return name;
    return {};
}

}  // namespace fm::app
