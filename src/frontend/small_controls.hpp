#pragma once
// The small components that serve single buttons of the menus: Deactivator shows and hides a text
// with an arrow that turns to match; OnlineLink opens a web address in the user's browser.

#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

namespace fm {

class Deactivator : public Component {
public:
    Ref<SceneObject> txt_info;

    void clicked();
};

class OnlineLink : public Component {
public:
    std::string url;

    // Writes the address into the text of its first child.
    void start() override;
    void clicked_btn();
};

}  // namespace fm
