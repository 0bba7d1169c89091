/*
 * Turns the text of a saved game into lines, ';' fields and typed values, and typed values back
 * into lines. The parse functions return nothing for a malformed field; SaveRecord builds on them
 * and throws SaveFieldError instead, naming the field's index, so code that reads a record need
 * not test each value. SaveLineWriter appends fields in the forms these parsers accept. SaveHeader
 * handles the first line separately and is more lenient about what it finds there.
 */
#include "persistence/save_line.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace fm {

// Accepts "\r\n", "\n" or a lone "\r" as one line end. Empty lines inside the text are returned,
// but a final line end adds no extra line: "a\r\n\nb\n" gives "a", "" and "b".
std::optional<std::string_view> SaveLineReader::next() {
    if (rest_.empty()) return std::nullopt;
    const std::size_t end = std::min(rest_.find_first_of("\r\n"), rest_.size());
    const std::string_view line = rest_.substr(0, end);
    const std::size_t line_end = end + 1 < rest_.size() && rest_[end] == '\r' && rest_[end + 1] == '\n' ? 2 : 1;
    rest_.remove_prefix(std::min(end + line_end, rest_.size()));
    return line;
}

// The views point into text, which must outlive them; the same holds for the fields of
// split_save_fields.
std::vector<std::string_view> split_save_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    SaveLineReader reader(text);
    while (const std::optional<std::string_view> line = reader.next()) lines.push_back(*line);
    return lines;
}

// Empty fields are kept, so positions stay fixed: "a;;b" has three fields. Even an empty line
// yields one empty field, which is why scene_of may call front() unchecked.
std::vector<std::string_view> split_save_fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(';', start);
        if (end == std::string_view::npos) break;
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

std::optional<float> parse_save_decimal(std::string_view field) {
    // Longer fields are no number the writer makes; the bound keeps the comma copy on the stack.
    std::array<char, 64> buffer{};
    if (field.empty() || field.size() > buffer.size()) return std::nullopt;
    std::copy(field.begin(), field.end(), buffer.begin());
    char* const end = buffer.data() + field.size();
    // A decimal comma is accepted only when the field has no point: "1,5" reads as 1.5, while
    // "1,5.2" keeps its comma and fails below.
    if (field.find('.') == std::string_view::npos) std::replace(buffer.data(), end, ',', '.');
    float value = 0.0f;
    const auto [ptr, ec] = std::from_chars(buffer.data(), end, value, std::chars_format::general);
    // The whole field must be used up, so "1.5x" is refused. from_chars also understands "inf" and
    // "nan", which the isfinite test keeps out.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Takes the whole field or nothing: "12a", an empty field and a number beyond 32 bits all give no
// value.
std::optional<std::int32_t> parse_save_integer(std::string_view field) {
    std::int32_t value = 0;
    const char* const end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (field.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

namespace {
bool equals_ignoring_case(std::string_view a, std::string_view b) {
    // The size test must come first, because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}
}  // namespace

std::optional<bool> parse_save_boolean(std::string_view field) {
    if (equals_ignoring_case(field, "true")) return true;
    if (equals_ignoring_case(field, "false")) return false;
    return std::nullopt;
}

std::string save_decimal_text(float value) {
    std::array<char, 32> buffer{};
    // to_chars without a precision writes the shortest text that reads back as the same float,
    // with a point in every locale; 32 characters are enough for any float.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

bool is_save_field_text(std::string_view text) {
    return text.find_first_of(";\r\n") == std::string_view::npos;
}

// Each append function puts the ';' before its value and returns the writer, so calls chain in
// field order.
SaveLineWriter& SaveLineWriter::decimal(float value) {
    line_ += ';';
    line_ += save_decimal_text(value);
    return *this;
}

SaveLineWriter& SaveLineWriter::integer(std::int32_t value) {
    line_ += ';';
    line_ += std::to_string(value);
    return *this;
}

SaveLineWriter& SaveLineWriter::boolean(bool value) {
    line_ += value ? ";True" : ";False";
    return *this;
}

SaveLineWriter& SaveLineWriter::name(std::string_view value) {
    // Checked before anything is appended, so the line is unchanged when this throws. A ';' in a
    // name would shift every later field, and a line end would split the record.
    if (!is_save_field_text(value)) throw std::invalid_argument("a name with ';' or a line end cannot be saved");
    line_ += ';';
    line_ += value;
    return *this;
}

SaveLineWriter& SaveLineWriter::vec3(const Vec3& value) {
    return decimal(value.x).decimal(value.y).decimal(value.z);
}

SaveLineWriter& SaveLineWriter::rotation(const Quat& value) {
    // Adding zero turns -0 into 0, so every angle is written in [0, 360).
    return vec3(euler_angles(value) + Vec3{0.0f});
}

// The numeric and boolean readers go through here, so a short record throws the same error type as
// a malformed field.
std::string_view SaveRecord::text(std::size_t i) const {
    if (i >= fields_.size()) throw SaveFieldError("field " + std::to_string(i) + " is missing");
    return fields_[i];
}

float SaveRecord::decimal(std::size_t i) const {
    if (auto v = parse_save_decimal(text(i))) return *v;
    throw SaveFieldError("field " + std::to_string(i) + " is not a decimal");
}

std::int32_t SaveRecord::integer(std::size_t i) const {
    if (auto v = parse_save_integer(text(i))) return *v;
    throw SaveFieldError("field " + std::to_string(i) + " is not an integer");
}

bool SaveRecord::boolean(std::size_t i) const {
    if (auto v = parse_save_boolean(text(i))) return *v;
    throw SaveFieldError("field " + std::to_string(i) + " is not True or False");
}

// Takes three fields in a row: first = 3 reads fields 3, 4 and 5.
Vec3 SaveRecord::vec3(std::size_t first) const {
    return {decimal(first), decimal(first + 1), decimal(first + 2)};
}

Quat SaveRecord::rotation(std::size_t first) const {
    return euler(vec3(first));
}

// Does not throw: a missing field and one that is no decimal both give an empty result.
std::optional<float> SaveRecord::optional_decimal(std::size_t i) const {
    return i < fields_.size() ? parse_save_decimal(fields_[i]) : std::nullopt;
}

std::string SaveHeader::line() const {
    return std::to_string(scene) + ';' + std::to_string(sandbox) + ';' + std::string(current_version);
}

// Only the sandbox field must be readable. "x;1;v" still parses, with the scene set to
// unknown_scene, sandbox 1 and version "old".
std::optional<SaveHeader> SaveHeader::parse(std::string_view line) {
    const std::vector<std::string_view> fields = split_save_fields(line);
    if (fields.size() < 2) return std::nullopt;
    const std::optional<std::int32_t> sandbox = parse_save_integer(fields[1]);
    if (!sandbox) return std::nullopt;
    SaveHeader header;
    header.scene = scene_of(line);
    header.sandbox = *sandbox;
    header.version = version_of(line);
    return header;
}

std::int32_t SaveHeader::scene_of(std::string_view line) {
    return parse_save_integer(split_save_fields(line).front()).value_or(unknown_scene);
}

std::string SaveHeader::version_of(std::string_view line) {
    const std::vector<std::string_view> fields = split_save_fields(line);
    // The third field counts as a version only when the first is an integer, so a line that does
    // not begin like a header also reports "old".
    if (fields.size() < 3 || !parse_save_integer(fields[0])) return "old";
    return std::string(fields[2]);
}

}  // namespace fm
