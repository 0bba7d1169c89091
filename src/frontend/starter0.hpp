#pragma once
// Starter0: the first scene's only task, to open the main menu half a second after the app starts.

#include "engine/component.hpp"
#include "frontend/scene_indices.hpp"

namespace fm {

class Starter0 : public Component {
public:
    static constexpr float delay = 0.5f;

    void start() override;

private:
    Routine StartMain();
};

}  // namespace fm
