#pragma once
// The developer log: lines go into a buffer that tests read, to a file when one is opened, and to
// stderr unless silenced. Players never see it.

#include <cstddef>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace fm {

// The text of the system error in errno, for log lines about a failed call.
std::string errno_text();

class Log {
public:
    enum class Level { info, warning, error };

    void info(std::string_view line) { write(Level::info, line); }
    void warning(std::string_view line) { write(Level::warning, line); }
    void error(std::string_view line) { write(Level::error, line); }
    void write(Level level, std::string_view line);

    // The newest lines, oldest first (at most `capacity`).
    const std::deque<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    std::size_t count_containing(std::string_view fragment) const;
    // The newest error line without its prefix, or "" when there is none.
    std::string_view last_error() const;
    void clear() { lines_.clear(); }

    // From now on every line also goes to this file, after the lines kept so far. A file found
    // there is kept as `path.1` (replacing an older one), and so is this one whenever it would
    // grow past max_file_bytes, so a long run never fills the disk. False (and a warning in the
    // log) when the file cannot be written; the log goes on without it.
    bool open_file(const std::filesystem::path& path);
    static std::filesystem::path older_file(const std::filesystem::path& path);

    bool echo_to_stderr = true;
    std::size_t capacity = 10000;
    std::size_t max_file_bytes = std::size_t{4} << 20;

private:
    bool start_file();
    void write_to_file(const std::string& text);

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    std::deque<std::string> lines_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::filesystem::path file_path_;
    std::size_t file_bytes_ = 0;
};

}  // namespace fm
