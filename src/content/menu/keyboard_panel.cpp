/*
 * Builds the on-screen keyboard as one board at the lower right of the canvas, laid out on a grid
 * of key-sized columns and rows. Its size follows from the key constants. The letter and digit
 * rows come from a table, the wider special keys are placed one by one, and each of them calls the
 * one On_Screen_Keyboard component on the board. The board is switched off once it is complete.
 */
#include "content/menu/keyboard_panel.hpp"

#include <array>
#include <string>
#include <string_view>

#include "content/menu/menu_style.hpp"
#include "engine/ui/panel.hpp"
#include "frontend/on_screen_keyboard.hpp"

namespace fm::content {

namespace {

using namespace menu_style;

constexpr Vec2 key_size{52.0f, 58.0f};
constexpr float key_gap = 6.0f;
constexpr float board_margin = 12.0f;
constexpr int board_columns = 10;
constexpr int board_rows = 5;
// Works out at 598 by 338: ten keys of 52, nine gaps of 6 and two margins of 12 across; five keys
// of 58, four gaps and two margins down.
constexpr Vec2 board_size{board_columns * key_size.x + (board_columns - 1) * key_gap + 2.0f * board_margin,
                          board_rows * key_size.y + (board_rows - 1) * key_gap + 2.0f * board_margin};
// Letters as a phone lays them out, a row of digits above.
constexpr std::array<std::string_view, 4> key_rows{"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};

// The key `column` keys in (halves allowed, for the staggered rows) and `row` rows down.
Place key_place(float column, int row, float width_in_keys = 1.0f) {
    const float x = board_margin + column * (key_size.x + key_gap);
    const float y = -board_margin - static_cast<float>(row) * (key_size.y + key_gap);
    // A wide key also takes in the gaps it spans: Backspace, at column 8 and two keys wide, starts
    // at 476 and is 110 wide, so it ends at 586, one margin short of the edge.
    return {{0.0f, 1.0f}, {0.0f, 1.0f}, {x, y}, {width_in_keys * key_size.x + (width_in_keys - 1.0f) * key_gap, key_size.y}};
}

template <class F>
ui::Button& key(SceneObject& board, On_Screen_Keyboard& keyboard, const std::string& name, const std::string& label,
                const Place& at, F f) {
    ui::Button& b = button(board, name, label, at, menu_button_font);
    calls(b, keyboard, f);
    return b;
}

}  // namespace

void build_keyboard_panel(SceneObject& canvas) {
    ui::Panel& board = widget<ui::Panel>(canvas, "On-screen Keyboard", {{1.0f, 0.0f}, {1.0f, 0.0f}, {-20.0f, 20.0f}, board_size});
    board.background = panel_colour;
    SceneObject& o = board.object();
    On_Screen_Keyboard& keyboard = o.add<On_Screen_Keyboard>();
    for (int row = 0; row < static_cast<int>(key_rows.size()); ++row) {
        const std::string_view letters = key_rows[static_cast<std::size_t>(row)];
        // Each row of letters sits half a key further in than the one above.
        const float indent = row < 2 ? 0.0f : 0.5f * static_cast<float>(row - 1);
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const std::string letter(1, letters[i]);
            // The lambda keeps its own copy of the letter, since the loop's string is gone by the
            // time the key is pressed.
            ui::Button& b = key(o, keyboard, "Key " + letter, letter, key_place(indent + static_cast<float>(i), row),
                                [letter](On_Screen_Keyboard& k) { k.press_key(letter); });
            // Row 0 holds the digits, which have no upper or lower case, so only letter keys hand
            // over their labels.
            if (row > 0) keyboard.letter_labels.push_back(b.object().get_in_children<ui::Text>(true));
        }
    }
    // Z to M fill columns 1 to 8 of this row, which leaves exactly two columns for this key.
    key(o, keyboard, "Key Backspace", "<-", key_place(8.0f, 3, 2.0f), [](On_Screen_Keyboard& k) { k.backspace(); });
    key(o, keyboard, "Key Shift", "Shift", key_place(0.0f, 4, 2.0f), [](On_Screen_Keyboard& k) { k.shift(); });
    key(o, keyboard, "Key Space", "Space", key_place(2.0f, 4, 4.0f), [](On_Screen_Keyboard& k) { k.press_key(" "); });
    key(o, keyboard, "Key Dash", "-", key_place(6.0f, 4), [](On_Screen_Keyboard& k) { k.press_key("-"); });
    key(o, keyboard, "Key Done", "Done", key_place(7.0f, 4, 3.0f), [](On_Screen_Keyboard& k) { k.hide(); });
    o.set_active(false);
}

}  // namespace fm::content
