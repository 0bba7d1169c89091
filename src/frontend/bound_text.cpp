/*
 * Replaces the place holders of a pattern with the names of bound keys and buttons. with_bindings
 * cuts the pattern up and binding_text looks each piece up by its action's id. Bound_Text::update
 * writes the result into the text on its own object, but only when the store's revision is not the
 * one last written.
 */
#include "frontend/bound_text.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/engine.hpp"
#include "engine/scene_object.hpp"
#include "engine/preferences.hpp"
#include "engine/ui/text.hpp"

namespace fm {

namespace {

std::optional<std::size_t> action_named(std::string_view id) {
    const auto& actions = control_actions();
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i].id == id) return i;
    return std::nullopt;
}

// What "{kind:id}" stands for, if it names an action.
std::optional<std::string> binding_text(std::string_view kind, std::string_view id, const ControlBindings& bindings) {
    const std::optional<std::size_t> action = action_named(id);
    if (!action) return std::nullopt;
    if (kind == "key") return std::string(key_name(bindings.key(*action)));
    if (kind == "pad") return pad_text(control_actions()[*action], bindings.pad(*action));
    return std::nullopt;
}

}  // namespace

std::string with_bindings(std::string_view pattern, const ControlBindings& bindings) {
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        // With no '{' left, close takes over open's npos, so this one test ends the loop for a
        // missing opening brace and a missing closing one. The tail after the loop is copied
        // unchanged.
        if (close == std::string_view::npos) break;
        out.append(pattern.substr(at, open - at));
        const std::string_view inside = pattern.substr(open + 1, close - open - 1);
        // For "{key:fly}" open is 0 and close is 8, so inside is the 7 characters "key:fly", and
        // the colon at 3 parts the kind from the id.
        const std::size_t colon = inside.find(':');
        const std::optional<std::string> named =
            colon == std::string_view::npos ? std::nullopt : binding_text(inside.substr(0, colon), inside.substr(colon + 1), bindings);
        out.append(named ? std::string_view(*named) : pattern.substr(open, close - open + 1));
        at = close + 1;
    }
    out.append(pattern.substr(std::min(at, pattern.size())));
    return out;
}

void Bound_Text::update(float /*dt*/) {
    const Preferences& store = engine().preferences();
    // written_ forces the first write even if the store's revision happens to equal the initial 0.
    if (written_ && store.revision() == revision_written_) return;
    ui::Text* shown = object().get<ui::Text>();
    if (!shown) return;
    ControlBindings bindings;
    // The controls screen logs what it cannot read; a hint quietly names the defaults then.
    bindings.load(store, nullptr);
    shown->text = with_bindings(pattern, bindings);
    written_ = true;
    revision_written_ = store.revision();
}

Bound_Text& name_bindings(ui::Text& text, std::string pattern) {
    text.text = with_bindings(pattern, ControlBindings{});
    Bound_Text& bound = text.object().add<Bound_Text>();
    bound.pattern = std::move(pattern);
    return bound;
}

}  // namespace fm
