#include "engine/log.hpp"

#include <cstdio>

namespace fm {

void Log::write(Level level, std::string_view line) {
    const char* prefix = level == Level::error ? "error: " : level == Level::warning ? "warning: " : "";
    std::string text = std::string(prefix) + std::string(line);
    if (echo_to_stderr) std::fprintf(stderr, "%s\n", text.c_str());
    lines_.push_back(std::move(text));
    while (lines_.size() > capacity) lines_.pop_front();
}

bool Log::contains(std::string_view fragment) const { return count_containing(fragment) > 0; }

std::size_t Log::count_containing(std::string_view fragment) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace fm
