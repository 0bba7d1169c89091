#include "app/log_file.hpp"

#include <filesystem>
#include <system_error>

#include "engine/engine.hpp"

namespace fm::app {

void open_log_file(Engine& engine) {
    const std::filesystem::path& root = engine.data().root();
    std::error_code ec;  // a folder that cannot be made fails the open, which logs why
    std::filesystem::create_directories(root, ec);
    engine.log().open_file(root / log_file_name);
}

}  // namespace fm::app
