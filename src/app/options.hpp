#pragma once
// The command line. It is a contract: scripts and checks rely on these names.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fm::app {

struct Options {
    bool headless = false;
    bool help = false;
    bool verbose = false;  // the developer log also to standard error
    std::string data_dir;
    std::uint64_t seed = 1;
    bool seed_given = false;
    std::optional<int> species;
    std::optional<int> size;  // world size 0..3
    std::optional<bool> sandbox;
    std::string load_path;
    std::optional<double> seconds;
    std::string script_path;
    std::string save_at_end;
    std::string report_path;  // "-" for standard output
    bool report_agents = false;
    std::string screenshot_path;
    std::optional<int> frames;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult parse_options(const std::vector<std::string>& args);
std::string usage();

}  // namespace fm::app
