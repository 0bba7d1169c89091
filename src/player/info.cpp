/*
 * Cycles a text through the posted message numbers in an endless routine, which start launches
 * after posting message 0.
 */
#include "player/info.hpp"

#include "engine/ui/text.hpp"

namespace fm {

void Info::start() {
    Add_new_Message(0);
    start_routine(show_info());
}

Routine Info::show_info() {
    for (;;) {
        co_await wait(4.0f);
        // The index moves on before the text is written: with two posts the first text, after 4
        // seconds, is the second post; with one post it wraps to 0.
        ++current_index;
        if (current_index >= static_cast<std::int32_t>(current_message_list.size())) current_index = 0;
        if (current_message_list.empty() || !txt) continue;
        const std::int32_t message = current_message_list[static_cast<std::size_t>(current_index)];
        // A number outside the catalogue shows nothing rather than a stale line.
        txt->text = message >= 0 && message < static_cast<std::int32_t>(messages.size())
                        ? messages[static_cast<std::size_t>(message)]
                        : std::string{};
    }
}

}  // namespace fm
