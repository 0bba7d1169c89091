#include "app/render/fight_effects.hpp"

#include <algorithm>
#include <cmath>

#include "agents/agent_codes.hpp"
#include "agents/insect_brain.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"

namespace fm::app {
namespace {

// The bite lands about where the mandibles meet the body: a little above the creature's origin.
constexpr float bite_lift = 0.8f;
constexpr int puff_grains = 7;
constexpr Vec4 flash_colour{2.2f, 1.6f, 0.55f, 0.95f};
constexpr Vec4 dirt_colour{0.78f, 0.64f, 0.46f, 0.6f};

// A number in [0, 1) from a seed and an index, the same every frame for the same burst.
float scatter(std::uint32_t seed, int i) {
    std::uint32_t h = seed * 2654435761u + static_cast<std::uint32_t>(i) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffu) / 65536.0f;
}

}  // namespace

void FightEffects::burst(Kind kind, const Vec3& at, double time) {
    bursts_.push_back({kind, at, time, seed_++});
}

void FightEffects::observe(const std::vector<Insect_Brain*>& insects, double time) {
    ++pass_;
    for (const Insect_Brain* insect : insects) {
        const Vec3 at = insect->transform().position();
        auto [it, fresh] = watched_.try_emplace(insect, Watched{insect->health_level, time, pass_});
        Watched& w = it->second;
        w.seen = pass_;
        if (!fresh && insect->health_level < w.health) {
            burst(Kind::flash, at + Vec3{0.0f, bite_lift, 0.0f}, time);
            burst(Kind::puff, at, time);
        }
        w.health = insect->health_level;

        const SceneObject* prey = insect->current_enemy.get();
        const bool biting = insect->state == ST_ATTACK_ENEMY && prey &&
                            glm::distance(prey->transform().position(), at) <= insect->min_attack_dist;
        if (!biting) {
            w.next_bite = time;
        } else if (time >= w.next_bite) {
            burst(Kind::flash, prey->transform().position() + Vec3{0.0f, bite_lift * 0.5f, 0.0f}, time);
            w.next_bite = time + insect_bite_period;
        }
    }
    // An insect no longer listed has died or gone: its record may be gone with it.
    std::erase_if(watched_, [this](const auto& e) { return e.second.seen != pass_; });
}

const std::vector<FightEffects::Sprite>& FightEffects::sprites(double time) {
    std::erase_if(bursts_, [time](const Burst& b) {
        return time - b.start > (b.kind == Kind::flash ? flash_seconds : puff_seconds) || time < b.start;
    });
    sprites_.clear();
    for (const Burst& b : bursts_) {
        const float age = static_cast<float>(time - b.start);
        if (b.kind == Kind::flash) {
            // Swells fast and fades as it grows.
            const float t = age / static_cast<float>(flash_seconds);
            Vec4 c = flash_colour;
            c.w *= 1.0f - t;
            sprites_.push_back({b.position, flash_radius * (1.0f + 1.5f * std::sqrt(t)), c});
            continue;
        }
        // Grains thrown out and up, slowing as they rise, thinning away.
        const float t = age / static_cast<float>(puff_seconds);
        const float spread = 1.0f - (1.0f - t) * (1.0f - t);
        for (int i = 0; i < puff_grains; ++i) {
            const float angle = 6.2831853f * (static_cast<float>(i) + scatter(b.seed, i)) / static_cast<float>(puff_grains);
            const float reach = 1.2f + 1.2f * scatter(b.seed, i + puff_grains);
            const Vec3 out{std::cos(angle) * reach * spread, (0.3f + 0.8f * scatter(b.seed, i + 2 * puff_grains)) * spread,
                           std::sin(angle) * reach * spread};
            Vec4 c = dirt_colour;
            c.w *= 1.0f - t;
            sprites_.push_back({b.position + out, 0.35f + 0.5f * t, c});
        }
    }
    return sprites_;
}

}  // namespace fm::app
