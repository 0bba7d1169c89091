/*
 * Keeps number settings in a map in memory and mirrors them to one JSON file. load() fills the
 * map, and the getters read only the map, so a key neither loaded nor set gives the caller's
 * fallback. The setters go through put(), which, like the delete methods, changes the map, raises
 * the revision and then rewrites the whole file. They drop the result of that save, so after a
 * failed write the new value lives on in memory only.
 */
#include "engine/preferences.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/data_folder.hpp"
#include "engine/log.hpp"

namespace fm {

namespace {

// The double that prints like the float, so the file shows 0.7 rather than 0.699999988079071.
double widen(float value) {
    // to_chars writes the shortest text that identifies the float, "0.7" for 0.7f, and parsing
    // that text as a double gives 0.7.
    char text[32];
    const auto printed = std::to_chars(text, text + sizeof text, value);
    double wide = value;
    std::from_chars(text, printed.ptr, wide);
    return wide;
}

int nearest_int(float value) {
    // As a float the int maximum rounds up to 2147483648, so >= is needed: that value itself would
    // already overflow the cast below.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(std::lround(value));
}

bool fits_int(const nlohmann::json& v) {
    // Unsigned values are compared as such, because one above the int64 range would wrap in the
    // signed read below and could seem to fit.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    const auto i = v.get<std::int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

bool fits_float(double d) { return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max(); }

}  // namespace

void Preferences::load() {
    values_.clear();
    // Raised before the early returns, since the map has been emptied even when no file can be
    // read.
    ++revision_;
    if (!data_->exists(file_name)) return;  // first run: the defaults
    const std::optional<std::string> text = data_->read(file_name, FileKind::settings);
    if (!text) return;  // unreadable or too large: the data folder has logged why
    const auto doc = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        log_->error("preferences: " + std::string(file_name) + " is " + (doc.is_discarded() ? "not valid JSON" : "not a JSON object") +
                    "; every setting reads as its default");
        return;
    }
    std::string ignored;
    for (const auto& [key, v] : doc.items()) {
        // An integer out of range, such as 3000000000, is not turned into a float: it is ignored,
        // and the next save drops it from the file.
        if (v.is_number_integer() && fits_int(v))
            values_.emplace(key, static_cast<int>(v.get<std::int64_t>()));
        else if (v.is_number_float() && fits_float(v.get<double>()))
            values_.emplace(key, static_cast<float>(v.get<double>()));
        else
            ignored += (ignored.empty() ? "\"" : ", \"") + key + "\"";
    }
    if (!ignored.empty())
        log_->error("preferences: " + std::string(file_name) + " holds entries that are not numbers in range (" + ignored +
                    "); they read as their defaults");
}

bool Preferences::save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        // The stored kind survives a round trip: a float 2 is written as 2.0, which load() reads
        // as a float again.
        if (const int* i = std::get_if<int>(&value))
            doc[key] = *i;
        else
            doc[key] = widen(std::get<float>(value));
    }
    return data_->write(file_name, doc.dump(2) + "\n");
}

int Preferences::get_int(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    return nearest_int(std::get<float>(it->second));
}

float Preferences::get_float(std::string_view key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    return static_cast<float>(std::get<int>(it->second));
}

void Preferences::set_int(std::string_view key, int value) { put(key, value); }

void Preferences::set_float(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        log_->error("preferences: refused a value for \"" + std::string(key) + "\" that is not a finite number");
        return;
    }
    put(key, value);
}

void Preferences::put(std::string_view key, Value value) {
    const auto it = values_.find(key);
    // Variants compare their kind too, so replacing the integer 1 with the decimal 1.0 counts as a
    // change and is saved.
    if (it != values_.end() && it->second == value) return;
    if (it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
    ++revision_;
    save();
}

bool Preferences::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::delete_key(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    ++revision_;
    save();
}

void Preferences::delete_all() {
    values_.clear();
    ++revision_;
    save();
}

}  // namespace fm
