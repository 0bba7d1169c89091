#pragma once
// A fast 64-bit digest: the navigation cache's key (of the input geometry and build settings) and
// its checksum. It detects change and corruption, it is no defence against tampering.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace fm::nav {

class Digest {
public:
    void add(const void* data, std::size_t size);
    void add(std::string_view text) { add(text.data(), text.size()); }
    template <class T>
    void add_value(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        add(&value, sizeof value);
    }
    std::uint64_t value() const;

private:
    std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
    std::uint64_t length_ = 0;
};

}  // namespace fm::nav
