/*
 * Mutes the ambient source on each update unless above_the_nest holds for the player; a missing
 * source or player changes nothing.
 */
#include "player/atmo_sound.hpp"

#include "engine/audio_source.hpp"
#include "player/ligh_scipt.hpp"

namespace fm {

void AtmoSound::awake() {
    if (!audio) audio = object().get<AudioSource>();
}

void AtmoSound::update(float /*dt*/) {
    AudioSource* source = audio.get();
    const SceneObject* p = player.get();
    if (source && p) source->mute = !above_the_nest(*p);
}

}  // namespace fm
