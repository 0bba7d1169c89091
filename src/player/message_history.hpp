#pragma once
// Message_History: the last few lines of the message log, newest first, in a panel the player
// opens by tapping the message line or with the L key, to catch up on news that scrolled by. It
// only reads the log.

#include <cstddef>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"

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

    void toggle();
    void update(float dt) override;

private:
    void refresh();
    std::size_t shown_count_ = 0;  // messages posted when the text was last written
};

// The last `count` posted messages of the log with a text, newest first, one a line.
std::string latest_messages(const Info& info, std::size_t count);

}  // namespace fm
