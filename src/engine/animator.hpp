#pragma once
// Animation controller: the named boolean and decimal parameters that a creature's pose follows.
//
// Content declares the parameters of each creature; rules write them every frame (about twelve
// per creature, thousands of creatures), so a lookup compares precomputed 64-bit name hashes in a
// small flat list; the hash alone tells names apart. Hold an AnimatorKey made once for names used
// in hot code:
//
//   static constexpr AnimatorKey walk{"walk"};
//   animator.set_bool(walk, true);
//
// Setting an undeclared parameter declares it with the setter's kind. Reading an unknown
// parameter, or one of the other kind, gives false / 0. Writing a parameter of the other kind
// changes nothing and logs once per parameter.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"

namespace fm {

// A parameter name with its hash, computed once.
class AnimatorKey {
public:
    constexpr AnimatorKey(std::string_view name) : name_(name), hash_(fnv1a(name)) {}  // NOLINT: implicit, keys read as names
    constexpr AnimatorKey(const char* name) : AnimatorKey(std::string_view(name)) {}   // NOLINT
    AnimatorKey(const std::string& name) : AnimatorKey(std::string_view(name)) {}     // NOLINT

    constexpr std::string_view name() const { return name_; }
    constexpr std::uint64_t hash() const { return hash_; }

private:
    static constexpr std::uint64_t fnv1a(std::string_view s) {
        std::uint64_t h = 14695981039346656037ull;
        for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return h;
    }

    std::string_view name_;  // only read during the call that receives the key
    std::uint64_t hash_;
};

class Animator : public Component {
public:
    // Plays every animation this much faster.
    float speed = 1.0f;

    // Declares a parameter, as content does; declaring an existing one sets its value.
    void add_bool(AnimatorKey key, bool initial = false) { set_bool(key, initial); }
    void add_float(AnimatorKey key, float initial = 0.0f) { set_float(key, initial); }

    void set_bool(AnimatorKey key, bool value);
    bool get_bool(AnimatorKey key) const;
    void set_float(AnimatorKey key, float value);
    float get_float(AnimatorKey key) const;
    bool has_parameter(AnimatorKey key) const;
    // Grows with every write that changes a value or declares a parameter: a writer that finds it
    // as it left it knows that writing the same values again would change nothing.
    std::uint32_t version() const { return version_; }

private:
    enum class Kind : std::uint8_t { boolean, decimal };
    struct Parameter {
        std::uint64_t hash;
        Kind kind;
        bool mismatch_logged = false;
        float value = 0.0f;  // a boolean holds 0 or 1
        const std::string* name;  // a shared_text: every ant's animator has the same parameters
    };

    Parameter* find(AnimatorKey key);
    const Parameter* find(AnimatorKey key) const;
    void write(AnimatorKey key, Kind kind, float value);
    // Wrong-kind writes are content mistakes: say so once, not every frame.
    void report_mismatch(Parameter& p);

    std::vector<Parameter> parameters_;
    std::uint32_t version_ = 0;
};

}  // namespace fm
