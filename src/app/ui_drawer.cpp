#include "app/ui_drawer.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <vector>

#include "app/scene_view.hpp"
#include "app/ui_icons.hpp"
#include "app/ui_router.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_controls.hpp"
#include "engine/ui/world_label.hpp"

namespace fm::app {
namespace {

constexpr float font_pixels = 32.0f;  // the atlas size; texts scale from it

ImU32 col(const Color& c, float alpha = 1.0f) { return ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, c.a * alpha)); }
Color scaled(const Color& c, float f) { return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a}; }

// Screen rectangles are bottom-left based; ImGui's top-left.
struct Box {
    ImVec2 min, max;
};
Box box(const ui::Rect& r, float screen_h) {
    return {{r.position.x, screen_h - r.position.y - r.size.y}, {r.position.x + r.size.x, screen_h - r.position.y}};
}

struct Painter {
    ImDrawList* list;
    ImFont* font;
    Vec2 screen;
    const UiRouter& router;
    const InputState& input;
    double time;

    void text(const Box& b, const std::string& s, float size, const Color& color, ui::TextAlign align, bool shadow = false,
              bool vertical_centre = true) const {
        if (s.empty() || size <= 0.0f) return;
        const float wrap = std::max(b.max.x - b.min.x, 1.0f);
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, s.c_str());
        float x = b.min.x;
        if (align == ui::TextAlign::center) x = (b.min.x + b.max.x - extent.x) * 0.5f;
        if (align == ui::TextAlign::right) x = b.max.x - extent.x;
        const float h = b.max.y - b.min.y;
        const float y = (vertical_centre && extent.y < h) ? b.min.y + (h - extent.y) * 0.5f : b.min.y;
        if (shadow) list->AddText(font, size, ImVec2(x + 1.5f, y + 1.5f), IM_COL32(0, 0, 0, 170), s.c_str(), nullptr, wrap);
        list->AddText(font, size, ImVec2(x, y), col(color), s.c_str(), nullptr, wrap);
    }

    void element(const ui::UiElement& e, float scale) const {
        const ui::Rect r = e.screen_rect(screen);
        const Box b = box(r, screen.y);
        const float round = 5.0f * scale;
        const bool held = router.held_element() == &e;
        const bool hovered = router.hovered_element() == &e;

        if (const auto* label = dynamic_cast<const ui::WorldLabel*>(&e)) {
            if (label->in_view()) text(b, label->text, label->font_size * scale, label->color, label->alignment, true);
        } else if (const auto* t = dynamic_cast<const ui::Text*>(&e)) {
            text(b, t->text, t->font_size * scale, t->color, t->alignment, false, !t->from_top);
        } else if (const auto* p = dynamic_cast<const ui::Panel*>(&e)) {
            if (p->background) list->AddRectFilled(b.min, b.max, col(*p->background), round);
        } else if (const auto* img = dynamic_cast<const ui::Image*>(&e)) {
            if (!img->picture.empty() && draw_icon(*list, img->picture, b.min, b.max)) return;
            // Filled from the left, as level bars are.
            const ImVec2 end(b.min.x + (b.max.x - b.min.x) * img->fill_amount(), b.max.y);
            if (img->fill_amount() > 0.0f) list->AddRectFilled(b.min, end, col(img->color), round * 0.5f);
        } else if (const auto* button = dynamic_cast<const ui::Button*>(&e)) {
            Color c = button->color;
            if (!button->interactable) c = {c.r * 0.6f + 0.2f, c.g * 0.6f + 0.2f, c.b * 0.6f + 0.2f, c.a * 0.5f};
            else if (held) c = scaled(c, 0.78f);
            else if (hovered) c = scaled(c, 1.12f);
            list->AddRectFilled(b.min, b.max, col(c), round);
            list->AddRect(b.min, b.max, IM_COL32(0, 0, 0, 70), round, 0, std::max(1.0f, scale));
        } else if (const auto* slider = dynamic_cast<const ui::Slider*>(&e)) {
            const float span = slider->max_value() - slider->min_value();
            const float f = span > 0.0f ? (slider->value() - slider->min_value()) / span : 0.0f;
            const float mid = (b.min.y + b.max.y) * 0.5f, half = (b.max.y - b.min.y) * 0.18f;
            const float knob_x = b.min.x + (b.max.x - b.min.x) * f;
            const float alpha = slider->interactable ? 1.0f : 0.45f;
            list->AddRectFilled(ImVec2(b.min.x, mid - half), ImVec2(b.max.x, mid + half), IM_COL32(40, 40, 40, static_cast<int>(160 * alpha)), half);
            list->AddRectFilled(ImVec2(b.min.x, mid - half), ImVec2(knob_x, mid + half), col({0.35f, 0.65f, 0.3f, 1.0f}, alpha), half);
            list->AddCircleFilled(ImVec2(knob_x, mid), (b.max.y - b.min.y) * 0.42f, col({0.95f, 0.95f, 0.92f, 1.0f}, alpha), 16);
            list->AddCircle(ImVec2(knob_x, mid), (b.max.y - b.min.y) * 0.42f, IM_COL32(0, 0, 0, 90), 16);
        } else if (const auto* dd = dynamic_cast<const ui::Dropdown*>(&e)) {
            field_box(b, round, dd->interactable);
            Box inner{{b.min.x + 8.0f * scale, b.min.y}, {b.max.x - 24.0f * scale, b.max.y}};
            text(inner, std::string(dd->caption()), (b.max.y - b.min.y) * 0.5f, Color::black(), ui::TextAlign::left);
            const float cx = b.max.x - 13.0f * scale, cy = (b.min.y + b.max.y) * 0.5f, a = 5.0f * scale;
            list->AddTriangleFilled(ImVec2(cx - a, cy - a * 0.5f), ImVec2(cx + a, cy - a * 0.5f), ImVec2(cx, cy + a * 0.6f), IM_COL32(60, 60, 60, 255));
        } else if (const auto* field = dynamic_cast<const ui::InputField*>(&e)) {
            field_box(b, round, field->interactable);
            Box inner{{b.min.x + 8.0f * scale, b.min.y}, {b.max.x - 8.0f * scale, b.max.y}};
            const float size = (b.max.y - b.min.y) * 0.5f;
            list->PushClipRect(b.min, b.max, true);
            text(inner, field->text(), size, Color::black(), ui::TextAlign::left, false);
            if (router.focused_field() == field && std::fmod(time, 1.0) < 0.6) {
                const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, field->text().c_str()).x;
                const float x = inner.min.x + w + 1.0f, cy = (b.min.y + b.max.y) * 0.5f;
                list->AddLine(ImVec2(x, cy - size * 0.55f), ImVec2(x, cy + size * 0.55f), IM_COL32(20, 20, 20, 255), std::max(1.0f, scale));
            }
            list->PopClipRect();
        } else if (dynamic_cast<const ui::Joystick*>(&e)) {
            const ImVec2 c((b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f);
            const float radius = std::min(b.max.x - b.min.x, b.max.y - b.min.y) * 0.5f;
            const Vec2 v = input.joystick();
            list->AddCircleFilled(c, radius, IM_COL32(255, 255, 255, 45), 32);
            list->AddCircle(c, radius, IM_COL32(255, 255, 255, 110), 32, 2.0f * scale);
            list->AddCircleFilled(ImVec2(c.x + v.x * radius, c.y - v.y * radius), radius * 0.38f, IM_COL32(255, 255, 255, held ? 170 : 110), 24);
        } else if (dynamic_cast<const ui::Touchpad*>(&e)) {
            list->AddRectFilled(b.min, b.max, IM_COL32(255, 255, 255, held ? 40 : 22), round * 3.0f);
            list->AddRect(b.min, b.max, IM_COL32(255, 255, 255, 70), round * 3.0f, 0, 1.5f * scale);
        }
    }

    // The control the keys act on: a bright ring just outside it.
    void focus_ring(const ui::UiElement& e, float scale) const {
        const Box b = box(e.screen_rect(screen), screen.y);
        const float pad = 3.0f * scale;
        list->AddRect(ImVec2(b.min.x - pad, b.min.y - pad), ImVec2(b.max.x + pad, b.max.y + pad), IM_COL32(255, 210, 90, 255),
                      7.0f * scale, 0, std::max(2.0f, 3.0f * scale));
    }

    void field_box(const Box& b, float round, bool interactable) const {
        list->AddRectFilled(b.min, b.max, interactable ? IM_COL32(250, 250, 246, 240) : IM_COL32(200, 200, 196, 160), round);
        list->AddRect(b.min, b.max, IM_COL32(0, 0, 0, 90), round);
    }

    void tree(const SceneObject& o, float scale) const {
        if (!o.active_in_hierarchy() || o.is_destroying()) return;
        for (const ui::UiElement* e : o.get_all<ui::UiElement>()) {
            if (!e->enabled()) continue;
            element(*e, scale);
            if (router.keyboard_focus() == e) focus_ring(*e, scale);
        }
        for (const Transform* child : o.transform().children()) tree(child->object(), scale);
    }

    // How a controller types into the field, on a dark band just below it.
    void pad_typing_hint(const ui::InputField& field) const {
        const Box b = box(field.screen_rect(screen), screen.y);
        const float h = (b.max.y - b.min.y) * 0.6f;
        const Box hint{{b.min.x, b.max.y + 4.0f}, {std::max(b.max.x, b.min.x + h * 14.0f), b.max.y + 4.0f + h}};
        list->AddRectFilled(hint.min, hint.max, IM_COL32(20, 14, 10, 225), h * 0.25f);
        const Box inner{{hint.min.x + h * 0.3f, hint.min.y}, hint.max};
        text(inner, "Pad: up/down a letter, right adds one, left erases, A done", h * 0.55f, Color{0.96f, 0.92f, 0.84f, 1.0f},
             ui::TextAlign::left);
    }

    void open_list(const ui::Dropdown& dd) const {
        const ui::Rect r = dd.screen_rect(screen);
        const float size = r.size.y * 0.5f;
        for (int i = 0; i < static_cast<int>(dd.options().size()); ++i) {
            const Box b = box(UiRouter::dropdown_item_rect(dd, i, screen), screen.y);
            list->AddRectFilled(b.min, b.max, i == dd.value() ? IM_COL32(205, 230, 200, 250) : IM_COL32(250, 250, 246, 250));
            list->AddRect(b.min, b.max, IM_COL32(0, 0, 0, 60));
            Box inner{{b.min.x + 8.0f, b.min.y}, b.max};
            text(inner, dd.options()[static_cast<std::size_t>(i)], size, Color::black(), ui::TextAlign::left);
        }
    }
};

}  // namespace

UiDrawer::UiDrawer(Log& log) {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"}) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            font_ = io.Fonts->AddFontFromFileTTF(path, font_pixels);
            if (font_) break;
        }
    }
    if (!font_) {
        log.warning("ui: DejaVu Sans not found (package fonts-dejavu-core); using ImGui's small built-in font");
        font_ = io.Fonts->AddFontDefault();
    }
}

void UiDrawer::draw(const SceneView& scene, Vec2 screen, const UiRouter& router, const InputState& input, double time) const {
    Painter p{ImGui::GetBackgroundDrawList(), font_, screen, router, input, time};
    // Nested canvases draw with their parent's tree.
    for (const ui::Canvas* c : scene.canvases) p.tree(c->object(), c->scale(screen));
    Painter top = p;
    top.list = ImGui::GetForegroundDrawList();
    if (const ui::Dropdown* open = router.open_dropdown()) top.open_list(*open);
    if (const ui::InputField* field = router.focused_field(); field && router.pad_editing()) top.pad_typing_hint(*field);
}

void UiDrawer::draw_loading(Vec2 screen, float progress, const std::string& caption) const {
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const float s = std::min(screen.x / 1280.0f, screen.y / 720.0f) * ui::Canvas::interface_scale;
    list->AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(screen.x, screen.y), IM_COL32(38, 28, 20, 255), IM_COL32(38, 28, 20, 255),
                                  IM_COL32(18, 12, 8, 255), IM_COL32(18, 12, 8, 255));
    const char* title = "Formicary";
    const float title_size = 64.0f * s;
    const ImVec2 tw = font_->CalcTextSizeA(title_size, FLT_MAX, 0.0f, title);
    list->AddText(font_, title_size, ImVec2((screen.x - tw.x) * 0.5f, screen.y * 0.36f), IM_COL32(236, 214, 170, 255), title);
    const ImVec2 cw = font_->CalcTextSizeA(22.0f * s, FLT_MAX, 0.0f, caption.c_str());
    list->AddText(font_, 22.0f * s, ImVec2((screen.x - cw.x) * 0.5f, screen.y * 0.52f), IM_COL32(200, 185, 150, 255), caption.c_str());
    const float w = screen.x * 0.4f, h = 14.0f * s, x = (screen.x - w) * 0.5f, y = screen.y * 0.6f;
    list->AddRectFilled(ImVec2(x, y), ImVec2(x + w, y + h), IM_COL32(70, 55, 40, 255), h * 0.5f);
    list->AddRectFilled(ImVec2(x, y), ImVec2(x + w * std::clamp(progress, 0.0f, 1.0f), y + h), IM_COL32(120, 170, 80, 255), h * 0.5f);
}

}  // namespace fm::app
