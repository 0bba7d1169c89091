#pragma once
// The persistent data folder: save games and the preference file, one flat folder per user.
//
// Names are file names inside the folder, never paths. They come from players (a save game is
// named in a text field), so a name that is empty, "." or "..", or holds '/', '\\' or NUL is
// refused: nothing can reach outside the folder. Every failure writes a line to the developer log
// and returns false or nothing; nothing throws.
//
// Files are read whole into memory, so each kind of file has a size bound far above what the game
// ever writes: a larger file is taken as damaged and not read, and a stray huge file cannot
// exhaust memory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Log;

enum class FileKind { settings, navigation_cache, save_game };

class DataFolder {
public:
    explicit DataFolder(Log& log) : log_(&log) {}
    // $XDG_DATA_HOME/formicary, else ~/.local/share/formicary.
    static std::filesystem::path default_root();
    void set_root(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& root() const { return root_; }

    // True when `name` may be used as a file name in the folder.
    static bool is_valid_name(std::string_view name);

    // Names of the regular files whose names end with `suffix`, sorted; none when the folder does
    // not exist yet.
    std::vector<std::string> list(std::string_view suffix = {}) const;
    // The whole file; nothing when it is missing, unreadable (a read error is logged and treated
    // as a missing file) or larger than its kind's bound.
    std::optional<std::string> read(std::string_view name, FileKind kind) const;
    static std::size_t size_limit(FileKind kind);
    // Replaces the file atomically: a reader sees the old content or the new, never a mix, even
    // if the game dies halfway. Creates the folder when it is missing. Also removes what writes
    // of games killed halfway left behind, once it is an hour old.
    bool write(std::string_view name, std::string_view content) const;
    bool remove(std::string_view name) const;
    bool exists(std::string_view name) const;
    // Empty for a refused name.
    std::filesystem::path path_of(std::string_view name) const;

private:
    // The path of a valid name, or empty after logging why it is refused.
    std::filesystem::path checked_path(std::string_view name, std::string_view action) const;
    void remove_stale_temp_files() const;

    Log* log_;
    std::filesystem::path root_;
};

}  // namespace fm
