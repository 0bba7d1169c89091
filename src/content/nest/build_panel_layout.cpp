#include "content/nest/build_panel_layout.hpp"

#include <string>

#include "content/nest/nest_templates.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/text.hpp"
#include "nest/build_panel.hpp"
#include "nest/nest_info.hpp"

namespace fm::content {
namespace {

constexpr float panel_width = 320.0f;
constexpr float row = 46.0f;
constexpr float button_height = 38.0f;
constexpr float top_margin = 52.0f;
constexpr Color panel_colour{0.16f, 0.11f, 0.07f, 0.88f};
constexpr Color button_colour{0.78f, 0.64f, 0.42f, 1.0f};
constexpr Color title_colour{0.93f, 0.85f, 0.68f, 1.0f};
constexpr Color notice_colour{1.0f, 0.72f, 0.45f, 1.0f};

// Laid out from the top of the panel down.
template <class T>
T& element(Scene& scene, SceneObject& parent, const std::string& name, float top, Vec2 size) {
    T& e = scene.create(name, &parent).add<T>();
    e.anchor = {0.5f, 1.0f};
    e.pivot = {0.5f, 1.0f};
    e.offset = {0.0f, -top};
    e.size = size;
    return e;
}

ui::Text& label_on(Scene& scene, SceneObject& button, const std::string& text) {
    ui::Text& label = scene.create(button.name() + " Label", &button).add<ui::Text>();
    label.anchor = label.pivot = {0.5f, 0.5f};
    label.size = {panel_width - 40.0f, button_height};
    label.font_size = 19.0f;
    label.alignment = ui::TextAlign::center;
    label.text = text;
    return label;
}

}  // namespace

Build_Panel& build_build_panel(Scene& scene, SceneObject& canvas, Nest_Info& nest, const NestTemplates& templates) {
    const std::size_t kinds = templates.pieces.size();
    const float height = top_margin + row * static_cast<float>(kinds) + 34.0f + row + 12.0f;
    ui::Panel& frame = scene.create("Build Panel", &canvas).add<ui::Panel>();
    frame.size = {panel_width, height};
    frame.background = panel_colour;
    SceneObject& root = frame.object();
    Build_Panel& panel = root.add<Build_Panel>();
    panel.nest = &nest;
    panel.cave_types = templates.pieces;

    ui::Text& title = element<ui::Text>(scene, root, "Build Panel Title", 12.0f, {panel_width, 30.0f});
    title.text = "Build here";
    title.font_size = 22.0f;
    title.color = title_colour;
    title.alignment = ui::TextAlign::center;

    for (std::size_t k = 0; k < kinds; ++k) {
        const std::string name = templates.pieces[k] ? templates.pieces[k]->name() : "Piece " + std::to_string(k);
        ui::Button& button = element<ui::Button>(scene, root, "Build " + name, top_margin + row * static_cast<float>(k),
                                                 {panel_width - 40.0f, button_height});
        button.color = button_colour;
        cave_intersecton_checker& checker = button.object().add<cave_intersecton_checker>();
        checker.builder_panel = &panel;
        checker.cave_type = static_cast<std::int32_t>(k);
        checker.caption = k < templates.captions.size() ? templates.captions[k] : name;
        checker.label = &label_on(scene, button.object(), checker.caption);
    }

    const float below = top_margin + row * static_cast<float>(kinds);
    ui::Text& notice = element<ui::Text>(scene, root, "Build Panel Notice", below, {panel_width - 20.0f, 28.0f});
    notice.font_size = 16.0f;
    notice.color = notice_colour;
    notice.alignment = ui::TextAlign::center;
    panel.notice = &notice;

    ui::Button& close = element<ui::Button>(scene, root, "Close Build Panel", below + 34.0f, {140.0f, button_height});
    close.color = button_colour;
    label_on(scene, close.object(), "Close");
    close.on_click.add_listener([p = Ref<Build_Panel>(&panel)] {
        if (p) p->hide();
    });
    root.set_active(false);
    return panel;
}

}  // namespace fm::content
