#pragma once
// The engine every benchmark runs: no log echo, a data folder of its own.

#include <cstdint>
#include <filesystem>

#include "engine/engine.hpp"

namespace fm::bench {

inline EngineConfig quiet(std::uint64_t seed = 1) {
    EngineConfig c;
    c.log_to_stderr = false;
    c.data_dir = std::filesystem::temp_directory_path() / "formicary-bench";
    c.seed = seed;
    return c;
}

}  // namespace fm::bench
