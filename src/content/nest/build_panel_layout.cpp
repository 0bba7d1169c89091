/*
 * Fills a pop-up with the controls for choosing what to build and returns the Build_Panel added to
 * it. Each piece template gets a button whose checker holds the panel, the template's index and
 * the label to write on. The notice line goes under the last row, the frame is then sized from the
 * same running height, and the close button is moved last, once the other children exist.
 */
#include "content/nest/build_panel_layout.hpp"

#include <string>
#include <vector>

#include "content/nest/nest_templates.hpp"
#include "content/player/canvas_widgets.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/text.hpp"
#include "nest/build_panel.hpp"
#include "nest/nest_info.hpp"

namespace fm::content {
namespace {

constexpr float build_panel_width = 520.0f;
constexpr float first_row = 66.0f;  // below the pop-up's title
constexpr float row = 52.0f;
constexpr Vec2 build_button_size{230.0f, 44.0f};
constexpr float close_height = 84.0f;  // the close button and its margin at the bottom
constexpr Color notice_colour{1.0f, 0.72f, 0.45f, 1.0f};

// Laid out from the top of the pop-up down.
template <class T>
T& element(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
    // Anchor and pivot are both the top centre, so at.x counts from the middle and at.y downwards:
    // at.y = 66 becomes an offset of -66.
    T& e = parent.scene().create(name, &parent).add<T>();
    e.anchor = {0.5f, 1.0f};
    e.pivot = {0.5f, 1.0f};
    e.offset = {at.x, -at.y};
    e.size = size;
    return e;
}

}  // namespace

Build_Panel& build_build_panel(SceneObject& popup, Nest_Info& nest, const NestTemplates& templates) {
    Scene& scene = popup.scene();
    Build_Panel& panel = popup.add<Build_Panel>();
    panel.nest = &nest;
    panel.cave_types = templates.pieces;

    const std::size_t kinds = templates.pieces.size();
    // Rounds up, so that an odd last button gets a row: 5 kinds take 3 rows.
    const std::size_t rows = (kinds + 1) / 2;
    for (std::size_t k = 0; k < kinds; ++k) {
        const std::string name = templates.pieces[k] ? templates.pieces[k]->name() : "Piece " + std::to_string(k);
        // Even k goes left and odd k right, 123 either side of the middle, which leaves a gap of
        // 16. For k = 3 this gives (123, 118).
        const Vec2 at{(k % 2 == 0 ? -0.5f : 0.5f) * (build_button_size.x + 16.0f), first_row + row * static_cast<float>(k / 2)};
        ui::Button& button = element<ui::Button>(popup, "Build " + name, at, build_button_size);
        button.color = button_colour;
        cave_intersecton_checker& checker = button.object().add<cave_intersecton_checker>();
        checker.builder_panel = &panel;
        // An index into panel.cave_types, which was set from this same list, so the two must keep
        // the same order.
        checker.cave_type = static_cast<std::int32_t>(k);
        // The captions may be fewer than the pieces; the rest show the piece's name.
        checker.caption = k < templates.captions.size() ? templates.captions[k] : name;
        ui::Text& label = scene.create("Build " + name + " Label", &button.object()).add<ui::Text>();
        label.anchor = label.pivot = {0.5f, 0.5f};
        label.size = build_button_size;
        label.font_size = 19.0f;
        label.color = label_colour;
        label.alignment = ui::TextAlign::center;
        label.text = checker.caption;
        checker.label = &label;
    }

    // The first free height under the buttons: with 5 kinds 66 + 3 * 52 = 222, which makes the
    // frame 222 + 34 + 84 = 340 high.
    const float below = first_row + row * static_cast<float>(rows);
    ui::Text& notice = element<ui::Text>(popup, "Build Panel Notice", {0.0f, below}, {build_panel_width - 40.0f, 28.0f});
    notice.font_size = 18.0f;
    notice.color = notice_colour;
    notice.alignment = ui::TextAlign::center;
    panel.notice = &notice;

    if (auto* frame = popup.get<ui::Panel>()) frame->size = {build_panel_width, below + 34.0f + close_height};
    // The close button, made with the pop-up, goes back to the end.
    std::vector<Transform*> closers;
    // Buttons without a checker are the pop-up's own. They are gathered first because changing
    // parents alters the child list being walked here.
    for (Transform* c : popup.transform().children())
        if (c->object().get<ui::Button>() && !c->object().get<cave_intersecton_checker>()) closers.push_back(c);
    for (Transform* c : closers) {
        // Leaving the pop-up and joining it again puts the button behind the children added above.
        c->set_parent(nullptr, false);
        c->set_parent(&popup.transform(), false);
    }
    return panel;
}

}  // namespace fm::content
