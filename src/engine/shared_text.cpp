#include "engine/shared_text.hpp"

#include <functional>
#include <mutex>
#include <set>

namespace fm {

const std::string& shared_text(std::string_view text) {
    static std::mutex lock;
    // Never freed: objects destroyed at exit still read their tags. A set's elements never move.
    static auto* texts = new std::set<std::string, std::less<>>;
    const std::scoped_lock hold(lock);
    auto it = texts->find(text);
    if (it == texts->end()) it = texts->emplace(text).first;
    return *it;
}

}  // namespace fm
