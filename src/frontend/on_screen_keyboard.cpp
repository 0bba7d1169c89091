/*
 * Types into the field that show_for last bound, until hide drops the field and deactivates the
 * object. The capitals flag and the key labels change together in set_capitals, so the labels show
 * the case the next letter will get.
 */
#include "frontend/on_screen_keyboard.hpp"

#include <cctype>

#include "engine/scene_object.hpp"
#include "engine/ui/ui_actions.hpp"

namespace fm {

namespace {

bool is_letter(std::string_view key) { return key.size() == 1 && std::isalpha(static_cast<unsigned char>(key.front())); }

std::string in_case(std::string_view key, bool capitals) {
    std::string s(key);
    for (char& c : s) c = static_cast<char>(capitals ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void On_Screen_Keyboard::update(float /*dt*/) {
    // A field that is gone counts like one that is unusable, so the keyboard does not stay up with
    // nothing to type into.
    if (const ui::InputField* f = field.get(); !f || !f->usable()) hide();
}

void On_Screen_Keyboard::show_for(ui::InputField& typed_into) {
    field = &typed_into;
    // A name starts with a capital.
    set_capitals(typed_into.text().empty());
    object().set_active(true);
}

void On_Screen_Keyboard::hide() {
    field.reset();
    object().set_active(false);
}

bool On_Screen_Keyboard::shown() const { return object().active_self(); }

void On_Screen_Keyboard::press_key(std::string_view key) {
    ui::InputField* f = field.get();
    if (!f) return;
    // Keys that are not single letters leave a waiting capital in place: with capitals on, "1" and
    // then "a" type "1A".
    if (!is_letter(key)) {
        ui::type(*f, key);
        return;
    }
    ui::type(*f, in_case(key, capitals));
    // One capital, then small letters again.
    if (capitals) set_capitals(false);
}

void On_Screen_Keyboard::backspace() {
    if (ui::InputField* f = field.get()) ui::erase_letter(*f);
}

void On_Screen_Keyboard::shift() { set_capitals(!capitals); }

void On_Screen_Keyboard::set_capitals(bool on) {
    capitals = on;
    for (const Ref<ui::Text>& label : letter_labels)
        if (ui::Text* t = label.get()) t->text = in_case(t->text, on);
}

}  // namespace fm
