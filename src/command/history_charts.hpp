#pragma once
// HistoryCharts: the colony's history as four line charts on the statistics page — ants by caste,
// brood by stage, stored food by kind, deaths and kills — over the game's time. A button switches
// the page between the numbers of now and the charts; the charts follow each new look while they
// are shown.

#include <array>
#include <cstddef>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace fm {

class ColonyHistory;
class SceneObject;
namespace ui {
class Button;
class LineChart;
class Text;
}  // namespace ui

class HistoryCharts : public Component {
public:
    static constexpr std::size_t chart_count = 4;

    Ref<ColonyHistory> history;
    Ref<SceneObject> charts;  // the charts' panel, over the numbers while shown; hidden at first
    std::array<Ref<ui::LineChart>, chart_count> chart;
    Ref<ui::Text> toggle_label;

    // Shows the charts, or the numbers again.
    void toggle();
    void update(float dt) override;
    // Puts every look of the history into the charts.
    void refill();

private:
    std::size_t shown_samples_ = 0;
    double shown_last_time_ = -1.0;
};

}  // namespace fm
