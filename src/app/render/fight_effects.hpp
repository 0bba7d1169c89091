#pragma once
// FightEffects: what a fight shows besides the creatures' own poses, read from the fights the
// rules already run. An ant's bite takes a step off an insect's health: a flash where it lands
// and a puff of dirt kicked up at the insect's feet. An insect in reach of its prey drains it
// without steps: it shows a flash at the prey every so often while it bites. Nothing here is
// read back by the game; the renderer draws the sprites as see-through balls.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math.hpp"

namespace fm {
class Insect_Brain;
}

namespace fm::app {

class FightEffects {
public:
    struct Sprite {
        Vec3 position;
        float radius;
        Vec4 colour;  // alpha below 1
    };

    // How long a bite's flash and the dirt it throws up last, in game seconds, and how often an
    // insect's own bite flashes while it is in reach.
    static constexpr double flash_seconds = 0.22;
    static constexpr double puff_seconds = 0.7;
    static constexpr double insect_bite_period = 0.45;
    // A flash starts this big and swells to two and a half times it.
    static constexpr float flash_radius = 0.7f;

    // The living insects of this frame at game time `time` (which stands still while paused).
    void observe(const std::vector<Insect_Brain*>& insects, double time);
    // The sprites to draw at `time`.
    const std::vector<Sprite>& sprites(double time);
    bool empty() const { return bursts_.empty(); }

private:
    enum class Kind { flash, puff };
    struct Burst {
        Kind kind;
        Vec3 position;
        double start;
        std::uint32_t seed;
    };
    struct Watched {
        float health;
        double next_bite;
        std::uint64_t seen;
    };

    void burst(Kind kind, const Vec3& at, double time);

    std::unordered_map<const Insect_Brain*, Watched> watched_;
    std::vector<Burst> bursts_;
    std::vector<Sprite> sprites_;
    std::uint64_t pass_ = 0;
    std::uint32_t seed_ = 1;
};

}  // namespace fm::app
