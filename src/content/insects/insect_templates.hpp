#pragma once
// The enemy insect templates, kept inactive in the game scene and copied into play by the
// spawners: the six kinds the colony's statistics name, in the order of its kill counters, and
// a tick. Each is an agent (record, reactions, navigation agent, colliders, animation driver)
// whose body ants carry home when it dies, with its own piece of insect protein.

#include <array>

#include "engine/ref.hpp"

namespace fm {
class AntColony;
class Scene;
class SceneObject;
class Terrain;
}  // namespace fm

namespace fm::content {

// What the insects and their spawners refer to.
struct InsectRefs {
    Ref<AntColony> colony;
    Ref<Terrain> terrain;
    Ref<SceneObject> player;  // the player's ant; may be empty until there is one
};

// Kill counter indices; the tick's counter has no name in the statistics.
enum class InsectKind { mantis, spider, scorpion, wasp, ladybug, enemy_ant, tick };
inline constexpr int insect_kind_count = 7;

struct InsectTemplates {
    std::array<Ref<SceneObject>, insect_kind_count> insect;  // by InsectKind
    std::array<Ref<SceneObject>, insect_kind_count> protein;  // the piece each body gives

    const Ref<SceneObject>& of(InsectKind k) const { return insect[static_cast<std::size_t>(k)]; }
};

InsectTemplates build_insect_templates(Scene& scene, const InsectRefs& refs);

}  // namespace fm::content
