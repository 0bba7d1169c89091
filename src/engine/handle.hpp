#pragma once
// Generational handle slots behind Ref<T>.
//
// Every scene object and component the engine creates gets a slot. A slot's generation is bumped
// when its occupant is destroyed, so a Ref that remembers (slot, generation) can tell in one load
// and one compare whether its target still lives. Slots live in chunks that are never freed and are
// reused through a free list, so a Ref's slot pointer never dangles.

#include <cstdint>

namespace fm {

class Object;

struct HandleSlot {
    Object* target = nullptr;
    std::uint32_t generation = 1;
    // Set only while an object tree is being copied: where references into this slot should point
    // in the copy.
    HandleSlot* remap = nullptr;
    HandleSlot* next_free = nullptr;
};

namespace handles {

// Takes a free slot (its generation already differs from every earlier occupant's).
HandleSlot* acquire();
// Ends the current occupant's life: bumps the generation and returns the slot to the free list.
void release(HandleSlot* slot);

// True while instantiate copies a tree: Ref copies then follow HandleSlot::remap.
inline bool remapping = false;

}  // namespace handles

// Base of everything a Ref can point to. Only the engine creates these and gives them a slot.
class Object {
public:
    Object() = default;
    // A copy is a new object: it gets its own slot from the engine, never the original's.
    Object(const Object&) noexcept {}
    Object& operator=(const Object&) noexcept { return *this; }
    virtual ~Object() = default;

    HandleSlot* handle_slot() const { return slot_; }
    std::uint32_t handle_generation() const { return slot_ ? slot_->generation : 0; }

private:
    friend class Scene;
    friend struct ObjectAccess;
    HandleSlot* slot_ = nullptr;
};

}  // namespace fm
