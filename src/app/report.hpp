#pragma once
// The JSON report of a run: what happened in the game, and what it cost.

#include <string>

#include <nlohmann/json.hpp>

namespace fm::app {

// Frame cost figures, collected by the runner.
struct FrameStats {
    std::vector<double> frame_ms;
    double wall_seconds = 0.0;
};

nlohmann::json perf_json(const FrameStats& stats);
// Peak resident memory of this process in MB, or 0 where unknown.
double peak_rss_mb();
// Writes the report to the file or, for "-", to standard output; false (and a message on stderr)
// when the file cannot be written.
bool write_report(const nlohmann::json& report, const std::string& path);

}  // namespace fm::app
