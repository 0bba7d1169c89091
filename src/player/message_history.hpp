#pragma once
// Message_History: the colony's news of the whole session in a panel the player opens by tapping
// the message line or with the L key, to catch up on news that scrolled by. It opens on the latest
// few lines, newest first; Page Up and the panel's Older button go back a page at a time, Page
// Down and Newer forward again. Each line shows when it was posted. It only reads the log.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui/ui_event.hpp"

namespace fm {

class Info;
namespace ui {
class Text;
}

class Message_History : public Component {
public:
    static constexpr std::size_t line_count = 6;

    Ref<Info> info;
    Ref<SceneObject> panel;
    Ref<ui::Text> txt;
    Ref<ui::Text> times_txt;  // the posting times, one a line beside txt's
    Ref<ui::Text> range_txt;  // which lines of how many the page shows
    // Called when the panel opens, by tap or key: other panels sharing its place make way.
    ui::UiEvent<> on_open;

    void toggle();
    // A page further back in the news, or forward towards the latest; both stop at the ends.
    void older();
    void newer();
    // Lines of news newer than the page shown (0: the page starts with the latest).
    std::size_t back() const { return back_; }
    void update(float dt) override;

private:
    void note_posts();
    void refresh();
    std::size_t shown_count_ = 0;  // messages posted when the text was last written
    std::size_t shown_readable_ = 0;  // of them with a text
    std::size_t back_ = 0;
    // Game time each posted message was first seen (within a frame of its posting), by its
    // place in the log. The log lives for the session, as does this.
    std::vector<double> posted_at_;
};

// The posted messages of the log that have a text, as places in its list, oldest first.
std::vector<std::size_t> readable_posts(const Info& info);
// The last `count` posted messages of the log with a text, newest first, one a line.
std::string latest_messages(const Info& info, std::size_t count);
// Game time as the history shows it: minutes and seconds, with hours once there are any.
std::string clock_text(double seconds);

}  // namespace fm
