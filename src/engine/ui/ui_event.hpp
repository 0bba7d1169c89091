#pragma once
// The handlers of a widget event (a click, a changed value).

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace fm::ui {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void add_listener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void remove_all_listeners() { listeners_.clear(); }
    std::size_t listener_count() const { return listeners_.size(); }

    // Calls the listeners there were when it began. It works on its own copy, so a listener may
    // remove listeners, add some, or have the widget destroyed (even at once, by a scene change)
    // without breaking the call.
    void invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot)
            if (l) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace fm::ui
