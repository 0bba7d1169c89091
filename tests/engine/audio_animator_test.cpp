/*
 * Checks two components: when an AudioSource counts as playing, and how an Animator keeps its
 * named parameters. The Sounds tests make a speaker through source(), move game time on with
 * seconds() and read the playing state and play count. The Animators tests start from an animator
 * without parameters of their own, add some, then write and read them by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animator.hpp"
#include "engine/audio_source.hpp"
#include "fixture.hpp"

namespace fm {
namespace {

struct Sounds : test::EngineFixture, ::testing::Test {
    AudioSource& source(float length, bool loop = false, bool play_on_awake = false) {
        auto& o = scene.create("speaker");
        o.set_active(false);  // set up like content does, before the source wakes
        auto& s = o.add<AudioSource>();
        s.clip = "chirp";
        s.clip_length = length;
        s.loop = loop;
        s.play_on_awake = play_on_awake;
        // The source wakes here, after its fields are set. With play_on_awake it is already
        // playing when it is returned, with a play count of 1.
        o.set_active(true);
        return s;
    }
};

TEST_F(Sounds, PlaysForTheClipLengthInGameTime) {
    AudioSource& s = source(1.0f);
    EXPECT_FALSE(s.is_playing());
    EXPECT_EQ(s.play_count(), 0u);
    // Moves the clock off its start, so that play_time has to be the moment of the play call and
    // not just a leftover zero.
    seconds(0.5);
    s.play();
    EXPECT_TRUE(s.is_playing());
    EXPECT_EQ(s.play_count(), 1u);
    EXPECT_DOUBLE_EQ(s.play_time(), engine.time().time());
    seconds(0.9);
    EXPECT_TRUE(s.is_playing());
    // 0.9 + 0.2 = 1.1 seconds in all, just past the clip's length of 1.
    seconds(0.2);
    EXPECT_FALSE(s.is_playing());

    s.play();  // again from the start: the backend sees the count grow
    s.play();
    // One earlier play plus two now: a restart counts even while the clip is still playing.
    EXPECT_EQ(s.play_count(), 3u);
    s.stop();
    EXPECT_FALSE(s.is_playing());
}

TEST_F(Sounds, LoopPlaysUntilStoppedOrSwitchedOff) {
    AudioSource& s = source(0.5f, /*loop=*/true, /*play_on_awake=*/true);
    EXPECT_TRUE(s.is_playing());
    EXPECT_EQ(s.play_count(), 1u);
    // Six times the clip's length, so a source that ignored loop would have stopped long before.
    seconds(3.0);
    EXPECT_TRUE(s.is_playing());
    s.object().set_active(false);
    EXPECT_FALSE(s.is_playing());
    s.object().set_active(true);  // play on awake starts it again, as settings screens expect
    EXPECT_TRUE(s.is_playing());
    EXPECT_EQ(s.play_count(), 2u);
    s.stop();
    EXPECT_FALSE(s.is_playing());
}

TEST_F(Sounds, InactiveSourceDoesNotPlay) {
    AudioSource& s = source(1.0f);
    s.set_enabled(false);
    // The object is active but the component is disabled: the call must leave the count alone and
    // write a line to the log.
    s.play();
    EXPECT_FALSE(s.is_playing());
    EXPECT_EQ(s.play_count(), 0u);
    EXPECT_TRUE(engine.log().contains("cannot play \"chirp\""));
}

TEST_F(Sounds, CopyStartsSilentWithTheSameSettings) {
    AudioSource& s = source(2.0f);
    s.set_volume(0.4f);
    s.play();
    // Copied while the original plays: clip and volume carry over, the playing state and count do
    // not, and the original plays on.
    AudioSource& copy = *scene.instantiate(s.object()).get<AudioSource>();
    EXPECT_EQ(copy.clip, "chirp");
    EXPECT_FLOAT_EQ(copy.volume(), 0.4f);
    EXPECT_FALSE(copy.is_playing());
    EXPECT_EQ(copy.play_count(), 0u);
    EXPECT_TRUE(s.is_playing());
}

TEST_F(Sounds, VolumeIsClampedToTheUnitRange) {
    struct Case {
        float in, out;
    };
    AudioSource& s = source(1.0f);
    // NAN needs a case of its own because comparisons with it are false, so a simple range check
    // could let it through.
    for (const Case c : {Case{-0.5f, 0.0f}, Case{0.0f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f}, Case{7.0f, 1.0f}, Case{NAN, 0.0f}}) {
        s.set_volume(c.in);
        EXPECT_EQ(s.volume(), c.out) << c.in;
    }
}

struct Animators : test::EngineFixture, ::testing::Test {
    Animator& animator = scene.create("ant").add<Animator>();
};

TEST_F(Animators, DeclaredParametersKeepTheirValuesApart) {
    // The parameters a creature's controller has: writing each must leave the others alone.
    const std::vector<std::string> bools{"idle", "walk", "run", "eat", "attack", "attack0", "turnleft", "turnright", "hit", "die", "launch"};
    for (const auto& name : bools) animator.add_bool(name);
    animator.add_float("Speed", 1.0f);
    EXPECT_FLOAT_EQ(animator.get_float("Speed"), 1.0f);

    for (std::size_t i = 0; i < bools.size(); ++i) {
        animator.set_bool(bools[i], true);
        animator.set_float("Speed", static_cast<float>(i));
        for (std::size_t j = 0; j < bools.size(); ++j) EXPECT_EQ(animator.get_bool(bools[j]), j == i) << bools[i] << " / " << bools[j];
        EXPECT_FLOAT_EQ(animator.get_float("Speed"), static_cast<float>(i));
        // Cleared before the next round; otherwise this flag would still read true there and fail
        // the j == i comparison.
        animator.set_bool(bools[i], false);
    }

    // A key made once and the plain name reach the same parameter.
    static constexpr AnimatorKey walk{"walk"};
    animator.set_bool(walk, true);
    EXPECT_TRUE(animator.get_bool(std::string("walk")));
}

TEST_F(Animators, UnknownAndMismatchedParametersAreHarmless) {
    EXPECT_FALSE(animator.has_parameter("fly"));
    EXPECT_FALSE(animator.get_bool("fly"));
    EXPECT_EQ(animator.get_float("fly"), 0.0f);

    animator.set_float("wing_beat", 2.5f);  // undeclared: declared by the write
    EXPECT_TRUE(animator.has_parameter("wing_beat"));
    EXPECT_FLOAT_EQ(animator.get_float("wing_beat"), 2.5f);

    animator.add_bool("die");
    // Three mismatched writes, yet the log may gain only one line, so a caller that repeats the
    // mistake each frame does not flood it.
    for (int frame = 0; frame < 3; ++frame) animator.set_float("die", 1.0f);
    EXPECT_FALSE(animator.get_bool("die"));
    EXPECT_EQ(animator.get_float("die"), 0.0f);
    // The stored 2.5 is not turned into true: reading a float parameter as a bool gives false.
    EXPECT_EQ(animator.get_bool("wing_beat"), false);
    EXPECT_EQ(engine.log().count_containing("\"die\" is boolean"), 1u);
}

}  // namespace
}  // namespace fm
