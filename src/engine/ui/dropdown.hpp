#pragma once
// A choice of one option from a list of texts; the value is the chosen option's index.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/control.hpp"
#include "engine/ui/ui_event.hpp"

namespace fm::ui {

class Dropdown : public Control {
public:
    const std::vector<std::string>& options() const { return options_; }
    // 0 when there are no options.
    int value() const { return value_; }
    // The chosen option's text, empty when there are no options.
    std::string_view caption() const;

    // Clamped to the options; the handlers run when it changed.
    void set_value(int index);
    void set_value_without_notify(int index) { value_ = fit(index); }
    // Leaves no options and the value 0, without calling the handlers.
    void clear_options();
    void add_options(const std::vector<std::string>& options);

    UiEvent<int> on_value_changed;

private:
    int fit(int index) const;

    std::vector<std::string> options_;
    int value_ = 0;
};

}  // namespace fm::ui
