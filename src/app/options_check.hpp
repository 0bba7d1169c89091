#pragma once
// Options whose features are not in the build yet: both runners refuse them the same way.

#include <string>

#include "app/options.hpp"

namespace fm::app {

// The first such option given, or "" when none is.
std::string unavailable_option(const Options& options);

}  // namespace fm::app
