/*
 * Turns the message log into pages of lines, newest first, beside the time each was first seen.
 * update stamps new posts, then handles the keys, then redraws an open page if the log has changed
 * size; toggle, older and newer set back_ and redraw through refresh. back_ counts readable posts
 * from the newest, while posted_at_ is indexed by place in the whole log, so refresh has to map
 * one to the other.
 */
#include "player/message_history.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/time.hpp"
#include "engine/ui/text.hpp"
#include "player/info.hpp"
#include "player/player_ui.hpp"

namespace fm {
namespace {

const std::string& message_text(const Info& info, std::int32_t m) {
    static const std::string none;
    return m >= 0 && static_cast<std::size_t>(m) < info.messages.size() ? info.messages[static_cast<std::size_t>(m)] : none;
}

}  // namespace

// Posts whose text is empty or whose number is outside the catalogue are left out here, so paging
// and the range count only lines that can be read.
std::vector<std::size_t> readable_posts(const Info& info) {
    std::vector<std::size_t> posts;
    for (std::size_t i = 0; i < info.current_message_list.size(); ++i)
        if (!message_text(info, info.current_message_list[i]).empty()) posts.push_back(i);
    return posts;
}

std::string latest_messages(const Info& info, std::size_t count) {
    const std::vector<std::size_t> posts = readable_posts(info);
    std::string lines;
    for (std::size_t k = 0; k < std::min(count, posts.size()); ++k) {
        if (k > 0) lines += '\n';
        // posts runs oldest first, so with 5 entries k = 0 takes index 4, the newest.
        lines += message_text(info, info.current_message_list[posts[posts.size() - 1 - k]]);
    }
    return lines;
}

std::string clock_text(double seconds) {
    // 3725.8 is cut to 3725 and reads 1:02:05; 65 reads 1:05. A negative time reads 0:00.
    const auto whole = static_cast<long long>(std::floor(std::max(seconds, 0.0)));
    const long long h = whole / 3600, m = whole / 60 % 60, s = whole % 60;
    char out[32];
    if (h > 0)
        std::snprintf(out, sizeof out, "%lld:%02lld:%02lld", h, m, s);
    else
        std::snprintf(out, sizeof out, "%lld:%02lld", m, s);
    return out;
}

void Message_History::toggle() {
    SceneObject* p = panel.get();
    if (!p) return;
    show(p, !p->active_self());
    if (!shown(p)) return;
    // It always opens on the latest news.
    back_ = 0;
    refresh();
    on_open.invoke();
}

void Message_History::older() {
    const Info* log = info.get();
    if (!log) return;
    const std::size_t total = readable_posts(*log).size();
    // With 13 readable posts back_ goes 0, 6, 12 and then stays, because 12 + 6 is past the end.
    if (back_ + line_count < total) back_ += line_count;
    refresh();
}

void Message_History::newer() {
    // back_ is unsigned, so the step is capped: from 4 it goes to 0 instead of wrapping round.
    back_ -= std::min(back_, line_count);
    refresh();
}

void Message_History::note_posts() {
    const Info* log = info.get();
    if (!log) return;
    const std::size_t n = log->current_message_list.size();
    // If the log has shrunk, the surplus stamps go first, so both lists end up the same length.
    posted_at_.resize(std::min(posted_at_.size(), n));
    while (posted_at_.size() < n) posted_at_.push_back(engine().time().time());
}

void Message_History::update(float /*dt*/) {
    note_posts();
    auto& keys = engine().input();
    if (keys.key_down(Key::l)) toggle();
    const bool open = shown(panel.get());
    if (open && keys.key_down(Key::page_up)) older();
    if (open && keys.key_down(Key::page_down)) newer();
    const Info* log = info.get();
    if (!log || !open || log->current_message_list.size() == shown_count_) return;
    // Reading further back, the page stays on the same lines as news comes in.
    const std::size_t readable = readable_posts(*log).size();
    // With back_ at 6, two new readable posts make it 8, which names the same lines. On the latest
    // page back_ stays 0 and the new posts appear.
    if (back_ > 0 && readable > shown_readable_) back_ += readable - shown_readable_;
    refresh();
}

void Message_History::refresh() {
    const Info* log = info.get();
    ui::Text* t = txt.get();
    if (!log || !t) return;
    const std::vector<std::size_t> posts = readable_posts(*log);
    // The empty case is split off because size() - 1 would wrap round there.
    back_ = posts.empty() ? 0 : std::min(back_, posts.size() - 1);
    std::string lines, times;
    const std::size_t first = back_, last = std::min(posts.size(), back_ + line_count);
    for (std::size_t k = first; k < last; ++k) {
        const std::size_t place = posts[posts.size() - 1 - k];
        if (k > first) {
            lines += '\n';
            times += '\n';
        }
        lines += message_text(*log, log->current_message_list[place]);
        // A post without a stamp leaves its time blank but keeps its line break, so the two
        // columns stay level.
        if (place < posted_at_.size()) times += clock_text(posted_at_[place]);
    }
    t->text = lines;
    if (ui::Text* column = times_txt.get()) column->text = times;
    if (ui::Text* range = range_txt.get())
        range->text = posts.empty() ? std::string{}
                                    : std::to_string(first + 1) + "-" + std::to_string(last) + " of " + std::to_string(posts.size());
    shown_count_ = log->current_message_list.size();
    shown_readable_ = posts.size();
}

}  // namespace fm
