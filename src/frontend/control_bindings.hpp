#pragma once
// The controls a player can set: every action of the game with its key of the keyboard and its
// game-controller button, kept in the preference store as "control_key_<id>" and
// "control_pad_<id>" (the index of the key or button) when they differ from the defaults.
//
// The game's rules read each action as its own game key (the mandibles are F), so that scripts
// and tests speak of the same keys whatever a player has bound. The input devices turn what the
// player presses into those game keys: a key bound to actions presses their game keys; a key that
// is the game key of an action the player moved elsewhere presses nothing; any other key (the
// arrows, the letters no action has) is itself. The pad's arrows are the arrow keys unless bound.
//
// Two actions may end up on one key only through a hand-edited store; both then act, and the
// controls screen shows the pair as a conflict.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.hpp"

namespace fm {

class Log;
class Preferences;

struct ControlAction {
    std::string_view id;
    std::string_view label;
    Key game_key;                       // also the default key
    std::optional<PadButton> pad;       // the default button, if any
    std::string_view stick;             // the stick that does it, as the screen shows it; no button then
};

// In the order the controls screen lists them.
const std::vector<ControlAction>& control_actions();

class ControlBindings {
public:
    static constexpr std::string_view key_prefix = "control_key_";
    static constexpr std::string_view pad_prefix = "control_pad_";

    // The defaults.
    ControlBindings();

    // What the store holds; a value naming no key or button falls back to the default, with a
    // log line when `log` is given.
    void load(const Preferences& store, Log* log);
    // Writes the bindings that differ from the defaults and removes the others from the store.
    void save(Preferences& store) const;

    Key key(std::size_t action) const { return keys_[action]; }
    std::optional<PadButton> pad(std::size_t action) const { return pads_[action]; }
    void set_key(std::size_t action, Key key) { keys_[action] = key; }
    // Ignored for an action a stick does.
    void set_pad(std::size_t action, PadButton button);
    bool is_default() const;

    // The other action already on that key or button, if any.
    std::optional<std::size_t> key_conflict(std::size_t action, Key key) const;
    std::optional<std::size_t> pad_conflict(std::size_t action, PadButton button) const;

    // The game keys a press of the player's presses (see the top of this file).
    std::vector<Key> game_keys_of(Key pressed) const;
    std::vector<Key> game_keys_of(PadButton pressed) const;

private:
    std::vector<Key> keys_;
    std::vector<std::optional<PadButton>> pads_;
};

// "X" for a button; a stick's name for an action a stick does; "None" for an action with neither.
std::string pad_text(const ControlAction& action, std::optional<PadButton> button);

}  // namespace fm
