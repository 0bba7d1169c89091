#pragma once
// What both runners refuse the same way before anything starts: options whose features are not
// in the build yet, and output files that could not be written when the run ends (so a long run
// does not end in vain).

#include <string>

#include "app/options.hpp"

namespace fm::app {

// What is wrong with the options for this build and this machine, or "" when nothing is.
std::string option_problem(const Options& options);

}  // namespace fm::app
