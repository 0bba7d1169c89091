#include "engine/data_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/log.hpp"

namespace fm {

namespace fs = std::filesystem;

namespace {

// Temporary files of unfinished writes start with this; listings never show them.
constexpr std::string_view temp_prefix = ".formicary-tmp-";
// A temporary file this old belongs to no write under way: a game killed while writing left it.
constexpr std::chrono::hours stale_temp_age{1};

std::string quoted_name(std::string_view name) {
    std::string out = "\"";
    for (char c : name) out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return out + "\"";
}

// Writes all of `content` to fd, resuming after partial writes and interruptions.
bool write_all(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Closes a descriptor on every way out of a function.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Everything fd holds, as long as that is at most `limit` bytes; `size_hint` sizes the buffer at
// once. Nothing, with errno set, on a read error; nothing and `too_large` past the limit, which a
// file can pass after its size was checked (it grew, or it is a kernel file of size 0).
std::optional<std::string> read_all(int fd, std::size_t size_hint, std::size_t limit, bool& too_large) {
    std::string content(std::min(size_hint, limit) + 1, '\0');  // the extra byte sees the end
    std::size_t used = 0;
    for (;;) {
        if (used == content.size()) {
            if (used > limit) {
                too_large = true;
                return std::nullopt;
            }
            content.resize(std::min(limit + 1, std::max<std::size_t>(2 * used, 64 * 1024)));
        }
        const ssize_t n = ::read(fd, content.data() + used, content.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    content.resize(used);
    return content;
}

struct Bound {
    std::size_t bytes;
    const char* shown;
    const char* kind;
};

Bound bound_of(FileKind kind) {
    constexpr std::size_t mib = 1024 * 1024;
    switch (kind) {
        case FileKind::settings: return {mib, "1 MiB", "a settings file"};  // a few hundred bytes in use
        case FileKind::navigation_cache: return {64 * mib, "64 MiB", "a navigation cache"};  // under 1 MiB for a game scene
        case FileKind::save_game: return {64 * mib, "64 MiB", "a saved game"};  // a few MiB for a large colony
    }
    return {0, "0 bytes", "a file of no known kind"};
}

}  // namespace

std::size_t DataFolder::size_limit(FileKind kind) { return bound_of(kind).bytes; }

fs::path DataFolder::default_root() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "formicary";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "formicary";
    return fs::path(".") / "formicary-data";
}

bool DataFolder::is_valid_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

fs::path DataFolder::checked_path(std::string_view name, std::string_view action) const {
    if (!is_valid_name(name)) {
        log_->error("data folder: cannot " + std::string(action) + " " + quoted_name(name) +
                    ": a name must be a plain file name (not empty, not \".\" or \"..\", no '/', '\\' or NUL)");
        return {};
    }
    if (root_.empty()) {
        log_->error("data folder: cannot " + std::string(action) + " " + quoted_name(name) + ": no folder has been set");
        return {};
    }
    return root_ / fs::path(std::string(name));
}

fs::path DataFolder::path_of(std::string_view name) const { return checked_path(name, "locate"); }

bool DataFolder::exists(std::string_view name) const {
    const fs::path path = checked_path(name, "look for");
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::vector<std::string> DataFolder::list(std::string_view suffix) const {
    std::vector<std::string> names;
    std::error_code ec;
    if (root_.empty() || !fs::exists(root_, ec)) return names;  // nothing saved yet
    fs::directory_iterator it(root_, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec)) continue;
        std::string name = it->path().filename().string();
        if (name.starts_with(temp_prefix) || !name.ends_with(suffix)) continue;
        names.push_back(std::move(name));
    }
    if (ec) log_->error("data folder: cannot list " + root_.string() + ": " + ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> DataFolder::read(std::string_view name, FileKind kind) const {
    const fs::path path = checked_path(name, "read");
    if (path.empty()) return std::nullopt;
    const std::string failed = "data folder: cannot read " + quoted_name(name) + ": ";
    // Non-blocking, so that a pipe put in the file's place cannot hang the open.
    const FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        if (errno == ENOENT) log_->warning(failed + "no such file");
        else log_->error(failed + errno_text());
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        log_->error(failed + errno_text());
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        log_->error(failed + "not a regular file");
        return std::nullopt;
    }
    const Bound bound = bound_of(kind);
    const auto size = static_cast<std::size_t>(info.st_size);
    bool too_large = size > bound.bytes;
    std::optional<std::string> content = too_large ? std::nullopt : read_all(file.fd, size, bound.bytes, too_large);
    if (too_large) {
        const std::string seen = size > bound.bytes ? " (" + std::to_string(size) + " bytes)" : "";
        log_->error(failed + "larger than the " + bound.shown + " " + bound.kind + " may have" + seen + "; taken as damaged");
    } else if (!content) {
        log_->error(failed + errno_text());
    }
    return content;
}

bool DataFolder::write(std::string_view name, std::string_view content) const {
    const fs::path path = checked_path(name, "write");
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) {
        log_->error("data folder: cannot write " + quoted_name(name) + ": cannot create " + root_.string() + ": " + ec.message());
        return false;
    }
    // mkstemp fills in the X's. (The name is appended to the path rather than built as a string
    // first: GCC 12 wrongly sees that temporary string overflow once the headers come precompiled.)
    fs::path temp_path = root_ / temp_prefix;
    temp_path += "XXXXXX";
    std::string temp = temp_path.string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log_->error("data folder: cannot write " + quoted_name(name) + ": " + errno_text());
        return false;
    }
    // The data reaches the disk before the rename, so a crash leaves the old file or the new one.
    bool ok = write_all(fd, content) && ::fsync(fd) == 0;
    std::string failure = ok ? std::string() : errno_text();
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno_text();
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = errno_text();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        log_->error("data folder: cannot write " + quoted_name(name) + ": " + failure);
        return false;
    }
    // The rename itself reaches the disk with the folder's entry; without it a power cut could
    // bring back the older file after the game said it saved. The new file is in place either way.
    const FileDescriptor folder{::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd < 0 || ::fsync(folder.fd) != 0)
        log_->warning("data folder: " + quoted_name(name) + " written, but the folder could not be synced: " + errno_text());
    remove_stale_temp_files();
    return true;
}

void DataFolder::remove_stale_temp_files() const {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(root_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->path().filename().string().starts_with(temp_prefix)) continue;
        std::error_code entry_ec;
        const auto written = fs::last_write_time(it->path(), entry_ec);
        if (!entry_ec && now - written > stale_temp_age) fs::remove(it->path(), entry_ec);
    }
}

bool DataFolder::remove(std::string_view name) const {
    const fs::path path = checked_path(name, "remove");
    if (path.empty()) return false;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        log_->warning("data folder: cannot remove " + quoted_name(name) + ": no such file");
        return false;
    }
    if (!fs::remove(path, ec) || ec) {
        log_->error("data folder: cannot remove " + quoted_name(name) + ": " + (ec ? ec.message() : "it vanished"));
        return false;
    }
    return true;
}

}  // namespace fm
