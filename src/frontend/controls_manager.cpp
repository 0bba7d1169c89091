/*
 * Runs the controls screen around waiting_, which is empty unless a key or button is awaited.
 * listen_key and listen_pad set it, and capture hands the frame's input to take_key or take_pad.
 * Those either refuse, leaving the wait in place, or bind, save and end it. After a change of
 * state show rewrites the rows from bindings_, while say writes the status line.
 */
#include "frontend/controls_manager.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/input.hpp"

namespace fm {

namespace {

// The texts are the labels of light buttons.
constexpr Color plain{0.16f, 0.10f, 0.05f, 1.0f};
constexpr Color clash{0.78f, 0.08f, 0.04f, 1.0f};
constexpr Color awaited{0.08f, 0.32f, 0.62f, 1.0f};

std::string label_of(std::size_t action) { return std::string(control_actions()[action].label); }

void set_text(const Ref<ui::Text>& ref, const std::string& s, const Color& c) {
    if (ui::Text* t = ref.get()) {
        t->text = s;
        t->color = c;
    }
}

}  // namespace

void Controls_manager::start() {
    bindings_.load(engine().preferences(), &engine().log());
    show();
}

void Controls_manager::listen_key(std::size_t action) {
    if (action >= control_actions().size()) return;
    // A call made while another action is waiting simply replaces that wait; nothing has been
    // bound yet that would need undoing.
    waiting_ = Waiting{action, false};
    say("Press a key for " + label_of(action) + " (Escape keeps " + std::string(key_name(bindings_.key(action))) + ")");
    show();
}

void Controls_manager::listen_pad(std::size_t action) {
    // An action done by a stick has no button to set, so the request is dropped before any wait
    // begins.
    if (action >= control_actions().size() || !control_actions()[action].stick.empty()) return;
    waiting_ = Waiting{action, true};
    say("Press a controller button for " + label_of(action) + " (Escape keeps " + pad_text(control_actions()[action], bindings_.pad(action)) +
        ")");
    show();
}

void Controls_manager::capture(const InputState& input) {
    if (!waiting_) return;
    for (Key k : input.keys_pressed()) {
        // Escape is tested before the kind of wait, so it gives up both. It also means that this
        // screen cannot bind Escape: once "Back" has been moved to another key, restore_defaults
        // is the way here to get it back.
        if (k == Key::escape) return keep();
        // Other keys are passed over while a button is awaited, but the loop goes on in case
        // Escape comes later in the list.
        if (waiting_->pad) continue;
        return take_key(k);
    }
    // If several buttons go down in one frame, the one with the lowest index is taken.
    for (std::size_t i = 0; i < pad_button_count; ++i) {
        const auto b = static_cast<PadButton>(i);
        if (!input.pad_button_down(b)) continue;
        // A controller alone must be able to leave a key it cannot press.
        if (!waiting_->pad) return keep();
        return take_pad(b);
    }
}

// Reads waiting_ without a test, so it may be called only while a key is awaited, as capture does.
// The early returns leave waiting_ set, and the next capture tries again.
void Controls_manager::take_key(Key key) {
    const std::size_t action = waiting_->action;
    // The window keeps these two for itself whatever is bound.
    if (key == Key::f11 || key == Key::f12) {
        say(std::string(key_name(key)) + (key == Key::f11 ? " switches fullscreen" : " takes a screenshot") + ": press another key");
        return;
    }
    // Pressing the key the action already has is no conflict: it is bound again and the wait ends.
    if (const std::optional<std::size_t> other = bindings_.key_conflict(action, key)) {
        say(std::string(key_name(key)) + " is already " + label_of(*other) + ": press another key, or change " + label_of(*other) +
            " first");
        return;
    }
    bindings_.set_key(action, key);
    bindings_.save(engine().preferences());
    // Ends the wait before show, which would otherwise still draw the row as "...". The action's
    // index was copied above and stays usable.
    waiting_.reset();
    say(label_of(action) + ": " + std::string(key_name(key)));
    show();
}

// Follows the same steps as take_key and also needs waiting_ to be set.
void Controls_manager::take_pad(PadButton button) {
    const std::size_t action = waiting_->action;
    if (const std::optional<std::size_t> other = bindings_.pad_conflict(action, button)) {
        say(std::string(pad_button_name(button)) + " is already " + label_of(*other) + ": press another button, or change " +
            label_of(*other) + " first");
        return;
    }
    bindings_.set_pad(action, button);
    bindings_.save(engine().preferences());
    waiting_.reset();
    say(label_of(action) + ": " + std::string(pad_button_name(button)));
    show();
}

void Controls_manager::keep() {
    waiting_.reset();
    say("Nothing changed");
    show();
}

void Controls_manager::restore_defaults() {
    waiting_.reset();
    bindings_ = ControlBindings{};
    // Saving defaults stores no values: save deletes the entries instead.
    bindings_.save(engine().preferences());
    say("Every control is back to its default");
    show();
}

bool Controls_manager::shown() const {
    const SceneObject* p = panel.get();
    return p && p->active_in_hierarchy();
}

void Controls_manager::close() {
    waiting_.reset();
    if (SceneObject* p = panel.get()) p->set_active(false);
    // Puts the opening prompt back, so that the next visit does not begin with an old message.
    say("Choose a key or button to change it");
    show();
}

void Controls_manager::show() {
    const auto& actions = control_actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const bool key_wait = waiting_ && waiting_->action == i && !waiting_->pad;
        const bool pad_wait = waiting_ && waiting_->action == i && waiting_->pad;
        const Key key = bindings_.key(i);
        const std::optional<std::size_t> key_other = bindings_.key_conflict(i, key);
        std::string k = key_wait ? "..." : std::string(key_name(key));
        // If walking left and right share a key, the left row shows the key's name with " (also
        // Walk right)" and the right row names the left. An awaited row shows neither the name nor
        // the clash.
        if (key_other && !key_wait) k += " (also " + label_of(*key_other) + ")";
        // The lists may be shorter than the table; actions beyond their end are just not shown.
        if (i < key_texts.size()) set_text(key_texts[i], k, key_wait ? awaited : key_other ? clash : plain);

        const std::optional<PadButton> pad = bindings_.pad(i);
        const std::optional<std::size_t> pad_other = pad ? bindings_.pad_conflict(i, *pad) : std::nullopt;
        std::string p = pad_wait ? "..." : pad_text(actions[i], pad);
        if (pad_other && !pad_wait) p += " (also " + label_of(*pad_other) + ")";
        if (i < pad_texts.size()) set_text(pad_texts[i], p, pad_wait ? awaited : pad_other ? clash : plain);
    }
}

void Controls_manager::say(const std::string& line) {
    if (ui::Text* t = status.get()) t->text = line;
}

}  // namespace fm
