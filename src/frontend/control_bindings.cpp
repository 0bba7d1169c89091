/*
 * Holds the key and the optional pad button of each action in two lists that run parallel to
 * control_actions(), so one index names an action in all three. The constructor fills in the
 * defaults, load lays the stored values over them, and save stores what differs. game_keys_of goes
 * the other way, from a pressed key or button to the default keys of the actions bound to it.
 */
#include "frontend/control_bindings.hpp"

#include <algorithm>
#include <string>

#include "engine/log.hpp"
#include "engine/preferences.hpp"

namespace fm {

// The table is built on the first call and then shared. Its order is the action index used by the
// bindings and by the lists of the controls screen, so a new row shifts the indices after it. The
// store goes by id instead: moving a row keeps a player's bindings, while renaming an id leaves
// its old entry unread.
const std::vector<ControlAction>& control_actions() {
    static const std::vector<ControlAction> actions{
        {"walk_forward", "Walk forward", Key::w, std::nullopt, "Left stick"},
        {"walk_back", "Walk back", Key::s, std::nullopt, "Left stick"},
        {"walk_left", "Walk left", Key::a, std::nullopt, "Left stick"},
        {"walk_right", "Walk right", Key::d, std::nullopt, "Left stick"},
        {"fly", "Fly and climb", Key::space, PadButton::a, {}},
        {"mandibles", "Mandibles", Key::f, PadButton::x, {}},
        {"eat", "Eat", Key::e, PadButton::y, {}},
        {"interact", "Interact", Key::i, PadButton::b, {}},
        {"camera", "Camera", Key::c, PadButton::back, {}},
        {"pheromones", "Pheromones", Key::p, PadButton::left_shoulder, {}},
        {"messages", "Messages", Key::l, PadButton::right_stick, {}},
        // The game's speed: no controller button by default (the speed buttons on the game screen
        // take the focus as the others do), but any free one can be given.
        {"pause", "Pause or go on", Key::digit0, std::nullopt, {}},
        {"speed_1x", "Speed 1x", Key::digit1, std::nullopt, {}},
        {"speed_2x", "Speed 2x", Key::digit2, std::nullopt, {}},
        {"speed_4x", "Speed 4x", Key::digit3, std::nullopt, {}},
        {"speed_8x", "Speed 8x", Key::digit4, std::nullopt, {}},
        {"back", "Back", Key::escape, PadButton::start, {}},
        {"confirm", "Confirm or press", Key::enter, PadButton::right_trigger, {}},
        {"next_control", "Next control", Key::tab, PadButton::right_shoulder, {}},
        {"previous_control", "Previous control", Key::page_up, PadButton::left_trigger, {}},
    };
    return actions;
}

namespace {

std::string store_key(std::string_view prefix, const ControlAction& a) { return std::string(prefix) + std::string(a.id); }

std::optional<Key> arrow_of(PadButton b) {
    switch (b) {
        case PadButton::dpad_up: return Key::up;
        case PadButton::dpad_down: return Key::down;
        case PadButton::dpad_left: return Key::left;
        case PadButton::dpad_right: return Key::right;
        default: return std::nullopt;
    }
}

}  // namespace

ControlBindings::ControlBindings() {
    for (const ControlAction& a : control_actions()) {
        keys_.push_back(a.game_key);
        pads_.push_back(a.pad);
    }
}

void ControlBindings::load(const Preferences& store, Log* log) {
    *this = ControlBindings{};
    // The reset above means that nothing of earlier bindings survives a load: an action without an
    // entry has its default again.
    const auto& actions = control_actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const ControlAction& a = actions[i];
        if (const std::string k = store_key(key_prefix, a); store.has_key(k)) {
            // The fallback -1 lies outside the range tested next, so it can never be cast to a
            // key.
            const int v = store.get_int(k, -1);
            if (v >= 0 && v < static_cast<int>(key_count))
                keys_[i] = static_cast<Key>(v);
            else if (log)
                log->warning("controls: " + k + " = " + std::to_string(v) + " names no key; " + std::string(a.label) + " keeps " +
                             std::string(key_name(a.game_key)));
        }
        // A pad entry stored for an action with a stick is not read, just as save does not write
        // one.
        if (!a.stick.empty()) continue;
        if (const std::string k = store_key(pad_prefix, a); store.has_key(k)) {
            const int v = store.get_int(k, -1);
            if (v >= 0 && v < static_cast<int>(pad_button_count))
                pads_[i] = static_cast<PadButton>(v);
            else if (log)
                log->warning("controls: " + k + " = " + std::to_string(v) + " names no controller button; " + std::string(a.label) +
                             " keeps " + pad_text(a, a.pad));
        }
    }
}

void ControlBindings::save(Preferences& store) const {
    // Only what differs from the defaults: every change of the store rewrites its file.
    const auto& actions = control_actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const ControlAction& a = actions[i];
        // Deleting matters as much as writing: when a key goes back to its default, an entry left
        // from before would bring the old binding back at the next load.
        if (keys_[i] == a.game_key)
            store.delete_key(store_key(key_prefix, a));
        else
            store.set_int(store_key(key_prefix, a), static_cast<int>(keys_[i]));
        if (!a.stick.empty()) continue;
        // pads_ is empty only where the table's default is, since set_pad and load put in real
        // buttons. The second test also guards the dereference below.
        if (pads_[i] == a.pad || !pads_[i])
            store.delete_key(store_key(pad_prefix, a));
        else
            store.set_int(store_key(pad_prefix, a), static_cast<int>(*pads_[i]));
    }
}

// The index is not checked here or in the other accessors, so callers must pass one that is valid
// for control_actions().
void ControlBindings::set_pad(std::size_t action, PadButton button) {
    if (control_actions()[action].stick.empty()) pads_[action] = button;
}

bool ControlBindings::is_default() const {
    const ControlBindings defaults;
    return keys_ == defaults.keys_ && pads_ == defaults.pads_;
}

// The action itself is left out, so its own present key is no conflict. That lets the same call
// test a key before it is bound and find a pair that already shares one. With several matches the
// lowest index is returned.
std::optional<std::size_t> ControlBindings::key_conflict(std::size_t action, Key key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (i != action && keys_[i] == key) return i;
    return std::nullopt;
}

std::optional<std::size_t> ControlBindings::pad_conflict(std::size_t action, PadButton button) const {
    // An empty optional never equals a button, so actions without a pad button cannot conflict
    // with each other.
    for (std::size_t i = 0; i < pads_.size(); ++i)
        if (i != action && pads_[i] == button) return i;
    return std::nullopt;
}

// With the mandibles moved from F to G, pressing G gives F, pressing F gives nothing, and pressing
// K, which no action has, gives K. With two actions on one key the list holds both game keys.
std::vector<Key> ControlBindings::game_keys_of(Key pressed) const {
    const auto& actions = control_actions();
    std::vector<Key> out;
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == pressed) out.push_back(actions[i].game_key);
    if (!out.empty()) return out;
    // No action holds the pressed key at this point, so if the table has it as a default, its
    // action must have been bound to something else.
    const bool moved_away = std::any_of(actions.begin(), actions.end(), [&](const ControlAction& a) { return a.game_key == pressed; });
    if (!moved_away) out.push_back(pressed);
    return out;
}

std::vector<Key> ControlBindings::game_keys_of(PadButton pressed) const {
    const auto& actions = control_actions();
    std::vector<Key> out;
    for (std::size_t i = 0; i < pads_.size(); ++i)
        if (pads_[i] == pressed) out.push_back(actions[i].game_key);
    // The arrows are a fallback: a d-pad button bound to an action gives that action's game key
    // alone. Other unbound buttons give an empty list.
    if (out.empty())
        if (const std::optional<Key> arrow = arrow_of(pressed)) out.push_back(*arrow);
    return out;
}

// The button is passed apart from the action, so that load can name the default and the controls
// screen the present binding.
std::string pad_text(const ControlAction& action, std::optional<PadButton> button) {
    if (button) return std::string(pad_button_name(*button));
    return action.stick.empty() ? "None" : std::string(action.stick);
}

}  // namespace fm
