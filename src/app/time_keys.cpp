/*
 * Passes this frame's speed keys on to the engine's GameSpeed, unless text is being edited or the
 * scene comes before the first game scene.
 */
#include "app/time_keys.hpp"

#include <array>
#include <utility>

#include "app/ui_router.hpp"
#include "content/scenes.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"

namespace fm::app {

void handle_time_keys(Engine& engine, const InputState& input, const UiRouter& router) {
    if (router.editing() || engine.scene().index() < content::first_game_scene) return;
    GameSpeed& speed = engine.speed();
    // One test for both keys: two separate toggles in one frame would cancel out.
    if (input.key_down(Key::pause) || input.key_down(Key::digit0)) speed.toggle_pause();
    constexpr std::array<std::pair<Key, int>, 4> speed_keys{
        {{Key::digit1, 1}, {Key::digit2, 2}, {Key::digit3, 4}, {Key::digit4, 8}}};
    for (const auto& [key, x] : speed_keys)
        if (input.key_down(key)) speed.set_speed(x);
}

}  // namespace fm::app
