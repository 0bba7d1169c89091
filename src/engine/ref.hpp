#pragma once
// Ref<T>: a weak reference to a scene object or component.
//
// It reads as nullptr once its target has been destroyed. Checking costs one load and one compare:
// no hashing, no allocation. Copying a Ref while instantiate copies a tree redirects references
// that point inside the copied tree to the copy, so components need no remapping code of their own.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/handle.hpp"
#include "engine/prefetch.hpp"

namespace fm {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit, so `Ref<Food> f = &food;` reads naturally
        static_assert(std::is_base_of_v<Object, T>, "Ref points to engine objects only");
        if (target && target->handle_slot()) {
            slot_ = target->handle_slot();
            generation_ = slot_->generation;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : slot_(other.slot_), generation_(other.generation_) {  // NOLINT
        follow_remap();
    }

    Ref(const Ref& other) : slot_(other.slot_), generation_(other.generation_) { follow_remap(); }
    Ref& operator=(const Ref& other) {
        slot_ = other.slot_;
        generation_ = other.generation_;
        follow_remap();
        return *this;
    }

    T* get() const {
        return (slot_ && slot_->generation == generation_) ? static_cast<T*>(slot_->target) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Memory hints (engine/prefetch.hpp): first the slot, then, once the slot is at hand, the
    // first `bytes` of the target.
    void prefetch_slot() const {
        if (slot_) __builtin_prefetch(slot_);
    }
    void prefetch_target(std::size_t bytes) const {
        if (slot_ && slot_->target) prefetch_memory(slot_->target, bytes);
    }

    // True for a Ref that was set to an object which has since been destroyed.
    bool is_dead() const { return slot_ && slot_->generation != generation_; }
    void reset() {
        slot_ = nullptr;
        generation_ = 0;
    }

    // Two Refs are equal when they were made from the same object, alive or dead.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return slot_ == other.slot_ && generation_ == other.generation_;
    }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class U>
    friend class Ref;

    void follow_remap() {
        if (handles::remapping && slot_ && slot_->remap && slot_->generation == generation_) {
            slot_ = slot_->remap;
            generation_ = slot_->generation;
        }
    }

    HandleSlot* slot_ = nullptr;
    std::uint32_t generation_ = 0;
};

// How many entries of a list still reach a living object.
template <class T>
std::size_t count_present(const std::vector<Ref<T>>& list) {
    std::size_t n = 0;
    for (const Ref<T>& entry : list) n += static_cast<bool>(entry);
    return n;
}

}  // namespace fm
