/*
 * Writes the slider's value into the label, so 2.5 shows as 2 and 3.5 as 4; without a slider the
 * text stays.
 */
#include "frontend/slider_change.hpp"

#include <string>

#include "engine/math.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace fm {

void Slider_Change::change_text(ui::Text& txt) const {
    if (const ui::Slider* s = slider.get())
        txt.text = "Partrol in a radius of: " + std::to_string(round_half_even_to_int(s->value()));
}

}  // namespace fm
