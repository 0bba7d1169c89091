#include "app/options_check.hpp"

#include <filesystem>
#include <system_error>
#include <utility>

namespace fm::app {
namespace {

// Whether a file could be written at `path` later on: not a folder, and in a folder that exists.
std::string output_problem(const char* option, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return std::string(option) + " '" + path + "' is a folder";
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return std::string(option) + " '" + path + "': there is no folder '" + folder.string() + "'";
    return {};
}

// The first option given whose feature is not in the build yet, or "".
std::string unavailable_option(const Options& options) {
    for (auto [given, name] : {std::pair{!options.load_path.empty(), "--load"},
                               std::pair{!options.save_at_end.empty(), "--save-at-end"}})
        if (given) return name;
    return {};
}

}  // namespace

std::string option_problem(const Options& options) {
    if (std::string name = unavailable_option(options); !name.empty()) return name + " is not available in this build yet";
    if (!options.report_path.empty() && options.report_path != "-")
        if (std::string p = output_problem("--report", options.report_path); !p.empty()) return p;
    if (!options.screenshot_path.empty())
        if (std::string p = output_problem("--screenshot", options.screenshot_path); !p.empty()) return p;
    return {};
}

}  // namespace fm::app
