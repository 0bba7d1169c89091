#pragma once
// Button_Drawer: above the default interface scale the player's screen has no room for its right
// column as laid out at 100 % (the view buttons at the top right, the colony, command and
// waypoints buttons over the action buttons): at 1280 x 720 the column fills the height, so the
// canvas could not grow. There the column's rarely used buttons move into a drawer that one
// button at the top right opens, so that what stays on the screen grows as the scale asks; a
// press on a button in the drawer closes it, as Escape or the opener does. Elements that the
// grown column would meet (the message line at the top) take another place meanwhile. At 100 %
// and below everything is back in its place.

#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_element.hpp"

namespace fm {

class Button_Drawer : public Component {
public:
    // The drawer's cells, in reference pixels, two to a row.
    static constexpr Vec2 cell{150.0f, 56.0f};
    static constexpr float gap = 10.0f;

    Ref<SceneObject> drawer;  // a panel on the player's canvas; hidden until opened
    Ref<ui::Button> opener;   // shown only while the buttons are in the drawer

    // Where an element lies: its anchor, pivot, offset and size.
    struct Place {
        Vec2 anchor, pivot, offset, size;
    };

    // Takes a button into the drawer's list, in the order the drawer shows them.
    void add(ui::Button& button);
    // Puts an element at `compact` while the buttons are in the drawer.
    void move_when_compact(ui::UiElement& element, const Place& compact);
    void update(float dt) override;
    void toggle();
    bool compact() const { return compact_; }
    // Whether the interface scale is past the one the column is laid out for.
    static bool wants_compact();

private:
    struct Kept {
        Ref<ui::Button> button;
        Ref<SceneObject> parent;
        Place place;
    };
    struct Moved {
        Ref<ui::UiElement> element;
        Place normal, compact;
    };

    void apply(bool compact);

    std::vector<Kept> kept_;
    std::vector<Moved> moved_;
    bool compact_ = false;
};

}  // namespace fm
