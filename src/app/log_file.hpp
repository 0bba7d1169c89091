#pragma once
// Where a run's developer log goes: formicary.log in the data folder (the run before kept as
// formicary.log.1), and standard error only with --verbose. Standard output stays for what the
// user asked for.

#include <string_view>

namespace fm {
class Engine;
}  // namespace fm

namespace fm::app {

inline constexpr std::string_view log_file_name = "formicary.log";

// Opens the log file in the engine's data folder, creating the folder when it is missing.
void open_log_file(Engine& engine);

}  // namespace fm::app
