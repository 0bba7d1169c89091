/*
 * Moves the player to points on both sides of the nest's edge, runs one frame after each move, and
 * compares the lights' intensity and the ambience's mute flag with the values expected there.
 */
#include <gtest/gtest.h>

#include "engine/audio_source.hpp"
#include "engine/fixture.hpp"
#include "engine/light.hpp"
#include "engine/scene.hpp"
#include "player/atmo_sound.hpp"
#include "player/ligh_scipt.hpp"

namespace fm::test {
namespace {

// Lights under a LighScipt (three, and a fourth it leaves alone) and an ambience, with the
// player's ant walking from the surface into the nest.
struct Surroundings : EngineFixture, ::testing::Test {
    SceneObject& player = scene.create("player");
    SceneObject& rig = scene.create("Lights");
    // In order of creation under the rig, so index 3 is the last child added.
    std::vector<Light*> lights;
    AudioSource* ambience = nullptr;

    Surroundings() {
        for (int i = 0; i < 4; ++i) {
            Light& l = scene.create("Light", &rig).add<Light>();
            // Neither 0.6 nor 1.0, so a light nobody has written to can be told from a dimmed or a
            // full one.
            l.intensity = 0.3f;
            lights.push_back(&l);
        }
        rig.add<LighScipt>().player = &player;
        SceneObject& sound = scene.create("Ambience");
        ambience = &sound.add<AudioSource>();
        ambience->loop = true;
        sound.add<AtmoSound>().player = &player;
    }
};

TEST_F(Surroundings, DimAndFallSilentAtTheNestsEdge) {
    struct Case {
        float z;
        float intensity;
        bool muted;
    };
    // The edge itself counts as nest: z = 20 expects 0.6 and muted, 20.01 expects 1.0 and sound.
    // Each case crosses the edge from the one before, so the change is checked in both directions.
    for (const Case& c : {Case{300.0f, 1.0f, false}, Case{20.0f, 0.6f, true}, Case{20.01f, 1.0f, false}, Case{-5.0f, 0.6f, true}}) {
        SCOPED_TRACE(c.z);
        player.transform().set_position({480.0f, 10.0f, c.z});
        frames(1);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(lights[static_cast<std::size_t>(i)]->intensity, c.intensity);
        EXPECT_FLOAT_EQ(lights[3]->intensity, 0.3f) << "only the first three children's lights follow the player";
        EXPECT_EQ(ambience->mute, c.muted);
        EXPECT_TRUE(ambience->is_playing()) << "muted, not stopped: the ambience goes on where it was";
    }
}

}  // namespace
}  // namespace fm::test
