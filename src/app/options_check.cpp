#include "app/options_check.hpp"

#include "persistence/data_manager.hpp"

#include <filesystem>
#include <system_error>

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


}  // namespace

std::string option_problem(const Options& options) {
    if (!options.load_path.empty() && (options.species || options.size || options.sandbox))
        return "--load takes the species, size and mode from the saved game: leave out --species, --size and --mode";
    if (!options.save_at_end.empty()) {
        std::string why;
        if (!Data_Manager::file_name_of_game(options.save_at_end, why))
            return "--save-at-end '" + options.save_at_end + "': " + why;
    }
    if (!options.report_path.empty() && options.report_path != "-")
        if (std::string p = output_problem("--report", options.report_path); !p.empty()) return p;
    if (!options.screenshot_path.empty())
        if (std::string p = output_problem("--screenshot", options.screenshot_path); !p.empty()) return p;
    return {};
}

}  // namespace fm::app
