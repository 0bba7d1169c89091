#pragma once
// Grabbable_Panel: the object panel, which describes what the mandibles hold or are about to
// take: its picture, and its name with what it is worth (a larva's food and growth, a piece's
// energy).

#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace fm {

class Grabable_Object;
namespace ui {
class Image;
class Text;
}  // namespace ui

class Grabbable_Panel : public Component {
public:
    Ref<ui::Image> img;
    Ref<ui::Text> txt;

    void show_object_info(const Grabable_Object& obj);
};

// What the object panel says about obj.
std::string object_info_text(const Grabable_Object& obj);

}  // namespace fm
