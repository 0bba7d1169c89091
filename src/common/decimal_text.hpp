#pragma once
// Decimals as the game writes them for people and files: up to seven significant digits, no
// trailing zeros, a point whatever the locale ("3.5", "0.45", "1", "1E-05").

#include <string>

namespace fm {

std::string decimal_text(float value);

}  // namespace fm
