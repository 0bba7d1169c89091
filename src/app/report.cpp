/*
 * Turns the collected frame times into a few JSON figures, adds the process's peak memory, and
 * writes a finished report as indented text. Failed writes are told on stderr and by the return
 * value, not by an exception from the streams.
 */
#include "app/report.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numeric>
#include <system_error>

#include <sys/resource.h>

namespace fm::app {

nlohmann::json perf_json(const FrameStats& stats) {
    nlohmann::json perf;
    const auto& ms = stats.frame_ms;
    double mean = ms.empty() ? 0.0 : std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    double p99 = 0.0, max = 0.0;
    // With no frames all three figures stay 0. The sort works on a copy because the caller's times
    // are const.
    if (!ms.empty()) {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        // The nearest rank, counted from 0: 101 frames give 99, the second slowest, while 10
        // frames give 8.91, rounded to 9, the slowest.
        std::size_t idx = static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1) + 0.5);
        p99 = sorted[std::min(idx, sorted.size() - 1)];
        max = sorted.back();
    }
    perf["frame_ms_mean"] = mean;
    perf["frame_ms_p99"] = p99;
    perf["frame_ms_max"] = max;
    perf["wall_seconds"] = stats.wall_seconds;
    perf["peak_rss_mb"] = peak_rss_mb();
    return perf;
}

double peak_rss_mb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kB on Linux
}

bool write_report(const nlohmann::json& report, const std::string& path) {
    const std::string text = report.dump(2) + "\n";
    if (path == "-") {
        // A full disk or a closed pipe behind standard output shows only when the text is flushed.
        if (std::cout << text << std::flush) return true;
        std::fprintf(stderr, "formicary: cannot write the report to standard output\n");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails only then still shows in the check below.
    out.close();
    if (!out) {
        // Taken before anything is printed, since printing may change errno.
        const std::string why = std::error_code(errno, std::generic_category()).message();
        std::fprintf(stderr, "formicary: cannot write the report to '%s': %s\n", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

}  // namespace fm::app
