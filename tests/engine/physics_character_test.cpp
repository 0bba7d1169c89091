// The character controller: slopes, walls, steps, ground, and what it passes through.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_fixture.hpp"

namespace fm::test {
namespace {

constexpr float fall_speed = 5.0f;  // the game's gravity, simplified to a steady fall

struct CharacterScene : PhysicsFixture {
    // A capsule of radius 0.5 and height 2 whose object stands at its feet.
    CharacterController& player(const Vec3& feet) {
        auto& c = object("Player", feet).add<CharacterController>();
        c.set_center({0, 1, 0});
        return c;
    }
    // Walks along `direction` at `speed` for `seconds`, falling when off the ground; returns the
    // number of frames after the first on which the capsule was not grounded.
    int walk(CharacterController& c, const Vec3& direction, float speed, float seconds) {
        const int n = static_cast<int>(std::lround(seconds / Time::headless_frame));
        int airborne = 0;
        for (int i = 0; i < n; ++i) {
            const float dt = Time::headless_frame;
            c.move(normalized(direction) * speed * dt + Vec3{0, -fall_speed * dt, 0});
            if (i > 0 && !c.is_grounded()) ++airborne;
            frames(1);
        }
        return airborne;
    }
    Vec3 feet(const CharacterController& c) const { return c.transform().position(); }
};

struct SlopeCase {
    float degrees;
    bool climbs;
};

TEST(PhysicsCharacter, WalksUpAndDownWalkableSlopesAndIsStoppedBySteepOnes) {
    for (const SlopeCase c : {SlopeCase{25, true}, SlopeCase{40, true}, SlopeCase{60, false}}) {
        SCOPED_TRACE(c.degrees);
        CharacterScene s;
        // Flat up to x = 0, then rising along x.
        const float rise = std::tan(degrees_to_radians(c.degrees));
        SceneObject& t = s.terrain({-50, 0, -50}, 100, 101, [&](float x, float) { return std::clamp((x - 50) * rise, 0.0f, 20.0f); });
        const Terrain& ground = *t.get<Terrain>();
        CharacterController& p = s.player({-4, 0, 0});
        const int airborne = s.walk(p, axis::right, 3.0f, 3.0f);
        const Vec3 at = s.feet(p);
        EXPECT_TRUE(p.is_grounded());
        EXPECT_EQ(airborne, 0);
        if (c.climbs) {
            EXPECT_NEAR(at.x, 5.0f, 0.2f) << "the pace over the ground holds uphill";
            EXPECT_NEAR(at.y, ground.sample_height(at), 0.25f);
            EXPECT_EQ(s.walk(p, -axis::right, 3.0f, 3.0f), 0);  // and down again, never off the ground
            EXPECT_NEAR(s.feet(p).y, p.skin_width, 0.03f);
        } else {
            EXPECT_LT(at.x, 0.5f);
            EXPECT_LT(at.y, 0.35f);
        }
    }
}

TEST(PhysicsCharacter, KeepsToRollingGroundWithoutSinkingIn) {
    CharacterScene s;
    SceneObject& t = s.terrain({-50, 0, -50}, 100, 51, [](float x, float z) { return 3 * std::sin(x * 0.15f) + 2 * std::cos(z * 0.2f); });
    const Terrain& ground = *t.get<Terrain>();
    CharacterController& p = s.player({0, 6, 0});
    s.walk(p, axis::right, 0.0f, 1.0f);  // lands
    int airborne = 0;
    float worst = 0.0f;
    for (int i = 0; i < 600; ++i) {
        const float a = static_cast<float>(i) * 0.01f;  // a wide curve over hills and hollows
        p.move(Vec3{std::cos(a), 0, std::sin(a)} * 0.06f + Vec3{0, -fall_speed * Time::headless_frame, 0});
        airborne += p.is_grounded() ? 0 : 1;
        worst = std::max(worst, std::abs(s.feet(p).y - ground.sample_height(s.feet(p))));
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_LT(worst, 0.15f);
}

TEST(PhysicsCharacter, StopsAtAWallAndSlidesAlongIt) {
    CharacterScene s;
    s.flat_ground();
    s.box("Wall", {5, 2, 0}, {1, 4, 40});  // its face at x = 4.5
    CharacterController& p = s.player({0, 0, 0});
    EXPECT_EQ(s.walk(p, axis::right, 3.0f, 2.0f), 0);
    EXPECT_NEAR(s.feet(p).x, 4.5f - 0.5f - p.skin_width, 0.03f);
    EXPECT_NEAR(s.feet(p).z, 0.0f, 1e-3f);
    EXPECT_NEAR(s.feet(p).y, p.skin_width, 0.03f);

    s.walk(p, Vec3{1, 0, 1}, 3.0f, 1.0f);  // into the wall at 45 degrees: along it at the speed's share
    EXPECT_NEAR(s.feet(p).x, 4.5f - 0.5f - p.skin_width, 0.03f);
    EXPECT_NEAR(s.feet(p).z, 3.0f * std::sqrt(0.5f), 0.1f);
    EXPECT_TRUE(p.collision_flags() & CharacterController::sides);
}

TEST(PhysicsCharacter, StepsOntoLowLedgesOnly) {
    for (float height : {0.2f, 0.28f, 0.6f}) {
        SCOPED_TRACE(height);
        CharacterScene s;
        s.flat_ground();
        s.box("Ledge", {7, height * 0.5f, 0}, {10, height, 10});  // its edge at x = 2
        CharacterController& p = s.player({0, 0, 0});
        EXPECT_EQ(s.walk(p, axis::right, 3.0f, 2.0f), 0);
        if (height <= p.step_offset) {
            EXPECT_NEAR(s.feet(p).x, 6.0f, 0.1f);
            EXPECT_NEAR(s.feet(p).y, height + p.skin_width, 0.03f);
        } else {
            EXPECT_NEAR(s.feet(p).x, 2.0f - 0.5f - p.skin_width, 0.03f);
            EXPECT_NEAR(s.feet(p).y, p.skin_width, 0.03f);
        }
    }
}

TEST(PhysicsCharacter, GroundedOnlyWhileStandingOnSomething) {
    CharacterScene s;
    s.flat_ground();
    s.box("Ledge", {-5, 1, 0}, {10, 2, 10});  // top at y = 2, edge at x = 0
    s.box("Ceiling", {10, 4, 0}, {4, 1, 4});  // underside at y = 3.5
    CharacterController& p = s.player({-2, 4, 0});
    p.move({0, -0.1f, 0});
    EXPECT_FALSE(p.is_grounded());  // still in the air
    s.walk(p, axis::right, 0.0f, 1.0f);
    EXPECT_TRUE(p.is_grounded());
    EXPECT_NEAR(s.feet(p).y, 2.0f + p.skin_width, 0.03f);
    EXPECT_TRUE(p.collision_flags() & CharacterController::below);

    // Off the ledge: a fall, then ground again.
    p.move({3.0f, 0, 0});
    p.move({0, -0.1f, 0});
    EXPECT_FALSE(p.is_grounded());
    s.walk(p, axis::right, 0.0f, 1.0f);
    EXPECT_TRUE(p.is_grounded());
    EXPECT_NEAR(s.feet(p).y, p.skin_width, 0.03f);

    // A jump under the ceiling ends at it.
    p.transform().set_position({10, 0, 0});
    EXPECT_EQ(p.move({0, 3.0f, 0}) & CharacterController::above, CharacterController::above);
    EXPECT_NEAR(s.feet(p).y + 2.0f, 3.5f - p.skin_width, 0.03f);
}

TEST(PhysicsCharacter, PassesThroughTriggersAndItsOwnPartsWhichStillReportIt) {
    CharacterScene s;
    s.flat_ground();
    BoxCollider& zone = s.box("Zone", {3, 1, 0}, {2, 2, 2}, identity_rotation, layers::default_layer, true);
    auto& zone_log = zone.object().add<TriggerLog>();
    CharacterController& p = s.player({0, 0, 0});
    SceneObject& carried = s.scene.create("Carried", &p.object());
    carried.transform().set_local_position({0, 1, 0.4f});
    carried.add<BoxCollider>().set_size(Vec3{0.6f});  // inside the capsule's front
    s.walk(p, axis::right, 3.0f, 2.0f);
    EXPECT_NEAR(s.feet(p).x, 6.0f, 0.1f);
    std::sort(zone_log.entered.begin(), zone_log.entered.end());
    EXPECT_EQ(zone_log.entered, (std::vector<std::string>{"Carried", "Player"}));
}

TEST(PhysicsCharacter, IsPushedOutOfWhatWasPlacedInsideIt) {
    CharacterScene s;
    s.flat_ground();
    CharacterController& p = s.player({0, 0, 0});
    s.box("Crate", {0.8f, 1, 0}, {1, 1, 1});  // its face at x = 0.3, 0.2 inside the capsule
    p.move(Vec3{0.0f});
    EXPECT_NEAR(s.feet(p).x, -0.2f, 0.02f);
    EXPECT_NEAR(s.feet(p).z, 0.0f, 1e-3f);
    EXPECT_TRUE(p.is_grounded());
}

TEST(PhysicsCharacter, DisabledControllerDoesNotMove) {
    CharacterScene s;
    s.flat_ground();
    CharacterController& p = s.player({0, 0, 0});
    p.set_enabled(false);
    EXPECT_EQ(p.move({1, 0, 0}), CharacterController::none);
    EXPECT_EQ(s.feet(p), Vec3(0.0f));
}

}  // namespace
}  // namespace fm::test
