#pragma once
// NestControlPanel: the colony window's nest panel — how many nest pieces there are, finished
// and unfinished, chambers and tunnels — counted afresh each time the panel is shown.

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace fm {

class Nest_Info;
namespace ui {
class Text;
}

class NestControlPanel : public Component {
public:
    Ref<Nest_Info> nest_info;
    Ref<ui::Text> txt_nest_parts, txt_nest_parts_finsihed, txt_nest_part_unfinsihed, txt_chambers, txt_tunnel;

    void become_active();
};

}  // namespace fm
