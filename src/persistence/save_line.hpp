#pragma once
// The text form of a saved game, shared by its writer and every reader: lines of ';'-separated
// fields (never quoted, empty fields kept) and the text of each kind of value. A saved game is
// outside input, so every reader here refuses what does not convert instead of guessing:
// non-finite or out-of-range numbers, trailing characters, missing fields.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace fm {

// Thrown by SaveRecord when a field a record needs is missing or does not convert; the reader
// catches it per line, so one bad line never stops the rest of the file.
class SaveFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lines of a text one at a time; a line feed, a carriage return plus line feed or a lone
// carriage return each end a line, and a final line end does not add an empty line. A file of
// millions of empty lines is read without a view of every line held at once.
class SaveLineReader {
public:
    explicit SaveLineReader(std::string_view text) : rest_(text) {}
    // The next line, or nothing at the end of the text.
    std::optional<std::string_view> next();

private:
    std::string_view rest_;
};

std::vector<std::string_view> split_save_lines(std::string_view text);
std::vector<std::string_view> split_save_fields(std::string_view line);

// Decimals also accept the ',' decimal mark that a device in a comma locale writes.
std::optional<float> parse_save_decimal(std::string_view field);
std::optional<std::int32_t> parse_save_integer(std::string_view field);
// "True" or "False" in any letter case.
std::optional<bool> parse_save_boolean(std::string_view field);

// The shortest text that reads back as the same float, always with a '.' decimal mark. Not the
// screen's decimal_text: its seven digits do not always give the same float back.
std::string save_decimal_text(float value);

// True when a name can be written as one field: no ';' and no line end.
bool is_save_field_text(std::string_view text);

// One line being written: the tag, then each value with one ';' before it.
class SaveLineWriter {
public:
    explicit SaveLineWriter(std::string_view tag) : line_(tag) {}
    SaveLineWriter& decimal(float value);
    SaveLineWriter& integer(std::int32_t value);
    SaveLineWriter& boolean(bool value);
    // Throws std::invalid_argument for a name that would break the line (see is_save_field_text).
    SaveLineWriter& name(std::string_view value);
    SaveLineWriter& text(std::string_view value) { return name(value); }
    // Positions, local positions, scales and directions: x;y;z.
    SaveLineWriter& vec3(const Vec3& value);
    // Euler angles in degrees, each in [0, 360): z first, then x, then y.
    SaveLineWriter& rotation(const Quat& value);
    const std::string& line() const { return line_; }

private:
    std::string line_;
};

// The fields of one line being read, field 0 the tag; they view the line, which must outlive it. Every accessor throws
// SaveFieldError when the field is missing or does not convert.
class SaveRecord {
public:
    explicit SaveRecord(std::string_view line) : fields_(split_save_fields(line)) {}
    std::size_t size() const { return fields_.size(); }
    std::string_view tag() const { return fields_.front(); }
    std::string_view text(std::size_t i) const;
    float decimal(std::size_t i) const;
    std::int32_t integer(std::size_t i) const;
    bool boolean(std::size_t i) const;
    Vec3 vec3(std::size_t first) const;
    Quat rotation(std::size_t first) const;
    // Nothing when the field is missing or does not convert: for fields with a fall-back.
    std::optional<float> optional_decimal(std::size_t i) const;

private:
    std::vector<std::string_view> fields_;
};

// Line 1 of a saved game: scene index, sandbox flag, format marker. A two-field header is the
// earlier format and reads the same way, its version then "old".
struct SaveHeader {
    static constexpr std::string_view current_version = "new";
    static constexpr std::int32_t unknown_scene = 1;

    std::int32_t scene = unknown_scene;  // the menu's index when field 0 is not an integer
    std::int32_t sandbox = 0;
    std::string version = "old";

    std::string line() const;
    // Nothing when the header cannot be read: no field 1, or field 1 not an integer.
    static std::optional<SaveHeader> parse(std::string_view line);
    // Field 0 as an integer, or unknown_scene.
    static std::int32_t scene_of(std::string_view line);
    // Field 2, or "old" when field 0 is not an integer or the header has fewer than three fields.
    static std::string version_of(std::string_view line);
};

}  // namespace fm
