#pragma once
// The key-value preference store: graphics and sound settings, counters and flags that outlive a
// game, in "preferences.json" of the data folder.
//
// Every change is written to disk at once (atomically, through the data folder), so closing or
// killing the game never loses a setting; the file is tiny. A value set to what it already is
// writes nothing, so a slider may set its key every frame.
//
// A key holds either an integer or a decimal. Reading it as the other kind converts: an integer
// reads as that decimal, a decimal reads as the nearest integer (halves away from zero, limited to
// the integer range).
//
// A missing file gives the defaults silently. A file that cannot be read, is too large for a
// settings file, is not JSON, or whose entries are not numbers, gives the defaults for what cannot
// be read and one line in the developer log; the next change writes a good file in its place.

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace fm {

class DataFolder;
class Log;

class Preferences {
public:
    static constexpr std::string_view file_name = "preferences.json";

    Preferences(DataFolder& data, Log& log) : data_(&data), log_(&log) {}

    // Replaces the values in memory with those of the file.
    void load();
    // Writes every value; false (and a log line) when the file could not be written. The setters
    // call it themselves; call it to retry after a failure.
    bool save();

    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    void set_int(std::string_view key, int value);
    // A value that is not finite cannot be stored in the file, so it is refused with a log line.
    void set_float(std::string_view key, float value);
    bool has_key(std::string_view key) const;
    void delete_key(std::string_view key);
    void delete_all();
    // Grows with every change of the values in memory, so that a reader keeping a copy of some
    // of them (the input devices keep the control bindings) knows when to read them again.
    unsigned revision() const { return revision_; }

private:
    using Value = std::variant<int, float>;
    void put(std::string_view key, Value value);

    DataFolder* data_;
    Log* log_;
    std::map<std::string, Value, std::less<>> values_;
    unsigned revision_ = 0;
};

}  // namespace fm
