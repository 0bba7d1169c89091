/*
 * Keeps the chosen index within the options, or at 0 without any, and tells the handlers only of
 * real changes.
 */
#include "engine/ui/dropdown.hpp"

#include <algorithm>

namespace fm::ui {

std::string_view Dropdown::caption() const {
    return options_.empty() ? std::string_view{} : std::string_view{options_[static_cast<std::size_t>(value_)]};
}

void Dropdown::set_value(int index) {
    const int fitted = fit(index);
    if (fitted == value_) return;
    // Stored before the handlers run, so a handler that reads value() or caption() sees the new
    // choice.
    value_ = fitted;
    on_value_changed.invoke(fitted);
}

void Dropdown::clear_options() {
    options_.clear();
    value_ = 0;
}

void Dropdown::add_options(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
}

int Dropdown::fit(int index) const {
    return options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

}  // namespace fm::ui
