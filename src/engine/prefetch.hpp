#pragma once
// Memory hints: asking for memory a little before it is read, so that the wait for it overlaps
// other work. A hint changes no result, and any address will do, even a freed one.

#include <cstddef>
#include <cstdint>

namespace fm {

// Asks for the memory of [p, p + bytes).
inline void prefetch_memory(const void* p, std::size_t bytes) {
    constexpr std::uintptr_t line = 64;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(p) & ~(line - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(p) + bytes;
    for (std::uintptr_t a = begin; a < end; a += line) __builtin_prefetch(reinterpret_cast<const void*>(a));
}

}  // namespace fm
