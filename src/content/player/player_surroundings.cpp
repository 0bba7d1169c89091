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

// Degrees above the horizon, and the light's heading (0 travels north, the start view's way).
constexpr float sun_height = 9.0f;
constexpr float sun_bearing = 192.0f;

void build_ambience(SceneObject& sound, SceneObject& player, const clips::Clip& clip, float volume) {
    SceneObject& o = sound.scene().create(std::string("Ambience ") + std::string(clip.name), &sound);
    AudioSource& source = o.add<AudioSource>();
    source.clip = std::string(clip.name);
    source.clip_length = clip.seconds;
    source.loop = clip.loop;
    source.set_volume(volume);
    o.add<AtmoSound>().player = &player;
}

}  // namespace

SceneObject& build_player_surroundings(Scene& scene, SceneObject& player) {
    SceneObject& lights = scene.create("Lights");
    SceneObject& sun = scene.create("Sun", &lights);
    // Low in the sky ahead of the ant's start view and a little to its right: the sun and its glow
    // show over the land, and the light grazes the ground from the side instead of from behind the eye.
    sun.transform().set_rotation(euler(sun_height, sun_bearing, 0.0f));
    sun.add<Light>().intensity = LighScipt::surface_intensity;
    lights.add<LighScipt>().player = &player;

    SceneObject& sound = scene.create("Sound");
    build_ambience(sound, player, clips::ambient_wind, 0.35f);
    build_ambience(sound, player, clips::ambient_birds, 0.25f);
    return sound;
}

}  // namespace fm::content
