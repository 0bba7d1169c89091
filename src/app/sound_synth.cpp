#include "app/sound_synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "content/models/sound_clips.hpp"

namespace fm::app {
namespace {

constexpr float tau = 2.0f * std::numbers::pi_v<float>;

// A small deterministic noise source, separate from the game's random numbers.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next() {  // -1..1
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

std::vector<float> snap(std::size_t n) {
    // A sharp chitinous click: a burst of bright noise and a short high ping, both dying fast.
    std::vector<float> out(n);
    Noise noise(7);
    float hp = 0.0f, last = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / sample_rate;
        const float x = noise.next();
        hp = 0.6f * (hp + x - last);  // keeps the highs
        last = x;
        const float click = hp * std::exp(-t * 90.0f);
        const float ping = std::sin(tau * 2300.0f * t) * std::exp(-t * 60.0f) * 0.5f;
        const float second = t > 0.035f ? hp * std::exp(-(t - 0.035f) * 120.0f) * 0.6f : 0.0f;
        out[i] = std::clamp((click + ping + second) * 0.8f, -1.0f, 1.0f);
    }
    return out;
}

std::vector<float> wind(std::size_t n, std::uint32_t seed, float level) {
    // Brown-ish noise swelling and easing in slow gusts. The gust curve is periodic over the clip,
    // and the samples made past its end are cross-faded into its start, so the loop has no seam.
    const std::size_t fade = std::min<std::size_t>(n / 4, sample_rate / 2);
    std::vector<float> raw(n + fade);
    Noise noise(seed);
    float low = 0.0f, lower = 0.0f;
    const float length = static_cast<float>(n) / sample_rate;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const float t = static_cast<float>(i) / sample_rate;
        low += (noise.next() - low) * 0.02f;
        lower += (low - lower) * 0.05f;
        const float gust = 0.55f + 0.3f * std::sin(tau * t / length) + 0.15f * std::sin(tau * 3.0f * t / length + 1.3f);
        raw[i] = lower * 6.0f * gust * level;
    }
    std::vector<float> out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        out[i] = raw[i] * k + raw[n + i] * (1.0f - k);
    }
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

std::vector<float> birds(std::size_t n) {
    // Faint wind with chirps: short rising and falling whistles in little phrases.
    std::vector<float> out = wind(n, 11, 0.5f);
    Noise noise(23);
    const float length = static_cast<float>(n) / sample_rate;
    for (float start = 0.4f; start < length - 0.6f; start += 1.1f + 0.9f * (noise.next() + 1.0f)) {
        const float base = 2600.0f + 900.0f * noise.next();
        const int notes = 2 + static_cast<int>((noise.next() + 1.0f) * 2.0f);
        for (int k = 0; k < notes; ++k) {
            const float t0 = start + 0.13f * static_cast<float>(k);
            const float dur = 0.08f;
            const float sweep = (k % 2 == 0 ? 1.0f : -1.0f) * 700.0f;
            float phase = 0.0f;
            const auto i0 = static_cast<std::size_t>(t0 * sample_rate), i1 = std::min(n, static_cast<std::size_t>((t0 + dur) * sample_rate));
            for (std::size_t i = i0; i < i1; ++i) {
                const float u = (static_cast<float>(i - i0) / sample_rate) / dur;
                phase += tau * (base + sweep * u) / sample_rate;
                out[i] += std::sin(phase) * std::sin(std::numbers::pi_v<float> * u) * 0.22f;
            }
        }
    }
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

}  // namespace

std::vector<float> synthesize_clip(std::string_view name) {
    namespace c = content::clips;
    auto length = [](const c::Clip& clip) { return static_cast<std::size_t>(clip.seconds * sample_rate); };
    if (name == c::mandible_snap.name) return snap(length(c::mandible_snap));
    if (name == c::ambient_wind.name) return wind(length(c::ambient_wind), 3, 0.9f);
    if (name == c::ambient_birds.name) return birds(length(c::ambient_birds));
    return {};
}

}  // namespace fm::app
