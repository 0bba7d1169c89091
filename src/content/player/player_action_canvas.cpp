/*
 * Connects button presses to handlers on the player's record and fills the pheromone panel with
 * its choices. Each press goes through a Ref that is checked at that moment, then calls one method
 * on the record or on the panel's Pheromon_Panel. Buttons the canvas does not have are passed
 * over, so a partial canvas still gets wired. The widgets added here copy their look from ones
 * already on the canvas.
 */
#include "content/player/player_action_canvas.hpp"

#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/text.hpp"
#include "player/player_brain.hpp"
#include "world/pheromon_panel.hpp"

namespace fm::content {

namespace {

// The panel's life time options, in the order of Pheromon_Panel::life_time.
const std::vector<std::string> life_time_texts{"30 seconds", "1 minute", "2 minutes", "17 minutes", "Until removed"};
// Zero-based index into life_time_texts, so 1 picks "1 minute"; reordering that list means
// changing this too.
constexpr int default_life_time = 1;  // 60 seconds, the record's default

// Adds f as a further listener and leaves those already on the button in place. A null button is
// skipped, which lets callers pass lookups that may fail.
template <class F>
void on_press(ui::Button* b, Player_Brain& brain, F f) {
    if (!b) return;
    b->on_click.add_listener([p = Ref<Player_Brain>(&brain), f] {
        if (Player_Brain* record = p.get()) f(*record);
    });
}

ui::Button* button_on(SceneObject* o) { return o ? o->get<ui::Button>() : nullptr; }

// Null when the parent, the named child or its Button component is absent; on_press accepts that.
ui::Button* child_button(SceneObject* parent, const char* name) {
    if (!parent) return nullptr;
    Transform* t = parent->transform().find(name);
    return t ? t->object().get<ui::Button>() : nullptr;
}

// The anchor doubles as the pivot, so the offset runs between matching points of parent and
// widget: anchor {0, 1} with offset {30, -76} puts the widget's top left corner 30 right of and 76
// below the parent's.
template <class T>
T& anchored_widget(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size) {
    SceneObject& o = parent.scene().create(name, &parent);
    T& w = o.add<T>();
    w.anchor = anchor;
    w.pivot = anchor;
    w.offset = offset;
    w.size = size;
    return w;
}

// A new button that looks like `like` (its colour, its label's font and colour).
ui::Button& button_like(const ui::Button& like, SceneObject& parent, const std::string& name, const std::string& label,
                        Vec2 anchor, Vec2 offset, Vec2 size) {
    ui::Button& b = anchored_widget<ui::Button>(parent, name, anchor, offset, size);
    b.color = like.color;
    ui::Text& text = anchored_widget<ui::Text>(b.object(), name + " Label", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    text.text = label;
    text.alignment = ui::TextAlign::center;
    // Without a label to copy from, the new text keeps its default font size and colour.
    if (const ui::Text* model = like.object().get_in_children<ui::Text>(true)) {
        text.font_size = model->font_size;
        text.color = model->color;
    }
    return b;
}

// Caption at the left edge and dropdown at the right, both at height y. On a panel 520 wide they
// just meet: 30 + 170 + 290 + 30 = 520, so widening either makes them overlap.
ui::Dropdown& choice_row(SceneObject& panel, const std::string& name, const std::string& caption, float y,
                         const ui::Text* caption_look) {
    ui::Text& c = anchored_widget<ui::Text>(panel, name + " Caption", {0.0f, 1.0f}, {30.0f, y}, {170.0f, 40.0f});
    c.text = caption;
    if (caption_look) {
        c.font_size = caption_look->font_size;
        c.color = caption_look->color;
    }
    return anchored_widget<ui::Dropdown>(panel, name, {1.0f, 1.0f}, {-30.0f, y}, {290.0f, 40.0f});
}

void build_pheromone_choices(Player_Brain& brain, SceneObject& panel, SceneObject& marker) {
    const ui::Button* look = brain.pheromon_button.get();
    // Room for two choices and the record button above the panel's close button.
    if (auto* frame = panel.get<ui::UiElement>()) frame->size.y = 380.0f;
    // Looked up before the rows are added, so that the search sees only texts the panel already
    // had.
    const ui::Text* caption_look = panel.get_in_children<ui::Text>(true);
    Pheromon_Panel& choices = panel.add<Pheromon_Panel>();
    choices.player = &brain;
    choices.marker = &marker;
    ui::Dropdown& life = choice_row(panel, "Pheromone Life Time", "Lasts", -76.0f, caption_look);
    life.add_options(life_time_texts);
    life.set_value_without_notify(default_life_time);
    ui::Dropdown& leads = choice_row(panel, "Pheromone Waypoint", "Leads to", -132.0f, caption_look);
    choices.lifetime_menue = &life;
    choices.phero_destination_menue = &leads;
    choices.update_list();
    // Listeners come after both menus are filled, so the setup above does not run
    // set_pheromon_data through them.
    for (ui::Dropdown* d : {&life, &leads})
        d->on_value_changed.add_listener([c = Ref<Pheromon_Panel>(&choices)](int) {
            if (Pheromon_Panel* p = c.get()) p->set_pheromon_data();
        });
    // Without a pheromone button to copy, the dropdowns still work but neither button below is
    // made.
    if (!look) return;
    // Spans 100 to 164 above the panel's bottom; the lower dropdown ends at 380 - 132 - 40 = 208,
    // which leaves 44 free.
    ui::Button& record = button_like(*look, panel, "Record Waypoint Button", "Record waypoint here", {0.5f, 0.0f},
                                     {0.0f, 100.0f}, {300.0f, 64.0f});
    record.on_click.add_listener([c = Ref<Pheromon_Panel>(&choices)] {
        if (Pheromon_Panel* p = c.get()) p->add_destination();
    });
    // Beside the pheromone button, the way to its choices.
    if (SceneObject* column = look->object().transform().parent() ? &look->object().transform().parent()->object() : nullptr) {
        ui::Button& open = button_like(*look, *column, "Waypoints Button", "Waypoints", look->anchor,
                                       look->offset + Vec2{0.0f, look->size.y + 15.0f}, {look->size.x, 56.0f});
        // anchored_widget set the pivot to the anchor; the offset was derived from the model's, so
        // it lines up only with the model's pivot.
        open.pivot = look->pivot;
        on_press(&open, brain, [](Player_Brain& p) { p.show_pheromon_panel(); });
    }
}

}  // namespace

// Call once per canvas: a second call would add every listener again, so one press would run its
// handler twice, and would build the pheromone choices again.
void wire_action_buttons(Player_Brain& brain, SceneObject& waypoint_marker) {
    on_press(brain.mandibel_button.get(), brain, [](Player_Brain& p) { p.mandibel_button_clicked(); });
    on_press(brain.consume_button.get(), brain, [](Player_Brain& p) { p.consume_button_clicked(); });
    // Feeding is what the consume button does with a larva or the queen in reach.
    on_press(brain.feed_button.get(), brain, [](Player_Brain& p) { p.consume_button_clicked(); });
    // btn_egg holds the scene object rather than the button, hence the lookup.
    on_press(button_on(brain.btn_egg.get()), brain, [](Player_Brain& p) { p.lay_egg_btn_clicked(); });
    on_press(brain.grubing_help_button.get(), brain, [](Player_Brain& p) { p.get_ants_for_grubing(); });
    on_press(brain.pheromon_button.get(), brain, [](Player_Brain& p) { p.pheromon_button_clicked(); });
    // Found by name, so renaming the button where the canvas builds it would silently leave
    // disable_build_panel uncalled.
    on_press(child_button(brain.build_panel.get(), "Build Close Button"), brain,
             [](Player_Brain& p) { p.disable_build_panel(); });
    if (SceneObject* panel = brain.pheromon_panel.get()) build_pheromone_choices(brain, *panel, waypoint_marker);
}

}  // namespace fm::content
