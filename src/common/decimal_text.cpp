#include "common/decimal_text.hpp"

#include <array>
#include <clocale>
#include <cstdio>

namespace fm {

std::string decimal_text(float value) {
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.7G", static_cast<double>(value));
    std::string text(buffer.data());
    // A locale with a decimal comma must not reach saves or the screen.
    const char* point = std::localeconv()->decimal_point;
    if (point && *point && *point != '.')
        for (char& c : text)
            if (c == *point) c = '.';
    return text;
}

}  // namespace fm
