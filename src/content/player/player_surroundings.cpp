#include "content/player/player_surroundings.hpp"

#include "content/models/sound_clips.hpp"
#include "engine/audio_source.hpp"
#include "engine/light.hpp"
#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "player/atmo_sound.hpp"
#include "player/ligh_scipt.hpp"

namespace fm::content {

namespace {

void build_ambience(Scene& scene, SceneObject& player, const clips::Clip& clip, float volume) {
    SceneObject& o = scene.create(std::string("Ambience ") + std::string(clip.name));
    AudioSource& sound = o.add<AudioSource>();
    sound.clip = std::string(clip.name);
    sound.clip_length = clip.seconds;
    sound.loop = clip.loop;
    sound.set_volume(volume);
    o.add<AtmoSound>().player = &player;
}

}  // namespace

void build_player_surroundings(Scene& scene, SceneObject& player) {
    SceneObject& lights = scene.create("Lights");
    SceneObject& sun = scene.create("Sun", &lights);
    sun.transform().set_rotation(euler(50.0f, -30.0f, 0.0f));
    sun.add<Light>().intensity = LighScipt::surface_intensity;
    lights.add<LighScipt>().player = &player;

    build_ambience(scene, player, clips::ambient_wind, 0.35f);
    build_ambience(scene, player, clips::ambient_birds, 0.25f);
}

}  // namespace fm::content
