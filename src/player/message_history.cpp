#include "player/message_history.hpp"

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/ui/text.hpp"
#include "player/info.hpp"
#include "player/player_ui.hpp"

namespace fm {

std::string latest_messages(const Info& info, std::size_t count) {
    std::string lines;
    std::size_t written = 0;
    const auto& posted = info.current_message_list;
    for (auto it = posted.rbegin(); it != posted.rend() && written < count; ++it) {
        if (*it < 0 || static_cast<std::size_t>(*it) >= info.messages.size()) continue;
        const std::string& line = info.messages[static_cast<std::size_t>(*it)];
        if (line.empty()) continue;
        if (written++ > 0) lines += '\n';
        lines += line;
    }
    return lines;
}

void Message_History::toggle() {
    SceneObject* p = panel.get();
    if (!p) return;
    show(p, !p->active_self());
    if (shown(p)) refresh();
}

void Message_History::update(float /*dt*/) {
    if (engine().input().key_down(Key::l)) toggle();
    const Info* log = info.get();
    if (log && shown(panel.get()) && log->current_message_list.size() != shown_count_) refresh();
}

void Message_History::refresh() {
    const Info* log = info.get();
    ui::Text* t = txt.get();
    if (!log || !t) return;
    t->text = latest_messages(*log, line_count);
    shown_count_ = log->current_message_list.size();
}

}  // namespace fm
