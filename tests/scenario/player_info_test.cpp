// The interaction panel in the real game scene, headless: the player clicks a nest mate, opens
// the panel with I, has the mate follow it on a walk, then sends it on patrol.

#include <gtest/gtest.h>

#include "agents/ant_brain.hpp"
#include "camera/camera_manager.hpp"
#include "content/placement.hpp"
#include "engine/audio_source.hpp"
#include "engine/camera.hpp"
#include "engine/light.hpp"
#include "engine/ui/image.hpp"
#include "engine/scripted_input.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_actions.hpp"
#include "player/player_brain.hpp"
#include "scenario/game_fixture.hpp"
#include "world/grabable_object.hpp"

namespace fm {
namespace {

// Drives the running game through scripted input and reads the outcome back from components and
// interface texts. Each test calls start() first, because the other helpers go through the player
// pointer that it fills in. Input is stamped with the engine's current time, and frames then have
// to run before its effect can be checked. Besides the walk with the nest mate, the cases check
// the pieces' icons and how light and sound change when the player is moved underground.
struct PlayerInfo : test::GameFixture {
    ScriptedInput input;
    Player_Brain* player = nullptr;

    // The input member is destroyed before the base fixture, so the engine must let go of its
    // pointer to it here.
    ~PlayerInfo() override { engine.input().set_source(nullptr); }

    // Returns void because the ASSERT macros leave the enclosing function with a plain return; the
    // same holds for click_on().
    void start() {
        engine.input().set_source(&input);
        start_game(0);
        player = scene.find_component<Player_Brain>();
        ASSERT_NE(player, nullptr);
    }
    double now() { return engine.time().time(); }
    bool panel_shown() const { return player->intertact_panel && player->intertact_panel->active_self(); }
    // A missing object or label yields a marker string, so a comparison fails with a readable
    // message instead of dereferencing null.
    std::string text(const char* name) const {
        const SceneObject* o = scene.find(name, true);
        const ui::Text* t = o ? o->get_in_children<ui::Text>(true) : nullptr;
        return t ? t->text : "<missing>";
    }
    void click_on(const SceneObject& o) {
        const Camera* cam = player->camera_manager->get_current_camer();
        ASSERT_NE(cam, nullptr);
        const Vec2 screen = engine.input().screen_size();
        // Aims 0.4 above the object's origin, at its body instead of the ground beneath it.
        const Vec3 at = cam->world_to_screen_point(o.transform().position() + Vec3{0.0f, 0.4f, 0.0f}, screen.x, screen.y);
        ASSERT_GT(at.z, 0.0f) << "in front of the camera";
        input.click(now(), 0, {at.x, at.y});
        frames(2);
    }
    // Pressed, and time for the shortcut's timer to accept the next key.
    void key(Key k) {
        input.key_press(now(), k);
        seconds(0.25);
    }
    // Leaves height out, so a slope between the two does not count: an offset of (3, 5, 4) gives
    // 5.
    float apart(const SceneObject& a) const {
        const Vec3 d = a.transform().position() - player->transform().position();
        return glm::length(Vec2{d.x, d.z});
    }
};

TEST_F(PlayerInfo, AClickedNestMateFollowsThePlayerOnAWalkThenPatrols) {
    start();
    const Vec3 start_at = player->transform().position();
    SceneObject* placed = content::place_template(scene, "Ant", start_at + player->transform().forward() * 7.0f);
    ASSERT_NE(placed, nullptr);
    // The ant may be destroyed while time runs, so it is held by a Ref that is tested again after
    // the longer waits.
    const Ref<SceneObject> mate = placed;
    seconds(1.0);
    ASSERT_TRUE(mate);
    click_on(*mate);
    ASSERT_EQ(player->focused_object.get(), mate.get()) << "the click focuses the nest mate";

    key(Key::i);
    ASSERT_TRUE(panel_shown());
    EXPECT_EQ(text("Mate Caste"), "Caste: Scout");
    EXPECT_EQ(text("Mate Health"), "Health: 100 %");
    ASSERT_TRUE(ui::press(scene, "Follow Button"));
    EXPECT_EQ(text("Follow Button"), "unfollow");
    key(Key::i);
    EXPECT_FALSE(panel_shown());

    // The player walks off; the mate keeps up.
    input.joystick(now(), {0.0f, 1.0f}, 8.0);
    // As long as the joystick is held, so the walk is over when the distance is measured.
    seconds(8.0);
    const float walked = glm::length(Vec2{player->transform().position().x - start_at.x, player->transform().position().z - start_at.z});
    EXPECT_GT(walked, 15.0f) << "the player walked";
    seconds(4.0);
    ASSERT_TRUE(mate);
    EXPECT_LT(apart(*mate), 9.0f) << "the mate followed the player";
    // This reference is used until the end of the test and is valid only while the mate lives,
    // hence the check on mate before the state is read.
    const Ant_Brain& a = *mate->get<Ant_Brain>();
    EXPECT_TRUE(a.is_following_player);

    // Patrol where it stands, with the slider's range.
    key(Key::i);
    ASSERT_TRUE(panel_shown());
    // The comparison is case sensitive: the label is capitalised when the panel has just been
    // opened, but lower case straight after a press.
    EXPECT_EQ(text("Follow Button"), "Unfollow");
    ASSERT_TRUE(ui::press(scene, "Patrol Button"));
    EXPECT_FALSE(a.is_following_player) << "a patrol ends the follow order";
    EXPECT_EQ(text("Follow Button"), "follow");
    // Taken before key() lets more time pass, so it marks where the patrol was ordered.
    const Vec3 centre = mate->transform().position();
    key(Key::i);
    input.joystick(now(), {0.0f, -1.0f}, 4.0);  // the player walks away again
    seconds(12.0);
    ASSERT_TRUE(mate);
    EXPECT_EQ(a.state, ST_PATROL);
    const Vec3 p = mate->transform().position();
    // The slack of 6 is added to the range: with a range of 20, the ant may be just under 26 from
    // the centre.
    EXPECT_LT(glm::length(Vec2{p.x - centre.x, p.z - centre.z}), a.current_range + 6.0f) << "patrolling around where it stood";
}

TEST_F(PlayerInfo, EveryKindOfPieceHasItsPictureForTheObjectPanel) {
    start();
    int pieces = 0;
    for (const Grabable_Object* g : scene.find_components<Grabable_Object>(true)) {
        ++pieces;
        EXPECT_TRUE(g->icon) << g->piece_name << " on " << g->object().name();
    }
    // Without this, a scene with no pieces would pass, since the loop would check nothing.
    EXPECT_GT(pieces, 0);
}

TEST_F(PlayerInfo, UndergroundTheSunDimsAndTheAmbienceFallsSilent) {
    start();
    const Light* sun = scene.find("Sun")->get<Light>();
    std::vector<const AudioSource*> ambience;
    for (const AudioSource* a : scene.find_components<AudioSource>())
        if (a->loop) ambience.push_back(a);
    ASSERT_FALSE(ambience.empty());
    frames(1);
    EXPECT_FLOAT_EQ(sun->intensity, 1.0f);
    for (const AudioSource* a : ambience) EXPECT_FALSE(a->mute);
    player->transform().set_position(colony->ant_queen->transform().position() + Vec3{4.0f, 0.5f, 4.0f});
    frames(2);
    EXPECT_FLOAT_EQ(sun->intensity, 0.6f);
    // Muted but still playing: the loops are silenced, not stopped.
    for (const AudioSource* a : ambience) EXPECT_TRUE(a->mute && a->is_playing()) << a->clip;
}

}  // namespace
}  // namespace fm
