/*
 * Folds bytes into a 64-bit running state and mixes in the total length at the end. How the data
 * is split between add() calls matters: 4 + 4 bytes take two tail steps, 8 bytes one full step.
 */
#include "engine/navigation/detail/digest.hpp"

#include <cstring>

namespace fm::nav {
namespace {

constexpr std::uint64_t multiplier = 0xff51afd7ed558ccdull;

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= multiplier;
    h ^= h >> 29;
    return h;
}

}  // namespace

void Digest::add(const void* data, std::size_t size) {
    // Eight bytes a step: the cache payload is megabytes and is checked on every load.
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        state_ = (state_ ^ mix(word)) * 0x9fb21c651e98df25ull;
        state_ ^= state_ >> 31;
    }
    // The last 1 to 7 bytes are padded with zeros; length_ tells such padding from real zeros.
    if (i < size) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, size - i);
        state_ = (state_ ^ mix(word ^ 0x5bd1e995ull)) * 0x9fb21c651e98df25ull;
        state_ ^= state_ >> 31;
    }
    length_ += size;
}

std::uint64_t Digest::value() const { return mix(state_ ^ mix(length_ + 0x632be59bd9b4e019ull)); }

}  // namespace fm::nav
