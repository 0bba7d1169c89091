#pragma once
// Info: the on-screen message log. Posted messages are kept in posting order and shown one at a
// time, the next every 4 seconds, cycling through all of them for the rest of the scene.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace fm {
namespace ui {
class Text;
}

class Info : public Component {
public:
    std::vector<std::int32_t> current_message_list;
    std::vector<std::string> messages;  // the catalogue, by message number
    Ref<ui::Text> txt;
    std::int32_t current_index = 0;

    void start() override;
    void Add_new_Message(std::int32_t i) { current_message_list.push_back(i); }

private:
    Routine show_info();
};

}  // namespace fm
