#include "engine/data_folder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/log.hpp"

namespace fm {

namespace fs = std::filesystem;

namespace {

// Temporary files of unfinished writes start with this; listings never show them.
constexpr std::string_view temp_prefix = ".formicary-tmp-";

std::string quoted(std::string_view name) {
    std::string out = "\"";
    for (char c : name) out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return out + "\"";
}

std::string errno_text() { return std::strerror(errno); }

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

}  // namespace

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
        log_->error("data folder: cannot " + std::string(action) + " " + quoted(name) +
                    ": a name must be a plain file name (not empty, not \".\" or \"..\", no '/', '\\' or NUL)");
        return {};
    }
    if (root_.empty()) {
        log_->error("data folder: cannot " + std::string(action) + " " + quoted(name) + ": no folder has been set");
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

std::optional<std::string> DataFolder::read(std::string_view name) const {
    const fs::path path = checked_path(name, "read");
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        log_->warning("data folder: cannot read " + quoted(name) + ": no such file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string content;
    if (in.is_open()) content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        log_->error("data folder: cannot read " + quoted(name) + ": " + errno_text());
        return std::nullopt;
    }
    return content;
}

bool DataFolder::write(std::string_view name, std::string_view content) const {
    const fs::path path = checked_path(name, "write");
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) {
        log_->error("data folder: cannot write " + quoted(name) + ": cannot create " + root_.string() + ": " + ec.message());
        return false;
    }
    std::string temp = (root_ / (std::string(temp_prefix) + "XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log_->error("data folder: cannot write " + quoted(name) + ": " + errno_text());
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
        log_->error("data folder: cannot write " + quoted(name) + ": " + failure);
    }
    return ok;
}

bool DataFolder::remove(std::string_view name) const {
    const fs::path path = checked_path(name, "remove");
    if (path.empty()) return false;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        log_->warning("data folder: cannot remove " + quoted(name) + ": no such file");
        return false;
    }
    if (!fs::remove(path, ec) || ec) {
        log_->error("data folder: cannot remove " + quoted(name) + ": " + (ec ? ec.message() : "it vanished"));
        return false;
    }
    return true;
}

}  // namespace fm
