#pragma once
// What the player's actions tell apart among the objects in focus or in the mandibles.

namespace fm {

class SceneObject;

// An insect whose carried-object driver sits on the tick model.
bool is_tick(const SceneObject& o);
// What the consume button can act on: food to eat or feed, or dirt to build with.
bool is_edible_or_dirt(const SceneObject& o);

}  // namespace fm
