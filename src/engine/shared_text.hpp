#pragma once
// Words that thousands of objects carry alike (tags, animator parameter names), kept once each.

#include <string>
#include <string_view>

namespace fm {

// The one copy of `text`, made on first use and kept for the program's life: the reference
// stays valid, and equal texts give the same object.
const std::string& shared_text(std::string_view text);

}  // namespace fm
