#pragma once
// GameManager: counts the launches of the menu in the preference "gameOpenCounter" and hands the
// count to the device's rating prompt.

#include "engine/component.hpp"

namespace fm {

class GameManager : public Component {
public:
    static constexpr const char* counter_key = "gameOpenCounter";

    void start() override { Init(); }
    void Init();
};

}  // namespace fm
