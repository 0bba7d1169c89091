/*
 * Formats each line once with its level's prefix, then passes it to stderr, the file and the
 * bounded buffer. The prefix is also how last_error later recognises errors, since the buffer
 * keeps no level. Trouble with the file is reported as a warning through the same path.
 */
#include "engine/log.hpp"

#include <cerrno>
#include <system_error>

namespace fm {
namespace {

constexpr std::string_view error_prefix = "error: ";

}  // namespace

std::string errno_text() { return std::error_code(errno, std::generic_category()).message(); }

void Log::write(Level level, std::string_view line) {
    const std::string_view prefix = level == Level::error ? error_prefix : level == Level::warning ? "warning: " : "";
    std::string text = std::string(prefix) + std::string(line);
    if (echo_to_stderr) std::fprintf(stderr, "%s\n", text.c_str());
    write_to_file(text);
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

std::string_view Log::last_error() const {
    // Searches from the newest line back. The view returned points into the buffer, so it holds
    // only until that line is dropped or cleared.
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it)
        if (it->starts_with(error_prefix)) return std::string_view(*it).substr(error_prefix.size());
    return {};
}

std::filesystem::path Log::older_file(const std::filesystem::path& path) {
    std::filesystem::path older = path;
    return older += ".1";
}

bool Log::open_file(const std::filesystem::path& path) {
    file_path_ = path;
    if (!start_file()) {
        warning("log: cannot write '" + path.string() + "': " + errno_text());
        return false;
    }
    for (const std::string& line : lines_) write_to_file(line);
    return true;
}

bool Log::start_file() {
    // Closes the current file before it is renamed, which also writes out what is still buffered.
    file_.reset();
    std::error_code none_there_yet;
    std::filesystem::rename(file_path_, older_file(file_path_), none_there_yet);
    file_.reset(std::fopen(file_path_.c_str(), "w"));
    file_bytes_ = 0;
    // Line by line, so that the lines before a crash are in the file.
    if (file_) std::setvbuf(file_.get(), nullptr, _IOLBF, BUFSIZ);
    return file_ != nullptr;
}

void Log::write_to_file(const std::string& text) {
    if (!file_) return;
    const std::size_t bytes = text.size() + 1;
    // An empty file takes even a line longer than the limit, as a fresh one would have no more
    // room. With the limit at 4194304 and 4194300 bytes written, a line of 10 characters counts as
    // 11 and starts a new file.
    const bool room = file_bytes_ == 0 || file_bytes_ + bytes <= max_file_bytes || start_file();
    if (!room || std::fprintf(file_.get(), "%s\n", text.c_str()) < 0) {
        // A full disk, or a folder gone: the log goes on without its file.
        const std::string why = errno_text();
        // Must come before the warning, which leads back into this method: with no file open that
        // inner call returns at once. The reason is read earlier because closing can change errno.
        file_.reset();
        warning("log: stopped writing '" + file_path_.string() + "': " + why);
        return;
    }
    file_bytes_ += bytes;
}

}  // namespace fm
