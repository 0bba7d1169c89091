#include "content/player/player_canvas.hpp"

#include <string>

#include "camera/camera_manager.hpp"
#include "content/player/canvas_widgets.hpp"
#include "content/player/game_speed_controls.hpp"
#include "content/player/enemy_caption.hpp"
#include "content/player/colony_window.hpp"
#include "content/player/commander_canvas.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_controls.hpp"
#include "engine/ui/slider.hpp"
#include "frontend/popup_back.hpp"
#include "player/ant_panel.hpp"
#include "player/grabbable_panel.hpp"
#include "player/health_bar.hpp"
#include "player/key_detector.hpp"
#include "player/info.hpp"
#include "player/message_history.hpp"
#include "player/player_brain.hpp"

namespace fm::content {

namespace {

template <class F>
void on_press(ui::Button& b, Player_Brain& brain, F f) {
    b.on_click.add_listener([p = Ref<Player_Brain>(&brain), f] {
        if (Player_Brain* record = p.get()) f(*record);
    });
}

void build_bars(SceneObject& canvas, Player_Brain& brain) {
    const char* names[] = {"Energy", "Health"};
    const Color fills[] = {{0.95f, 0.75f, 0.15f, 1.0f}, {0.85f, 0.2f, 0.15f, 1.0f}};
    for (int level = 0; level < 2; ++level) {
        const float y = -16.0f - 40.0f * static_cast<float>(level);
        text(canvas, std::string(names[level]) + " Caption", names[level], {{0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, y}, {90.0f, 30.0f}},
             20.0f, Color::white(), ui::TextAlign::left);
        ui::Image& back = widget<ui::Image>(canvas, std::string(names[level]) + " Bar Back",
                                            {{0.0f, 1.0f}, {0.0f, 1.0f}, {110.0f, y - 4.0f}, {200.0f, 22.0f}});
        back.color = bar_back;
        ui::Image& bar = widget<ui::Image>(back.object(), std::string(names[level]) + " Bar",
                                           {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, 22.0f}});
        bar.color = fills[level];
        ui::Text& value = text(canvas, std::string(names[level]) + " Value", "100 %",
                               {{0.0f, 1.0f}, {0.0f, 1.0f}, {318.0f, y}, {80.0f, 30.0f}}, 20.0f, Color::white(), ui::TextAlign::left);
        Health_Bar& h = canvas.scene().create(std::string(names[level]) + " Level", &canvas).add<Health_Bar>();
        h.player = &brain;
        h.bar = &bar;
        h.value = &value;
        h.level = level;
    }
    ui::Image& preview = widget<ui::Image>(canvas, "Focus Preview", {{0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, -100.0f}, {72.0f, 72.0f}});
    preview.color = Color::clear();
    brain.previewImage = &preview;
}

void build_touch_controls(SceneObject& canvas) {
    widget<ui::Joystick>(canvas, "Joystick", {{0.0f, 0.0f}, {0.0f, 0.0f}, {40.0f, 40.0f}, {220.0f, 220.0f}});
    ui::Touchpad& pad = widget<ui::Touchpad>(canvas, "Touchpad", {{0.0f, 0.0f}, {0.0f, 0.0f}, {300.0f, 40.0f}, {260.0f, 110.0f}});
    text(pad.object(), "Touchpad Caption", "swipe to turn", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {260.0f, 110.0f}}, 18.0f,
         {1.0f, 1.0f, 1.0f, 0.55f});
}

// The mandible, interact, pheromone, consume, feed, digging-help and egg buttons get their
// handlers where their actions are built; the record already shows and hides them.
void build_action_buttons(SceneObject& canvas, Player_Brain& brain) {
    // Right column: the mandibles, the most used, biggest and nearest the thumb.
    brain.mandibel_button = &button(canvas, "Mandible Button", "Mandibles", bottom_right(30, 30, 150, 150), 24.0f);
    brain.interact_button = &button(canvas, "Interact Button", "Interact", bottom_right(30, 195, 150, 70));
    brain.pheromon_button = &button(canvas, "Pheromone Button", "Pheromone", bottom_right(30, 280, 150, 70));
    // Middle column: what to do with what the mandibles hold, and the queen's egg.
    ui::Button& consume = button(canvas, "Consume Button", "Eat", bottom_right(195, 30, 140, 70));
    brain.consume_button = &consume;
    brain.txt_btn_feed = consume.object().get_in_children<ui::Text>(true);
    brain.feed_button = &button(canvas, "Feed Button", "Feed", bottom_right(195, 110, 140, 70));
    brain.grubing_help_button = &button(canvas, "Dig Help Button", "Help digging", bottom_right(195, 190, 140, 70), 20.0f);
    brain.btn_egg = &button(canvas, "Egg Button", "Lay egg", bottom_right(195, 270, 140, 70)).object();
    // Left column: flight, for the male and the winged queen.
    ui::Button& fly = button(canvas, "Fly Button", "Fly up", bottom_right(350, 110, 130, 70));
    on_press(fly, brain, [](Player_Brain& p) { p.fly_button_clicked(); });
    brain.fly_button = &fly.object();
    ui::Button& land = button(canvas, "Fly Down Button", "Fly down", bottom_right(350, 30, 130, 70));
    on_press(land, brain, [](Player_Brain& p) { p.fly_down_clicked(); });
    brain.fly_down_button = &land.object();
}

void build_view_buttons(SceneObject& canvas, Player_Brain& brain) {
    const Place camera_at{{1.0f, 1.0f}, {1.0f, 1.0f}, {-20.0f, -14.0f}, {130.0f, 52.0f}};
    ui::Button& camera = button(canvas, "Camera Button", "Camera", camera_at, 20.0f);
    camera.on_click.add_listener([m = brain.camera_manager] {
        if (Camera_Manager* cams = m.get()) cams->change_camera();
    });
    const Place character_at{{1.0f, 1.0f}, {1.0f, 1.0f}, {-160.0f, -14.0f}, {130.0f, 52.0f}};
    ui::Button& character = button(canvas, "Character Button", "Character", character_at, 20.0f);
    on_press(character, brain, [](Player_Brain& p) { p.show_panel_chracter(); });
    brain.txt_build_progress = &text(canvas, "Build Progress", "", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -48.0f}, {480.0f, 30.0f}},
                                     20.0f, Color::white());
}

void build_enemy_display(SceneObject& canvas, Player_Brain& brain) {
    ui::Panel& display = widget<ui::Panel>(canvas, "Enemy Display", {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {150.0f, 46.0f}});
    display.background = Color{0.0f, 0.0f, 0.0f, 0.5f};
    display.fits_screen = false;  // it hangs over the focused insect, wherever that is
    Enemy_Caption& caption = display.object().add<Enemy_Caption>();
    caption.player = &brain;
    caption.caption = &text(display.object(), "Enemy Caption", "Enemy", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -2.0f}, {140.0f, 24.0f}},
                            18.0f, Color::white());
    ui::Image& back = widget<ui::Image>(display.object(), "Enemy Bar Back", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 6.0f}, {130.0f, 12.0f}});
    back.color = bar_back;
    ui::Image& bar = widget<ui::Image>(back.object(), "Enemy Bar", {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {130.0f, 12.0f}});
    bar.color = {0.9f, 0.15f, 0.1f, 1.0f};
    brain.Enemey_txt = &display.object();
    brain.enemy_bar = &bar;
}

// --- The player's information on screen: the interaction and object panels, the message line
// and its news panel, and the keyboard shortcuts. ---

constexpr Color message_backdrop{0.0f, 0.0f, 0.0f, 0.7f};
constexpr Color news_time_colour{0.78f, 0.7f, 0.55f, 1.0f};
constexpr float order_button_width = 164.0f;

// The interaction panel: the focused nest mate's values, and its orders in two rows above the
// close button: follow, trophallaxis and feeding the queen; patrol with its range. It hangs from
// under the top rows, which stay in sight, and the player's ant and its mate beneath it.
void build_interaction_panel(SceneObject& canvas, Player_Brain& brain) {
    const Vec2 size{560.0f, 390.0f};
    SceneObject& mate = popup(canvas, "Interaction Panel", "Nest mate", size);
    ui::Panel& frame = *mate.get<ui::Panel>();
    frame.anchor = frame.pivot = {0.5f, 1.0f};
    frame.offset = {0.0f, -(top_rows_bottom + 8.0f)};
    const auto line = [&](const char* name, float x, float y, float width) -> ui::Text* {
        return &text(mate, name, "", {{0.5f, 1.0f}, {0.5f, 1.0f}, {x, y}, {width, 30.0f}}, 22.0f, popup_text);
    };
    brain.txt_health = line("Mate Health", -130.0f, -54.0f, 250.0f);
    brain.txt_enegy = line("Mate Energy", 130.0f, -54.0f, 250.0f);
    brain.txt_caste = line("Mate Caste", 0.0f, -86.0f, 520.0f);
    brain.txt_state = line("Mate State", 0.0f, -118.0f, 530.0f);

    Ant_Panel& orders = mate.add<Ant_Panel>();
    orders.intertact_panel = &mate;
    orders.player = &brain;
    const auto order = [&](const char* name, const char* label, float x, float y) -> ui::Button& {
        return button(mate, name, label, {{0.5f, 0.0f}, {0.5f, 0.0f}, {x, y}, {order_button_width, 62.0f}}, 21.0f);
    };
    const Ref<Ant_Panel> panel = &orders;
    ui::Button& follow = order("Follow Button", "Follow", -180.0f, 164.0f);
    orders.txt_follow = follow.object().get_in_children<ui::Text>(true);
    follow.on_click.add_listener([panel] {
        if (Ant_Panel* p = panel.get()) p->follow_me_button_clicked();
    });
    order("Trophallaxis Button", "Feed me", 0.0f, 164.0f).on_click.add_listener([panel] {
        if (Ant_Panel* p = panel.get()) p->tophyllaxis_button_clicked();
    });
    ui::Button& queen = order("Feed Queen Button", "Feed Queen", 180.0f, 164.0f);
    brain.txt_btn_feed_mate = queen.object().get_in_children<ui::Text>(true);
    queen.on_click.add_listener([panel] {
        if (Ant_Panel* p = panel.get()) p->feedqueen_button_clicked();
    });

    ui::Slider& range = widget<ui::Slider>(mate, "Patrol Range", {{0.5f, 0.0f}, {0.5f, 0.0f}, {40.0f, 99.0f}, {220.0f, 48.0f}});
    range.set_range(5.0f, 50.0f);
    range.set_whole_numbers(true);
    range.set_value_without_notify(15.0f);
    ui::Text& range_label = text(mate, "Patrol Range Label", "Range: 15",
                                 {{0.5f, 0.0f}, {0.5f, 0.0f}, {215.0f, 106.0f}, {120.0f, 34.0f}}, 20.0f, popup_text);
    range.on_value_changed.add_listener([label = Ref<ui::Text>(&range_label)](float v) {
        if (ui::Text* t = label.get()) t->text = "Range: " + std::to_string(static_cast<int>(v));
    });
    ui::Button& patrol = order("Patrol Button", "Patrol", -180.0f, 92.0f);
    orders.txt_patrol = patrol.object().get_in_children<ui::Text>(true);
    patrol.on_click.add_listener([panel, slider = Ref<ui::Slider>(&range)] {
        if (Ant_Panel* p = panel.get(); p && slider) p->partol_button_clicked(*slider);
    });
    brain.intertact_panel = &mate;

    // Close does what a second press of the interact button does: the marker goes with the panel.
    const auto interact = [p = Ref<Player_Brain>(&brain), label = orders.txt_follow] {
        if (Player_Brain* record = p.get()) record->interact_button_clicked(label.get());
    };
    brain.interact_button->on_click.add_listener(interact);
    ui::Button& close = popup_button(mate, "Interaction Close Button", "Close");
    close.on_click.add_listener(interact);
    escape_presses(close, mate);
}

// The object panel: a small card under the level bars, so that carrying something never hides
// the middle of the screen. It has no close button: feeding needs it shown.
void build_object_panel(SceneObject& canvas, Player_Brain& brain) {
    // Narrow enough to stay clear of the news panel and of the interaction panel's corner.
    ui::Panel& card = widget<ui::Panel>(canvas, "Object Panel", {{0.0f, 1.0f}, {0.0f, 1.0f}, {104.0f, -96.0f}, {250.0f, 96.0f}});
    card.background = popup_colour;
    Grabbable_Panel& info = card.object().add<Grabbable_Panel>();
    ui::Image& picture = widget<ui::Image>(card.object(), "Object Image", {{0.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, {64.0f, 64.0f}});
    info.img = &picture;
    info.txt = &text(card.object(), "Object Text", "", {{0.0f, 0.5f}, {0.0f, 0.5f}, {84.0f, 0.0f}, {160.0f, 88.0f}}, 18.0f,
                     popup_text, ui::TextAlign::left);
    brain.grabable_panel = &card.object();
}

// The message log's line at the top, on a dark band so that it reads over sky and sand alike.
// A tap on it opens the news panel.
Message_History& build_message_line(SceneObject& canvas) {
    ui::Button& line = widget<ui::Button>(canvas, "Message Line", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -8.0f}, {500.0f, 34.0f}});
    line.color = message_backdrop;
    ui::Text& words = text(line.object(), "Message Text", "", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {484.0f, 34.0f}}, 19.0f,
                           Color::white());
    Message_History& history = line.object().add<Message_History>();
    if (Info* info = canvas.scene().find_component<Info>(true)) {
        info->txt = &words;
        history.info = info;
        // The first line is on screen from the start rather than after the log's first 4 s.
        if (!info->messages.empty()) words.text = info->messages.front();
    }
    line.on_click.add_listener([h = Ref<Message_History>(&history)] {
        if (Message_History* m = h.get()) m->toggle();
    });
    return history;
}

// The news panel under the message line: a page of the session's news, newest first, each line
// with its time, and the buttons that page back and forth through it.
void build_news_panel(SceneObject& canvas, Message_History& history, Player_Brain& brain) {
    const float rows = 26.0f * static_cast<float>(Message_History::line_count);
    const float height = 48.0f + rows + 30.0f;
    // Narrow enough to leave the view buttons at the top right and the speed buttons at the left
    // in sight; where a larger interface scale would grow it over them, the screen takes a
    // smaller scale while the news is open.
    ui::Panel& news = widget<ui::Panel>(canvas, "News Panel", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -46.0f}, {420.0f, height}});
    news.background = popup_colour;
    news.keeps_clear = true;
    text(news.object(), "News Title", "Colony news", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -6.0f}, {400.0f, 30.0f}}, 20.0f, popup_text);
    ui::Text& times = text(news.object(), "News Times", "", {{0.5f, 1.0f}, {0.5f, 1.0f}, {-165.0f, -40.0f}, {64.0f, rows}}, 18.0f,
                           news_time_colour, ui::TextAlign::right);
    ui::Text& lines = text(news.object(), "News Text", "", {{0.5f, 1.0f}, {0.5f, 1.0f}, {45.0f, -40.0f}, {310.0f, rows}}, 18.0f,
                           popup_text, ui::TextAlign::left);
    lines.from_top = times.from_top = true;
    // Beside the title: below it the panel lies over the nest mate's buttons' place, which must
    // read as empty when the news has put that panel away.
    const auto pager = [&](const char* name, const char* label, float x) -> ui::Button& {
        return button(news.object(), name, label, {{0.5f, 1.0f}, {0.5f, 1.0f}, {x, -6.0f}, {96.0f, 32.0f}}, 18.0f);
    };
    calls(pager("News Older Button", "Older", -150.0f), history, [](Message_History& h) { h.older(); });
    calls(pager("News Newer Button", "Newer", 150.0f), history, [](Message_History& h) { h.newer(); });
    history.range_txt = &text(news.object(), "News Range", "", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 4.0f}, {200.0f, 24.0f}}, 17.0f,
                              news_time_colour);
    history.times_txt = &times;
    news.object().set_active(false);
    // The line that opened the news puts it away again.
    if (auto* line = history.object().get<ui::Button>()) escape_presses(*line, news.object());
    history.panel = &news.object();
    history.txt = &lines;
    // The two panels share the top of the screen: opening the nest mate's puts the news away.
    brain.interact_button->on_click.add_listener([p = Ref<Player_Brain>(&brain), n = Ref<SceneObject>(&news.object())] {
        if (SceneObject* panel = n.get(); panel && p && p->intertact_panel && p->intertact_panel->active_self())
            panel->set_active(false);
    });
    // And the other way round: the news puts the nest mate's panel away, marker and all.
    history.on_open.add_listener([p = Ref<Player_Brain>(&brain)] {
        Player_Brain* record = p.get();
        SceneObject* mate = record ? record->intertact_panel.get() : nullptr;
        if (mate && mate->active_self()) record->interact_button_clicked(mate->get<Ant_Panel>()->txt_follow.get());
    });
}

// F, E, I, C, P and Space press the buttons they stand for.
void build_shortcuts(SceneObject& canvas, Player_Brain& brain) {
    KeyDetector& keys = canvas.scene().create("Key Detector", &canvas).add<KeyDetector>();
    keys.interact_btn = brain.interact_button;
    keys.mandibel_btn = brain.mandibel_button;
    keys.phero_btn = brain.pheromon_button;
    keys.btn_eat = brain.consume_button;
    if (SceneObject* camera = canvas.scene().find("Camera Button")) keys.camera_btn = camera->get<ui::Button>();
    if (SceneObject* fly = brain.fly_button.get()) keys.fly_btn = fly->get<ui::Button>();
}

// --- end of the player's information on screen ---

void build_popups(SceneObject& canvas, Player_Brain& brain) {
    build_interaction_panel(canvas, brain);
    build_object_panel(canvas, brain);

    SceneObject& characters = popup(canvas, "Character Panel", "Play as", {520.0f, 330.0f});
    const char* names[] = {"Worker", "Queen", "Male", "Winged queen"};
    for (int i = 0; i < 4; ++i) {
        const Vec2 cell{i % 2 == 0 ? -115.0f : 115.0f, i < 2 ? 170.0f : 96.0f};
        ui::Button& b = button(characters, std::string("Character ") + names[i], names[i],
                               {{0.5f, 0.0f}, {0.5f, 0.0f}, cell, {210.0f, 64.0f}});
        on_press(b, brain, [i](Player_Brain& p) { p.change_charcter2(i); });
    }
    closes(popup_button(characters, "Character Close Button", "Close"), characters);
    brain.chracter_change_panel = &characters;

    SceneObject& build = popup(canvas, "Build Panel", "Build here", {520.0f, 300.0f});
    closes(popup_button(build, "Build Close Button", "Close"), build);
    brain.build_panel = &build;

    SceneObject& pheromones = popup(canvas, "Pheromone Panel", "Pheromones", {520.0f, 300.0f});
    closes(popup_button(pheromones, "Pheromone Close Button", "Close"), pheromones);
    brain.pheromon_panel = &pheromones;

    SceneObject& death = popup(canvas, "Death Dialog", "Your ant has died", {460.0f, 220.0f});
    popup_line(death, "Death Text", "The colony lives on. Come back at the nest.", -66.0f, 420.0f);
    on_press(popup_button(death, "Respawn Button", "Respawn"), brain, [](Player_Brain& p) { p.die_button_clicked(); });
    // Escape over it would otherwise reach the way out of the game: the ant has to respawn.
    death.add<Popup_Back>().holds = true;
    brain.die_diag = &death;

    SceneObject& info = popup(canvas, "Information Dialog", "", {560.0f, 200.0f});
    brain.infodiagtxt = &popup_line(info, "Information Text", "", -40.0f, 520.0f);
    ui::Button& ok = popup_button(info, "Information OK Button", "OK");
    on_press(ok, brain, [](Player_Brain& p) { p.close_info_diag(); });
    escape_presses(ok, info);
    brain.info_dialog = &info;
}

}  // namespace

void build_player_canvas(SceneObject& canvas, Player_Brain& brain) {
    build_bars(canvas, brain);
    build_touch_controls(canvas);
    build_action_buttons(canvas, brain);
    build_commander_canvas(canvas, brain);
    build_view_buttons(canvas, brain);
    build_enemy_display(canvas, brain);
    Message_History& history = build_message_line(canvas);
    // Pop-ups last: they lie over everything else.
    build_popups(canvas, brain);
    build_colony_window(canvas, brain);
    build_news_panel(canvas, history, brain);
    build_shortcuts(canvas, brain);
}

}  // namespace fm::content
