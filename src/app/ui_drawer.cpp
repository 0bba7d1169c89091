/*
 * Walks the canvases of a scene and turns their enabled elements into ImGui draw-list shapes; the
 * model is only read. UiDrawer::draw fills a Painter with the frame's screen size, router and
 * input, whose tree method recurses through the scene objects while element picks the drawing by
 * dynamic type. Those shapes go to the background list; the rows of an open dropdown and the
 * controller hint go to the foreground list and so cover them. The constructor chooses the one
 * font that the texts here share, and both draw methods need an ImGui frame in progress.
 */
#include "app/ui_drawer.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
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
#include "engine/ui/line_chart.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_controls.hpp"
#include "engine/ui/world_label.hpp"

namespace fm::app {
namespace {

constexpr float font_pixels = 32.0f;  // the atlas size; texts scale from it

// `alpha` multiplies the colour's own, and GetColorU32 multiplies in the ImGui style's global
// alpha too; the IM_COL32 colours below get neither.
ImU32 col(const Color& c, float alpha = 1.0f) { return ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, c.a * alpha)); }
Color scaled(const Color& c, float f) { return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a}; }

// Screen rectangles are bottom-left based; ImGui's top-left.
struct Box {
    ImVec2 min, max;
};
// Flips y: on a screen 720 high, a rectangle at y 100 and 50 high runs from 570 down to 620.
Box box(const ui::Rect& r, float screen_h) {
    return {{r.position.x, screen_h - r.position.y - r.size.y}, {r.position.x + r.size.x, screen_h - r.position.y}};
}

// The context of one draw call. It holds references and a borrowed list, so it must not outlive
// that call; a copy with another `list` paints on another layer.
struct Painter {
    ImDrawList* list;
    ImFont* font;
    Vec2 screen;
    const UiRouter& router;
    const InputState& input;
    double time;

    // Aligns the wrapped text as one block, by the width of its widest line, so the shorter lines
    // of a centred text still start at the block's left edge. It does not clip: text taller than
    // its box runs out below.
    void text(const Box& b, const std::string& s, float size, const Color& color, ui::TextAlign align, bool shadow = false,
              bool vertical_centre = true) const {
        if (s.empty() || size <= 0.0f) return;
        // ImGui takes a wrap width of 0 as no wrapping at all, so a box without width still wraps
        // at one pixel.
        const float wrap = std::max(b.max.x - b.min.x, 1.0f);
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, s.c_str());
        float x = b.min.x;
        if (align == ui::TextAlign::center) x = (b.min.x + b.max.x - extent.x) * 0.5f;
        if (align == ui::TextAlign::right) x = b.max.x - extent.x;
        const float h = b.max.y - b.min.y;
        // Text 20 high in a box of 50 starts 15 down. Text that does not fit starts at the top
        // edge, so that its first line is not pushed out above.
        const float y = (vertical_centre && extent.y < h) ? b.min.y + (h - extent.y) * 0.5f : b.min.y;
        if (shadow) list->AddText(font, size, ImVec2(x + 1.5f, y + 1.5f), IM_COL32(0, 0, 0, 170), s.c_str(), nullptr, wrap);
        list->AddText(font, size, ImVec2(x, y), col(color), s.c_str(), nullptr, wrap);
    }

    // The first cast that succeeds decides, so a type derived from another one tested here has to
    // come before its base. A type that matches no branch draws nothing.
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
        } else if (const auto* chart = dynamic_cast<const ui::LineChart*>(&e)) {
            line_chart(*chart, b, scale, hovered);
        } else if (const auto* p = dynamic_cast<const ui::Panel*>(&e)) {
            if (p->background) list->AddRectFilled(b.min, b.max, col(*p->background), round);
        } else if (const auto* img = dynamic_cast<const ui::Image*>(&e)) {
            // A picture that draw_icon knows replaces the swatch entirely, and colour and fill
            // amount then play no part. An unknown name falls through to the bar.
            if (!img->picture.empty() && draw_icon(*list, img->picture, b.min, b.max)) return;
            // Filled from the left, as level bars are.
            const ImVec2 end(b.min.x + (b.max.x - b.min.x) * img->fill_amount(), b.max.y);
            if (img->fill_amount() > 0.0f) list->AddRectFilled(b.min, end, col(img->color), round * 0.5f);
        } else if (const auto* button = dynamic_cast<const ui::Button*>(&e)) {
            Color c = button->color;
            // Pulls each channel towards mid grey: 1 becomes 0.8, 0 becomes 0.2 and 0.5 stays.
            // Tested first, so a disabled button shows neither the held nor the hovered shade.
            if (!button->interactable) c = {c.r * 0.6f + 0.2f, c.g * 0.6f + 0.2f, c.b * 0.6f + 0.2f, c.a * 0.5f};
            else if (held) c = scaled(c, 0.78f);
            else if (hovered) c = scaled(c, 1.12f);
            list->AddRectFilled(b.min, b.max, col(c), round);
            list->AddRect(b.min, b.max, IM_COL32(0, 0, 0, 70), round, 0, std::max(1.0f, scale));
        } else if (const auto* slider = dynamic_cast<const ui::Slider*>(&e)) {
            const float span = slider->max_value() - slider->min_value();
            // A value of 20 between 10 and 50 gives 0.25. An empty range puts the knob at the left
            // end instead of dividing by zero.
            const float f = span > 0.0f ? (slider->value() - slider->min_value()) / span : 0.0f;
            const float mid = (b.min.y + b.max.y) * 0.5f, half = (b.max.y - b.min.y) * 0.18f;
            // The knob's centre travels the full width of the box, so at either end of the range
            // half of the knob lies outside it.
            const float knob_x = b.min.x + (b.max.x - b.min.x) * f;
            const float alpha = slider->interactable ? 1.0f : 0.45f;
            // IM_COL32 takes whole numbers up to 255, so the fade of a disabled slider is
            // multiplied in by hand here, while col does it for the coloured part.
            list->AddRectFilled(ImVec2(b.min.x, mid - half), ImVec2(b.max.x, mid + half), IM_COL32(40, 40, 40, static_cast<int>(160 * alpha)), half);
            list->AddRectFilled(ImVec2(b.min.x, mid - half), ImVec2(knob_x, mid + half), col({0.35f, 0.65f, 0.3f, 1.0f}, alpha), half);
            list->AddCircleFilled(ImVec2(knob_x, mid), (b.max.y - b.min.y) * 0.42f, col({0.95f, 0.95f, 0.92f, 1.0f}, alpha), 16);
            list->AddCircle(ImVec2(knob_x, mid), (b.max.y - b.min.y) * 0.42f, IM_COL32(0, 0, 0, 90), 16);
        } else if (const auto* dd = dynamic_cast<const ui::Dropdown*>(&e)) {
            field_box(b, round, dd->interactable);
            // The inset on the right keeps the caption off the arrow, which covers 8 to 18 units
            // from the right edge.
            Box inner{{b.min.x + 8.0f * scale, b.min.y}, {b.max.x - 24.0f * scale, b.max.y}};
            text(inner, std::string(dd->caption()), (b.max.y - b.min.y) * 0.5f, Color::black(), ui::TextAlign::left);
            const float cx = b.max.x - 13.0f * scale, cy = (b.min.y + b.max.y) * 0.5f, a = 5.0f * scale;
            list->AddTriangleFilled(ImVec2(cx - a, cy - a * 0.5f), ImVec2(cx + a, cy - a * 0.5f), ImVec2(cx, cy + a * 0.6f), IM_COL32(60, 60, 60, 255));
        } else if (const auto* field = dynamic_cast<const ui::InputField*>(&e)) {
            field_box(b, round, field->interactable);
            Box inner{{b.min.x + 8.0f * scale, b.min.y}, {b.max.x - 8.0f * scale, b.max.y}};
            const float size = (b.max.y - b.min.y) * 0.5f;
            // Cuts off text that leaves the field, within whatever clip is already set. The
            // PopClipRect below must match it, or the clip would stay on for the elements drawn
            // later.
            list->PushClipRect(b.min, b.max, true);
            text(inner, field->text(), size, Color::black(), ui::TextAlign::left, false);
            // Shown for the first 0.6 of each unit of time: at 12.3 the caret is there, at 12.8 it
            // is not.
            if (router.focused_field() == field && std::fmod(time, 1.0) < 0.6) {
                const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, field->text().c_str()).x;
                const float x = inner.min.x + w + 1.0f, cy = (b.min.y + b.max.y) * 0.5f;
                list->AddLine(ImVec2(x, cy - size * 0.55f), ImVec2(x, cy + size * 0.55f), IM_COL32(20, 20, 20, 255), std::max(1.0f, scale));
            }
            list->PopClipRect();
        } else if (dynamic_cast<const ui::Joystick*>(&e)) {
            const ImVec2 c((b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f);
            const float radius = std::min(b.max.x - b.min.x, b.max.y - b.min.y) * 0.5f;
            // The deflection comes from the input and not from the element. Its y is subtracted
            // below because screen y grows downwards, and a deflection of 1 puts the knob's centre
            // on the rim.
            const Vec2 v = input.joystick();
            list->AddCircleFilled(c, radius, IM_COL32(255, 255, 255, 45), 32);
            list->AddCircle(c, radius, IM_COL32(255, 255, 255, 110), 32, 2.0f * scale);
            list->AddCircleFilled(ImVec2(c.x + v.x * radius, c.y - v.y * radius), radius * 0.38f, IM_COL32(255, 255, 255, held ? 170 : 110), 24);
        } else if (dynamic_cast<const ui::Touchpad*>(&e)) {
            list->AddRectFilled(b.min, b.max, IM_COL32(255, 255, 255, held ? 40 : 22), round * 3.0f);
            list->AddRect(b.min, b.max, IM_COL32(255, 255, 255, 70), round * 3.0f, 0, 1.5f * scale);
        }
    }

    // Title and legend on the top line, the value scale on the left, the first and last times
    // under the lines.
    void line_chart(const ui::LineChart& chart, const Box& b, float scale, bool hovered) const {
        list->AddRectFilled(b.min, b.max, IM_COL32(0, 0, 0, 60), 4.0f * scale);
        const float title_size = 18.0f * scale, small = 14.0f * scale, pad = 6.0f * scale;
        text({{b.min.x + pad, b.min.y + pad}, {b.max.x, b.min.y + pad + title_size}}, chart.title, title_size, chart.text_color,
             ui::TextAlign::left, false, false);
        // Beside the title when it fits there, else on a line of its own under it.
        float legend_width = 0.0f;
        // Adds up the same steps as the drawing loop below: swatch and gap, name, space after it.
        // Change both together, or the test for room beside the title goes wrong.
        for (const ui::LineChart::Series& series : chart.series())
            legend_width += small * 0.7f + font->CalcTextSizeA(small, FLT_MAX, 0.0f, series.name.c_str()).x + 10.0f * scale;
        float legend_x = b.min.x + pad + font->CalcTextSizeA(title_size, FLT_MAX, 0.0f, chart.title.c_str()).x + 14.0f * scale;
        float legend_y = b.min.y + pad + (title_size - small) * 0.5f;
        float plot_top = b.min.y + title_size + 2.0f * pad;
        // At scale 1 the plot starts 30 below the chart's top; with the legend on its own line the
        // legend goes to 27 and the plot to 50.
        if (legend_x + legend_width > b.max.x) {
            legend_x = b.min.x + pad;
            legend_y = plot_top - pad * 0.5f;
            plot_top += small + pad;
        }
        for (const ui::LineChart::Series& series : chart.series()) {
            list->AddRectFilled(ImVec2(legend_x, legend_y + small * 0.3f), ImVec2(legend_x + small * 0.5f, legend_y + small * 0.8f),
                                col(series.color));
            legend_x += small * 0.7f;
            list->AddText(font, small, ImVec2(legend_x, legend_y), col(chart.text_color, 0.85f), series.name.c_str());
            legend_x += font->CalcTextSizeA(small, FLT_MAX, 0.0f, series.name.c_str()).x + 10.0f * scale;
        }
        // The margins hold the labels: 44 units on the left for the values, one small text line
        // and a pad below for the times.
        const Box plot{{b.min.x + 44.0f * scale, plot_top}, {b.max.x - pad, b.max.y - small - pad}};
        // A chart too small for its margins stops here. What follows divides by the plot's width
        // and so relies on it being positive.
        if (plot.max.x <= plot.min.x || plot.max.y <= plot.min.y) return;
        const ImU32 axis = col(chart.text_color, 0.35f);
        list->AddLine(ImVec2(plot.min.x, plot.max.y), ImVec2(plot.max.x, plot.max.y), axis, std::max(1.0f, scale));
        list->AddLine(ImVec2(plot.min.x, (plot.min.y + plot.max.y) * 0.5f), ImVec2(plot.max.x, (plot.min.y + plot.max.y) * 0.5f),
                      col(chart.text_color, 0.12f), std::max(1.0f, scale));
        const std::vector<double>& times = chart.times();
        // As high as the text and centred on the plot's top edge, so the label's middle is level
        // with the value it names.
        const Box left{{b.min.x, plot.min.y - small * 0.5f}, {plot.min.x - pad, plot.min.y + small * 0.5f}};
        text(left, std::to_string(static_cast<long>(chart.top())), small, chart.text_color, ui::TextAlign::right);
        text({{b.min.x, plot.max.y - small * 0.5f}, {plot.min.x - pad, plot.max.y + small * 0.5f}}, "0", small, chart.text_color,
             ui::TextAlign::right);
        if (times.empty()) {
            text(plot, "The first look comes after 10 s of play", small, faded(chart.text_color, 0.7f), ui::TextAlign::center);
            return;
        }
        const Box under{{plot.min.x, plot.max.y + 2.0f}, {plot.max.x, plot.max.y + 2.0f + small}};
        text(under, clock_text(times.front()), small, chart.text_color, ui::TextAlign::left, false, false);
        text(under, clock_text(times.back()), small, chart.text_color, ui::TextAlign::right, false, false);
        // Times 10, 20 and 40 on a plot 300 wide put the middle one at 100. The lower bound on the
        // span avoids a division by zero when there is one time, or when all are equal.
        const double t0 = times.front(), span = std::max(times.back() - t0, 1e-6);
        const float width = plot.max.x - plot.min.x, height = plot.max.y - plot.min.y, top = chart.top();
        std::vector<ImVec2> points(times.size());
        // One buffer serves each series in turn. Every series needs a value for each entry of
        // `times`, since both are read with the same index.
        for (const ui::LineChart::Series& series : chart.series()) {
            for (std::size_t i = 0; i < times.size(); ++i)
                points[i] = ImVec2(plot.min.x + width * static_cast<float>((times[i] - t0) / span), plot.max.y - height * series.values[i] / top);
            // A polyline needs two points, so a single sample becomes a level line across the
            // plot.
            if (points.size() == 1) points.push_back(ImVec2(plot.max.x, points.front().y));
            list->AddPolyline(points.data(), static_cast<int>(points.size()), col(series.color), ImDrawFlags_None, 2.0f * scale);
            // Drops the extra point again. Left in, it would make the next series skip the push
            // and end at this one's height.
            points.resize(times.size());
        }
        // The readout: under the mouse, else where a tap or the controller put it, else at the
        // latest time while the chart has the focus.
        float x = plot.max.x;
        // `picked` is a fraction of the whole chart's width, not of the plot's: in a chart 400
        // wide that starts at 100, 0.5 means x 300.
        if (hovered)
            x = input.mouse_position().x;
        else if (chart.picked)
            x = b.min.x + (b.max.x - b.min.x) * *chart.picked;
        else if (router.keyboard_focus() != &chart)
            return;
        // Over the margins the readout therefore asks for the first or the last time.
        x = std::clamp(x, plot.min.x, plot.max.x);
        // The inverse of the mapping that placed the points, from a pixel back to a time.
        const std::optional<ui::LineChart::Reading> reading = chart.reading_at(t0 + span * (x - plot.min.x) / width);
        if (!reading) return;
        // The marker goes to the time of the reading returned, not to the pointer's own x, so line
        // and dots stand at the time the box names.
        chart_readout(chart, *reading, b, plot, scale, plot.min.x + width * static_cast<float>((reading->time - t0) / span));
    }

    // A line at the time read, a dot on each series there, and a box beside it with the time
    // and the values, on the side of the line with room for it and inside the chart.
    void chart_readout(const ui::LineChart& chart, const ui::LineChart::Reading& reading, const Box& b, const Box& plot, float scale,
                       float x) const {
        const float small = 14.0f * scale, pad = 5.0f * scale, line_h = small * 1.2f;
        const float height = plot.max.y - plot.min.y, top = chart.top();
        list->AddLine(ImVec2(x, plot.min.y), ImVec2(x, plot.max.y), col(chart.text_color, 0.6f), std::max(1.0f, scale));
        // The time comes first and the values follow in series order, so lines[i] belongs to
        // series i - 1 in the last loop.
        std::vector<std::string> lines{clock_text(reading.time)};
        float w = font->CalcTextSizeA(small, FLT_MAX, 0.0f, lines.front().c_str()).x;
        // Value i belongs to series i, so a reading must not hold more values than the chart has
        // series.
        for (std::size_t i = 0; i < reading.values.size(); ++i) {
            const ui::LineChart::Series& series = chart.series()[i];
            list->AddCircleFilled(ImVec2(x, plot.max.y - height * reading.values[i] / top), 3.5f * scale, col(series.color), 12);
            lines.push_back(series.name + " " + std::to_string(static_cast<long>(std::lround(reading.values[i]))));
            // The extra width is for the colour mark before each name; the time line has none.
            w = std::max(w, font->CalcTextSizeA(small, FLT_MAX, 0.0f, lines.back().c_str()).x + small * 0.7f);
        }
        const float box_w = w + 2.0f * pad, box_h = line_h * static_cast<float>(lines.size()) + 2.0f * pad;
        // With the plot ending at 400, a line at 350 and a box 80 wide, the right side would reach
        // 438, so the box starts at 262 instead. It never starts left of the plot.
        const float left = x + 8.0f * scale + box_w <= plot.max.x ? x + 8.0f * scale : std::max(plot.min.x, x - 8.0f * scale - box_w);
        // Level with the plot's top, or higher when the box would pass the chart's bottom, but not
        // above the chart. A box taller than the chart runs out below.
        const float box_top = std::max(b.min.y, std::min(plot.min.y, b.max.y - box_h));
        list->AddRectFilled(ImVec2(left, box_top), ImVec2(left + box_w, box_top + box_h), IM_COL32(8, 6, 4, 240), 4.0f * scale);
        list->AddRect(ImVec2(left, box_top), ImVec2(left + box_w, box_top + box_h), col(chart.text_color, 0.4f), 4.0f * scale, 0,
                      std::max(1.0f, scale));
        float y = box_top + pad;
        list->AddText(font, small, ImVec2(left + pad, y), col(chart.text_color), lines.front().c_str());
        for (std::size_t i = 1; i < lines.size(); ++i) {
            y += line_h;
            const ImVec2 mark(left + pad, y + small * 0.3f);
            list->AddRectFilled(mark, ImVec2(mark.x + small * 0.5f, mark.y + small * 0.5f), col(chart.series()[i - 1].color));
            list->AddText(font, small, ImVec2(left + pad + small * 0.7f, y), col(chart.text_color), lines[i].c_str());
        }
    }

    static Color faded(const Color& c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

    // Game time as the clock of a match shows it: m:ss, or h:mm:ss past an hour.
    static std::string clock_text(double seconds) {
        // Fractions are dropped and negative times count as 0. 125 gives 2:05 and 3725 gives
        // 1:02:05.
        const long s = std::max(0L, static_cast<long>(seconds));
        char buffer[32];
        if (s >= 3600)
            std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
        else
            std::snprintf(buffer, sizeof buffer, "%ld:%02ld", s / 60, s % 60);
        return buffer;
    }

    // The control the keys act on: a bright ring just outside it.
    void focus_ring(const ui::UiElement& e, float scale) const {
        // Takes the element's rectangle afresh and widens it by the pad, so the ring leaves the
        // control's own face uncovered.
        const Box b = box(e.screen_rect(screen), screen.y);
        const float pad = 3.0f * scale;
        list->AddRect(ImVec2(b.min.x - pad, b.min.y - pad), ImVec2(b.max.x + pad, b.max.y + pad), IM_COL32(255, 210, 90, 255),
                      7.0f * scale, 0, std::max(2.0f, 3.0f * scale));
    }

    void field_box(const Box& b, float round, bool interactable) const {
        list->AddRectFilled(b.min, b.max, interactable ? IM_COL32(250, 250, 246, 240) : IM_COL32(200, 200, 196, 160), round);
        list->AddRect(b.min, b.max, IM_COL32(0, 0, 0, 90), round);
    }

    // Parents are drawn before their children, which therefore lie on top. An inactive or dying
    // object hides its whole subtree, while a disabled element hides only itself.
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
        // At least 14 times as wide as it is high, to hold the sentence under a narrow field: a
        // field 40 high gets a band 24 high and at least 336 wide.
        const Box hint{{b.min.x, b.max.y + 4.0f}, {std::max(b.max.x, b.min.x + h * 14.0f), b.max.y + 4.0f + h}};
        list->AddRectFilled(hint.min, hint.max, IM_COL32(20, 14, 10, 225), h * 0.25f);
        const Box inner{{hint.min.x + h * 0.3f, hint.min.y}, hint.max};
        text(inner, "Pad: up/down a letter, right adds one, left erases, A done", h * 0.55f, Color{0.96f, 0.92f, 0.84f, 1.0f},
             ui::TextAlign::left);
    }

    void open_list(const ui::Dropdown& dd) const {
        const ui::Rect r = dd.screen_rect(screen);
        // Half the closed control's height, the same size as its caption in element.
        const float size = r.size.y * 0.5f;
        for (int i = 0; i < static_cast<int>(dd.options().size()); ++i) {
            // The router's own function places the rows, so the layout is not worked out a second
            // time here.
            const Box b = box(UiRouter::dropdown_item_rect(dd, i, screen), screen.y);
            // Opaque: what lies under the open list must not show through its rows.
            list->AddRectFilled(b.min, b.max, i == dd.value() ? IM_COL32(205, 230, 200, 255) : IM_COL32(250, 250, 246, 255));
            list->AddRect(b.min, b.max, IM_COL32(0, 0, 0, 60));
            Box inner{{b.min.x + 8.0f, b.min.y}, b.max};
            text(inner, dd.options()[static_cast<std::size_t>(i)], size, Color::black(), ui::TextAlign::left);
        }
    }
};

}  // namespace

UiDrawer::UiDrawer(Log& log) {
    ImGuiIO& io = ImGui::GetIO();
    // Without a file name ImGui neither loads nor saves its settings file.
    io.IniFilename = nullptr;
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"}) {
        std::error_code ec;
        // With an error code, a failed lookup counts as a missing file instead of throwing. A font
        // that exists but does not load leaves font_ null, and the next path is tried.
        if (std::filesystem::exists(path, ec)) {
            font_ = io.Fonts->AddFontFromFileTTF(path, font_pixels);
            if (font_) break;
        }
    }
    // The draw methods use font_ without a null test, so it has to be set here when no file has
    // loaded.
    if (!font_) {
        log.warning("ui: DejaVu Sans not found (package fonts-dejavu-core); using ImGui's small built-in font");
        font_ = io.Fonts->AddFontDefault();
    }
}

void UiDrawer::draw(const SceneView& scene, Vec2 screen, const UiRouter& router, const InputState& input, double time) const {
    // The values follow the order of Painter's fields, so a field added or moved there has to be
    // matched here.
    Painter p{ImGui::GetBackgroundDrawList(), font_, screen, router, input, time};
    // Nested canvases draw with their parent's tree.
    for (const ui::Canvas* c : scene.canvases) p.tree(c->object(), c->scale(screen));
    // Shares everything with `p` but the list, so what it draws covers every canvas, whatever
    // their order.
    Painter top = p;
    top.list = ImGui::GetForegroundDrawList();
    if (const ui::Dropdown* open = router.open_dropdown()) top.open_list(*open);
    if (const ui::InputField* field = router.focused_field(); field && router.pad_editing()) top.pad_typing_hint(*field);
}

// Needs only the font and the numbers passed in, no scene or router. It fills the whole screen
// first, so what was drawn beneath is hidden.
void UiDrawer::draw_loading(Vec2 screen, float progress, const std::string& caption) const {
    ImDrawList* list = ImGui::GetForegroundDrawList();
    // The smaller ratio keeps the layout within both sides: 2560 by 1080 gives 1.5 from the
    // height, not 2 from the width, before the interface scale.
    const float s = std::min(screen.x / 1280.0f, screen.y / 720.0f) * ui::Canvas::interface_scale;
    // The corners go clockwise from the top left, so the first two colours are the top edge and
    // the last two the darker bottom.
    list->AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(screen.x, screen.y), IM_COL32(38, 28, 20, 255), IM_COL32(38, 28, 20, 255),
                                  IM_COL32(18, 12, 8, 255), IM_COL32(18, 12, 8, 255));
    const char* title = "Formicary";
    const float title_size = 64.0f * s;
    const ImVec2 tw = font_->CalcTextSizeA(title_size, FLT_MAX, 0.0f, title);
    list->AddText(font_, title_size, ImVec2((screen.x - tw.x) * 0.5f, screen.y * 0.36f), IM_COL32(236, 214, 170, 255), title);
    const ImVec2 cw = font_->CalcTextSizeA(22.0f * s, FLT_MAX, 0.0f, caption.c_str());
    list->AddText(font_, 22.0f * s, ImVec2((screen.x - cw.x) * 0.5f, screen.y * 0.52f), IM_COL32(200, 185, 150, 255), caption.c_str());
    // Centred at 40% of the screen's width: on 1280 pixels, 512 wide from x 384.
    const float w = screen.x * 0.4f, h = 14.0f * s, x = (screen.x - w) * 0.5f, y = screen.y * 0.6f;
    list->AddRectFilled(ImVec2(x, y), ImVec2(x + w, y + h), IM_COL32(70, 55, 40, 255), h * 0.5f);
    // The clamp keeps the filled part inside the trough for progress below 0 or above 1; 0.25
    // fills 128 of 512 pixels.
    list->AddRectFilled(ImVec2(x, y), ImVec2(x + w * std::clamp(progress, 0.0f, 1.0f), y + h), IM_COL32(120, 170, 80, 255), h * 0.5f);
}

}  // namespace fm::app
