/*
 * Tracks playback with a flag, a play count and a start in game time; enabling the source may
 * start it, disabling stops it.
 */
#include "engine/audio_source.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace fm {

void AudioSource::set_volume(float volume) { volume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f; }  // NaN gives 0

void AudioSource::play() {
    if (!is_active_and_enabled()) {
        engine().log().warning("audio source on \"" + object().name() + "\" is inactive and cannot play \"" + clip + "\"");
        return;
    }
    playback_.playing = true;
    ++playback_.count;
    playback_.start = engine().time().time();
}

void AudioSource::stop() { playback_.playing = false; }

bool AudioSource::is_playing() const {
    if (!playback_.playing) return false;
    // The flag stays set when a clip runs out, so the clock decides: 2 seconds started at 10 play
    // until 12.
    return loop || engine().time().time() < playback_.start + clip_length;
}

void AudioSource::on_enable() {
    if (play_on_awake) play();
}

void AudioSource::on_disable() { stop(); }

}  // namespace fm
