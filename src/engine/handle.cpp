/*
 * Hands out handle slots from one process-wide pool and takes them back through a linked free
 * list, adding a chunk of 4096 when the list is empty and reusing the slot released last first.
 */
#include "engine/handle.hpp"

#include <memory>
#include <vector>

namespace fm::handles {
namespace {

constexpr std::size_t chunk_size = 4096;

struct Pool {
    std::vector<std::unique_ptr<HandleSlot[]>> chunks;
    HandleSlot* free_list = nullptr;
};

Pool& pool() {
    // Deliberately leaked: Refs held by static objects may be checked after main returns.
    static Pool* p = new Pool;
    return *p;
}

}  // namespace

HandleSlot* acquire() {
    Pool& p = pool();
    if (!p.free_list) {
        p.chunks.emplace_back(new HandleSlot[chunk_size]);
        HandleSlot* chunk = p.chunks.back().get();
        // Linked from the back, so that chunk[0] is handed out first.
        for (std::size_t i = chunk_size; i-- > 0;) {
            chunk[i].next_free = p.free_list;
            p.free_list = &chunk[i];
        }
    }
    HandleSlot* slot = p.free_list;
    p.free_list = slot->next_free;
    slot->next_free = nullptr;
    slot->target = nullptr;
    slot->remap = nullptr;
    return slot;
}

void release(HandleSlot* slot) {
    if (!slot) return;
    Pool& p = pool();
    slot->target = nullptr;
    slot->remap = nullptr;
    // Bumped here and not in acquire, so Refs to the old occupant stop matching while the slot
    // still lies unused.
    ++slot->generation;
    if (slot->generation == 0) slot->generation = 1;  // 0 is never a live generation
    slot->next_free = p.free_list;
    p.free_list = slot;
}

}  // namespace fm::handles
