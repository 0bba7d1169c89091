#include "engine/data_folder.hpp"

#include <cstdlib>

namespace fm {

std::filesystem::path DataFolder::default_root() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "formicary";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "formicary";
    return std::filesystem::path(".") / "formicary-data";
}

}  // namespace fm
