#pragma once
// A sound source: which clip, how loud, and whether it is playing in game time.
//
// The rules only start and stop sources; the window's audio backend reads them each frame and
// starts its sound whenever play_count() has grown since it last looked, and stops it once
// is_playing() turns false. Headless runs have no backend, yet is_playing() behaves the same.

#include <cstdint>
#include <string>

#include "engine/component.hpp"

namespace fm {

class AudioSource : public Component {
public:
    std::string clip;  // id of the sound the backend plays
    bool mute = false;
    bool loop = false;
    // Plays whenever the source becomes active: when it first wakes and after being switched
    // off and on again.
    bool play_on_awake = true;
    // Seconds; set by content from the clip. A clip of length 0 has finished as soon as it starts.
    float clip_length = 0.0f;

    float volume() const { return volume_; }
    void set_volume(float volume);  // clamped to [0, 1]

    // Starts the clip from its beginning, also when it is already playing. An inactive source
    // cannot play: the call is logged and ignored.
    void play();
    void stop();
    // From play() until clip_length seconds of game time have passed, or until stop() for a loop.
    bool is_playing() const;
    // Grows by one at every play().
    std::uint32_t play_count() const { return playback_.count; }
    // Game time of the last play().
    double play_time() const { return playback_.start; }

    void on_enable() override;
    void on_disable() override;

private:
    // A copy of a source (instantiate) starts silent: it has not played yet.
    struct Playback {
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) = delete;
        bool playing = false;
        std::uint32_t count = 0;
        double start = 0.0;
    };

    float volume_ = 1.0f;
    Playback playback_;
};

}  // namespace fm
