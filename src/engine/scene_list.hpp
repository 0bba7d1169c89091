#pragma once
// The scenes the game can load, by index. Content registers a builder per scene; loading an index
// clears the scene (but for the objects that survive scene changes) and runs its builder.

#include <functional>
#include <string>
#include <vector>

namespace fm {

class Scene;

struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

class SceneList {
public:
    int add(std::string name, std::function<void(Scene&)> build) {
        entries_.push_back({std::move(name), std::move(build)});
        return static_cast<int>(entries_.size()) - 1;
    }
    int size() const { return static_cast<int>(entries_.size()); }
    bool contains(int index) const { return index >= 0 && index < size(); }
    const SceneEntry& at(int index) const { return entries_.at(static_cast<std::size_t>(index)); }

private:
    std::vector<SceneEntry> entries_;
};

}  // namespace fm
