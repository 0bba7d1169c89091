#pragma once
// An owned object that a copy does not take: instantiate copies a component's settings, while
// what the component builds for itself at set-up (a motor, say) must be built anew by the copy.

#include <memory>

namespace fm {

template <class T>
class FreshOnCopy {
public:
    FreshOnCopy() = default;
    FreshOnCopy(const FreshOnCopy&) {}
    FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }
    FreshOnCopy(FreshOnCopy&&) noexcept = default;
    FreshOnCopy& operator=(FreshOnCopy&&) noexcept = default;

    void reset(std::unique_ptr<T> value) { value_ = std::move(value); }
    T* get() const { return value_.get(); }
    T* operator->() const { return value_.get(); }
    T& operator*() const { return *value_; }
    explicit operator bool() const { return value_ != nullptr; }

private:
    std::unique_ptr<T> value_;
};

}  // namespace fm
