/*
 * Handles clicks for two small controls: one toggles an info text and turns itself half round, the
 * other shows a link and opens it through the platform.
 */
#include "frontend/small_controls.hpp"

#include "engine/engine.hpp"
#include "engine/ui/text.hpp"

namespace fm {

void Deactivator::clicked() {
    if (SceneObject* t = txt_info.get()) t->set_active(!t->active_self());
    Transform& me = transform();
    // Two half turns make a full one, so every second click restores the first orientation.
    me.set_local_rotation(me.local_rotation() * euler({0.0f, 0.0f, 180.0f}));
}

void OnlineLink::start() {
    const auto& children = transform().children();
    if (children.empty()) return;
    if (ui::Text* t = children.front()->object().get<ui::Text>()) t->text = url;
}

void OnlineLink::clicked_btn() {
    const PlatformServices& platform = engine().platform();
    if (!platform.open_url)
        engine().log().info("link: no browser to open " + url);
    else if (!platform.open_url(url))
        engine().log().warning("link: the browser did not open " + url);
}

}  // namespace fm
