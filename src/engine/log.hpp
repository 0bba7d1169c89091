#pragma once
// The developer log: lines go to stderr (unless silenced) and into a buffer that tests read.
// Players never see it.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace fm {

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
    void clear() { lines_.clear(); }

    bool echo_to_stderr = true;
    std::size_t capacity = 10000;

private:
    std::deque<std::string> lines_;
};

}  // namespace fm
