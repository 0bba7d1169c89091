#pragma once
// On_Screen_Keyboard: a drawn grid of keys for a player with only a touch screen. A text field
// tapped with a finger brings it up; its letter keys type into that field (a capital first, then
// small letters, as Shift switches), Backspace takes the last letter back and Done puts the
// keyboard away. It goes by itself when its field can no longer be typed in (its panel closed).

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"

namespace fm {

class On_Screen_Keyboard : public Component {
public:
    Ref<ui::InputField> field;
    bool capitals = true;
    // The labels of the letter keys, each one letter, which Shift writes in the other case.
    std::vector<Ref<ui::Text>> letter_labels;

    void update(float dt) override;

    void show_for(ui::InputField& typed_into);
    void hide();
    bool shown() const;
    // A letter key types its letter in the case shown; any other key its text as it stands.
    void press_key(std::string_view key);
    void backspace();
    void shift();

private:
    void set_capitals(bool on);
};

}  // namespace fm
