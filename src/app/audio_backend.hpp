#pragma once
// Plays the scene's AudioSources through SDL audio. Each frame it reads every source: a grown
// play count starts (or restarts) its voice, a source that stopped playing loses it, and volume
// and mute apply at once. One-shot sounds fade with distance from the listener (gone at 120
// units) so that a colony's thousand mandibles do not all snap in the player's ears; loops are
// ambience and play at their volume. No audio device is not an error: the game runs silent.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/scene_view.hpp"
#include "engine/math.hpp"

namespace fm {
class Log;
class Scene;
struct HandleSlot;
}  // namespace fm

namespace fm::app {

class AudioBackend {
public:
    explicit AudioBackend(Log& log);
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    ~AudioBackend();

    bool available() const { return device_ != 0; }
    // With `sound_enabled` false every voice plays silent, so switching sound back on resumes the
    // loops where they are.
    void update(const SceneView& scene, const Vec3& listener, bool sound_enabled);

private:
    struct Voice {
        const std::vector<float>* clip = nullptr;
        const HandleSlot* owner = nullptr;  // a finished voice may go to another source
        std::size_t position = 0;
        float gain = 0.0f;
        bool loop = false;
        bool done = false;
    };
    struct Track {
        std::uint32_t generation = 0;
        std::uint32_t play_count = 0;
        int voice = -1;  // index into voices_, -1 for none
        std::uint64_t seen = 0;
    };

    static void callback(void* self, Uint8* stream, int bytes);
    void mix(float* out, int frames);
    const std::vector<float>* clip(const std::string& name);

    Log* log_;
    SDL_AudioDeviceID device_ = 0;
    std::unordered_map<std::string, std::vector<float>> clips_;
    std::unordered_map<const HandleSlot*, Track> tracks_;
    std::vector<Voice> voices_;  // touched by the audio thread under the device lock
    std::uint64_t frame_ = 0;
};

}  // namespace fm::app
