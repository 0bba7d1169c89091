#pragma once
// Base of the widgets a user acts on: they stop the pointer, and act only while interactable.

#include "engine/ui/ui_element.hpp"

namespace fm::ui {

class Control : public UiElement {
public:
    bool interactable = true;

    // Visible and interactable: what a user could act on.
    bool usable() const { return interactable && visible() && !is_destroying(); }
    bool catches_pointer() const override { return true; }
};

}  // namespace fm::ui
