/*
 * Mixes the game's sounds on two threads. On the game's side update compares every source with its
 * Track and starts, adjusts or ends entries in voices_; on SDL's audio thread mix adds those
 * voices into the output buffer. The voices are the shared state, so update holds the device lock
 * while it changes them. Clips are synthesized in the constructor before playback starts, and
 * voices point straight into clips_, whose entries are not removed while the device is open.
 */
#include "app/audio_backend.hpp"

#include <algorithm>

#include "app/sound_synth.hpp"
#include "content/models/sound_clips.hpp"
#include "engine/audio_source.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace fm::app {
namespace {

// With this many voices sounding, a further sound is dropped, not queued.
constexpr int max_voices = 24;
constexpr float hearing_distance = 120.0f;

}  // namespace

AudioBackend::AudioBackend(Log& log) : log_(&log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.warning(std::string("audio: no sound (") + SDL_GetError() + ")");
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = sample_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioBackend::callback;
    want.userdata = this;
    // The last argument allows no deviation from the wanted format, so SDL converts where
    // necessary and mix can rely on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        log.warning(std::string("audio: no sound device (") + SDL_GetError() + ")");
        return;
    }
    for (const auto& c : content::clips::all) clips_.emplace(std::string(c.name), synthesize_clip(c.name));
    voices_.reserve(max_voices);
    // A device opens paused; it is released only now that the clips exist and the voices have
    // their storage.
    SDL_PauseAudioDevice(device_, 0);
}

AudioBackend::~AudioBackend() {
    // Closing the device ends the callbacks before the voices and clips they read are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The returned pointer stays valid when more clips are added, since an unordered_map does not move
// its elements. An empty clip is reported as null, so a voice never gets one.
const std::vector<float>* AudioBackend::clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second.empty() ? nullptr : &it->second;
    log_->warning("audio: no sound named '" + name + "'");
    clips_.emplace(name, std::vector<float>{});  // says so once
    return nullptr;
}

void AudioBackend::update(const SceneView& scene, const Vec3& listener, bool sound_enabled) {
    if (!device_) return;
    ++frame_;
    SDL_LockAudioDevice(device_);
    for (const AudioSource* s : scene.sounds) {
        Track& t = tracks_[s->handle_slot()];
        // A slot can be reused by a new source. Its generation then differs, and the track starts
        // afresh instead of comparing against the old source's play count.
        if (t.generation != s->handle_generation()) t = {s->handle_generation(), 0, -1, 0};
        t.seen = frame_;
        const bool playing = s->is_playing();
        if (playing && s->play_count() != t.play_count) {
            // Noted before the clip is looked up, so a sound that finds no clip or no voice is not
            // tried again each frame.
            t.play_count = s->play_count();
            if (const std::vector<float>* samples = s->clip.empty() ? nullptr : clip(s->clip)) {
                // The voice may have finished and been given to another source; restarting it
                // would cut that one off.
                if (t.voice >= 0 && voices_[static_cast<std::size_t>(t.voice)].owner != s->handle_slot()) t.voice = -1;
                if (t.voice < 0) {
                    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done; });
                    if (free != voices_.end()) t.voice = static_cast<int>(free - voices_.begin());
                    else if (voices_.size() < max_voices) {
                        voices_.emplace_back();
                        t.voice = static_cast<int>(voices_.size()) - 1;
                    }
                }
                // Also restarts a voice that is still sounding, from position 0. The zero gain is
                // not heard, as the real one is set below under the same lock.
                if (t.voice >= 0) voices_[static_cast<std::size_t>(t.voice)] = {samples, s->handle_slot(), 0, 0.0f, s->loop, false};
            }
        }
        if (t.voice < 0) continue;
        Voice& v = voices_[static_cast<std::size_t>(t.voice)];
        if (!playing || v.done || v.owner != s->handle_slot()) {
            // A voice that has passed to another source is only forgotten here, not stopped.
            if (v.owner == s->handle_slot()) v.done = true;
            t.voice = -1;
            continue;
        }
        float gain = s->mute || !sound_enabled ? 0.0f : s->volume();
        // At volume 0.8 and 30 units away the gain is 0.8 * (1 - 30 / 120) = 0.6.
        if (!s->loop) gain *= std::clamp(1.0f - glm::length(s->transform().position() - listener) / hearing_distance, 0.0f, 1.0f);
        v.gain = gain;
        v.loop = s->loop;
    }
    // Sources that are gone (or switched off) fall silent.
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        // Only sources listed this frame carry the current frame number; the rest lose their voice
        // and their track.
        if (it->second.seen != frame_) {
            if (it->second.voice >= 0) {
                Voice& v = voices_[static_cast<std::size_t>(it->second.voice)];
                if (v.owner == it->first) v.done = true;
            }
            it = tracks_.erase(it);
        } else {
            ++it;
        }
    }
    SDL_UnlockAudioDevice(device_);
}

void AudioBackend::callback(void* self, Uint8* stream, int bytes) {
    // A frame is two floats, 8 bytes, so a buffer of 8192 bytes holds 1024 frames.
    static_cast<AudioBackend*>(self)->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioBackend::mix(float* out, int frames) {
    // The voices are added on top of the buffer, so it has to start as silence.
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& v : voices_) {
        if (v.done || !v.clip) continue;
        const std::vector<float>& c = *v.clip;
        for (int i = 0; i < frames; ++i) {
            // Tested before each read. After a loop wraps to 0 there is a sample to read, because
            // clip hands out no empty vectors.
            if (v.position >= c.size()) {
                if (!v.loop) {
                    v.done = true;
                    break;
                }
                v.position = 0;
            }
            const float s = c[v.position++] * v.gain;
            out[2 * i] += s;
            out[2 * i + 1] += s;
        }
    }
    // Summed voices can leave the valid range: two samples of 0.8 make 1.6, which is cut to 1.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace fm::app
