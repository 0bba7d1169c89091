#pragma once
// The persistent data folder (to be completed).

#include <filesystem>

namespace fm {

class Log;

class DataFolder {
public:
    explicit DataFolder(Log& log) : log_(&log) {}
    // $XDG_DATA_HOME/formicary, else ~/.local/share/formicary.
    static std::filesystem::path default_root();
    void set_root(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& root() const { return root_; }

private:
    Log* log_;
    std::filesystem::path root_;
};

}  // namespace fm
