/*
 * Keeps an animator's parameters in a flat list and finds them by name hash. Both setters go
 * through write, which declares, rejects or stores, and raises the version only when something
 * changed. Booleans are stored as 0 or 1, so one float slot serves both kinds.
 */
#include "engine/animator.hpp"

#include <bit>
#include <utility>

#include "engine/engine.hpp"
#include "engine/shared_text.hpp"

namespace fm {

const Animator::Parameter* Animator::find(AnimatorKey key) const {
    for (const Parameter& p : parameters_)
        if (p.hash == key.hash()) return &p;
    return nullptr;
}

Animator::Parameter* Animator::find(AnimatorKey key) { return const_cast<Parameter*>(std::as_const(*this).find(key)); }

void Animator::write(AnimatorKey key, Kind kind, float value) {
    Parameter* p = find(key);
    if (!p) {
        // The key's name is only a view that may not outlast this call, so the parameter points to
        // shared text instead.
        parameters_.push_back({key.hash(), kind, false, value, &shared_text(key.name())});
        ++version_;
        return;
    }
    if (p->kind != kind) {
        report_mismatch(*p);
        return;
    }
    // Comparing bits rather than values keeps a repeated NaN from raising the version each time; 0
    // and -0 count as different.
    if (std::bit_cast<std::uint32_t>(p->value) == std::bit_cast<std::uint32_t>(value)) return;
    p->value = value;
    ++version_;
}

void Animator::report_mismatch(Parameter& p) {
    if (p.mismatch_logged) return;
    p.mismatch_logged = true;
    const char* kind = p.kind == Kind::boolean ? "boolean" : "decimal";
    engine().log().warning("animator of \"" + object().name() + "\": parameter \"" + *p.name + "\" is " + kind +
                           "; a write of the other kind is ignored");
}

void Animator::set_bool(AnimatorKey key, bool value) { write(key, Kind::boolean, value ? 1.0f : 0.0f); }

bool Animator::get_bool(AnimatorKey key) const {
    const Parameter* p = find(key);
    return p && p->kind == Kind::boolean && p->value != 0.0f;
}

void Animator::set_float(AnimatorKey key, float value) { write(key, Kind::decimal, value); }

float Animator::get_float(AnimatorKey key) const {
    const Parameter* p = find(key);
    return p && p->kind == Kind::decimal ? p->value : 0.0f;
}

bool Animator::has_parameter(AnimatorKey key) const { return find(key) != nullptr; }

}  // namespace fm
