#include "content/models/ant_pose.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "engine/engine.hpp"
#include "engine/layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"

namespace fm::content {
namespace {

namespace p {
constexpr AnimatorKey walk{"walk"}, run{"run"}, eat{"eat"}, attack{"attack"}, attack0{"attack0"}, turnleft{"turnleft"},
    turnright{"turnright"}, hit{"hit"}, die{"die"}, launch{"launch"}, speed{"Speed"};
}

constexpr float tau = 2.0f * std::numbers::pi_v<float>;

float ease(float current, bool on, float rate, float dt) { return move_towards(current, on ? 1.0f : 0.0f, rate * dt); }

void set_local(const Ref<SceneObject>& o, const Quat& r) {
    if (SceneObject* s = o.get()) s->transform().set_local_rotation(r);
}

Quat yaw_pitch_roll(float yaw, float pitch, float roll) {
    return angle_axis(yaw, axis::up) * angle_axis(pitch, axis::right) * angle_axis(roll, axis::forward);
}

float smoothstep(float u) { return u * u * (3.0f - 2.0f * u); }

// What a dead body lies on: the terrain and the nest's floors, not the creatures or the roofs.
constexpr std::uint32_t ground_mask = layers::bit(layers::terrain) | layers::bit(layers::nest);
// The ground is looked for from this far above the body down to this far below it (a dying ant's
// physical body is dropped from 3 units up).
constexpr float ground_ray_lift = 1.0f;
constexpr float ground_ray_length = 6.0f;

}  // namespace

void AntPose::awake() { find_animator(); }

void AntPose::find_animator() {
    if (animator || animator.is_dead()) return;
    if (const Transform* up = transform().parent()) animator = up->object().get_in_parent<Animator>();
}

void AntPose::update(float dt) {
    const MeshRenderer* seen = MeshRenderer::anything_drawn() ? body_renderer.get() : nullptr;
    if (!seen || !seen->drawn_recently(engine().time().frame_count())) return;
    if (!sized_) take_size();
    animate(dt);
}

float AntPose::spot_hash() const {
    const Vec3 at = transform().position();
    auto h = static_cast<std::uint32_t>(std::lround(at.x * 100.0f)) * 0x9E3779B1u ^ static_cast<std::uint32_t>(std::lround(at.z * 100.0f)) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

void AntPose::take_size() {
    sized_ = true;
    // By the spot: the same ant in the same run always gets one size.
    if (size_max > size_min) transform().set_local_scale(Vec3{lerp(size_min, size_max, spot_hash())});
}

void AntPose::rest() {
    phase_ = 0.0f;
    clock_ = 0.0f;
    blend_ = {};
    fall_clock_ = 0.0f;
    animate(0.0f);
}

void AntPose::animate(float dt) {
    // Content may give the ant its controller after building the body.
    find_animator();
    const Animator* a = animator.get();
    auto on = [a](const AnimatorKey& k) { return a && a->get_bool(k); };
    const bool running = on(p::run);
    const bool walking = on(p::walk) || running;
    const bool turning = on(p::turnleft) || on(p::turnright);
    const float speed = a ? a->get_float(p::speed) : 0.0f;
    const float anim_speed = a ? a->speed : 1.0f;
    const float t = dt * anim_speed;

    constexpr float rate = 8.0f;  // blends settle in about an eighth of a second
    blend_.walk = ease(blend_.walk, walking || turning, rate, t);
    blend_.eat = ease(blend_.eat, on(p::eat), rate, t);
    blend_.attack = ease(blend_.attack, on(p::attack), rate * 1.5f, t);
    blend_.attack0 = ease(blend_.attack0, on(p::attack0), rate * 1.5f, t);
    blend_.hit = ease(blend_.hit, on(p::hit), rate * 2.0f, t);
    // The fall runs on its own clock: it starts slowly and speeds up as a toppling body does.
    const bool dying = on(p::die);
    if (dying && fall_clock_ == 0.0f && t > 0.0f) roll_side_ = spot_hash() < 0.5f ? -1.0f : 1.0f;
    fall_clock_ = dying ? std::min(fall_clock_ + t, fall_time + settle_time) : std::max(fall_clock_ - 2.0f * t, 0.0f);
    const float drop = fall() * fall();
    const float settle = std::clamp((fall_clock_ - fall_time) / settle_time, 0.0f, 1.0f);
    blend_.die = smoothstep(fall());
    blend_.launch = ease(blend_.launch, on(p::launch), rate, t);

    clock_ += t;
    float steps = 0.0f;
    if (walking) steps = stride_rate * std::max(speed, 0.3f) * (running ? 1.6f : 1.0f);
    else if (turning) steps = stride_rate * 0.7f;
    phase_ = std::fmod(phase_ + t * steps * tau * 0.5f, tau);

    const float w = blend_.walk * (1.0f - blend_.die);
    const float d = blend_.die;  // legs curled, mandibles agape
    const float s = body_height / 0.55f;  // the model's size

    // Tripod gait: L1, R2, L3 swing together, opposite to R1, L2, R3.
    static constexpr std::array<bool, 6> first_tripod{true, false, false, true, true, false};
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;  // left legs yaw forward with +, right with -
        const float leg_phase = phase_ + (first_tripod[i] ? 0.0f : std::numbers::pi_v<float>);
        const float swing = std::sin(leg_phase) * 22.0f * w;
        const float lift = std::max(0.0f, std::cos(leg_phase)) * 16.0f * w + 20.0f * blend_.launch + 55.0f * d;
        const float yaw = leg_rest_yaw[i] * (1.0f - 0.5f * d) + side * swing;
        set_local(legs[i], angle_axis(yaw, axis::up) * angle_axis(-side * lift, axis::forward));
    }

    if (SceneObject* b = body.get()) {
        const float shake = std::sin(clock_ * 40.0f) * 8.0f * blend_.hit;
        const float pitch = 8.0f * blend_.attack - 22.0f * blend_.attack0 + 4.0f * blend_.eat;
        // Over its side onto its back, and on landing a rock back and forth that dies away.
        const float rock = 10.0f * std::sin(settle * tau) * (1.0f - settle);
        b->transform().set_local_rotation(yaw_pitch_roll(0.0f, pitch * (1.0f - d), shake + roll_side_ * (180.0f * drop + rock)));
    }

    if (SceneObject* h = head.get()) {
        const float nod = 25.0f * blend_.eat + std::sin(clock_ * 9.0f) * 6.0f * blend_.eat;
        const float look = std::sin(clock_ * 0.7f) * 6.0f * (1.0f - w) * (1.0f - d);
        h->transform().set_local_rotation(yaw_pitch_roll(look, nod - 10.0f * blend_.attack0, 0.0f));
    }

    if (SceneObject* ab = abdomen.get()) {
        const float breathe = std::sin(clock_ * 2.0f) * 2.0f * (1.0f - d);
        const float sway = std::sin(phase_ * 2.0f) * 4.0f * w;
        ab->transform().set_local_rotation(yaw_pitch_roll(sway * 0.5f, 8.0f + breathe + 35.0f * blend_.attack0, 0.0f));
    }

    // Mandibles: chew while eating, snap while attacking, gape in the rearing bite and in death.
    const float snap = 0.5f + 0.5f * std::sin(clock_ * 18.0f);
    const float chew = 0.5f + 0.5f * std::sin(clock_ * 10.0f);
    const float open = 22.0f * blend_.eat * chew + 38.0f * blend_.attack * snap + 40.0f * blend_.attack0 + 15.0f * d;
    set_local(mandibles[0], angle_axis(-open, axis::up));
    set_local(mandibles[1], angle_axis(open, axis::up));

    // Wings lie back over the abdomen; launching spreads them and beats them fast.
    const float beat = std::sin(clock_ * 55.0f) * 35.0f * blend_.launch;
    for (std::size_t i = 0; i < wings.size(); ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;
        set_local(wings[i], yaw_pitch_roll(side * 70.0f * blend_.launch, -6.0f, side * (-8.0f + beat)));
    }

    // With every part turned, the body's height: it falls until it lies on the ground.
    if (SceneObject* b = body.get()) {
        const float bob = std::abs(std::sin(phase_)) * 0.03f * s * w;
        Vec3 at = b->transform().local_position();
        at.y = (fall_clock_ > 0.0f ? fallen_height(drop) : body_height) + bob;
        b->transform().set_local_position(at);
    }
    settle_on_ground();
}

float AntPose::lowest_in(const Mat4& frame) const {
    float lowest = std::numeric_limits<float>::max();
    for (const Ref<SceneObject>& part : {body, head, abdomen}) {
        const SceneObject* o = part.get();
        const MeshFilter* f = o ? o->get<MeshFilter>() : nullptr;
        if (!f || !f->mesh) continue;
        const Mat4 m = frame * o->transform().local_to_world();
        for (const Vec3& v : f->mesh->vertices) lowest = std::min(lowest, (m * Vec4{v, 1.0f}).y);
    }
    return lowest == std::numeric_limits<float>::max() ? 0.0f : lowest;
}

float AntPose::lowest_point() const { return lowest_in(glm::inverse(transform().local_to_world())); }

float AntPose::lowest_height() const { return lowest_in(Mat4{1.0f}); }

float AntPose::fallen_height(float drop) {
    SceneObject* b = body.get();
    if (!b) return body_height;
    const bool still = fall_clock_ >= fall_time + settle_time;
    if (!still) rested_height_ = -1.0f;
    if (!still || rested_height_ < 0.0f) {
        // The height at which the turned body's lowest point touches the ground.
        Vec3 at = b->transform().local_position();
        at.y = 0.0f;
        b->transform().set_local_position(at);
        const float resting = -lowest_point();
        if (still) rested_height_ = resting;
        return lerp(body_height, resting, drop);
    }
    return lerp(body_height, rested_height_, drop);
}

void AntPose::settle_on_ground() {
    if (fall_clock_ == 0.0f && !grounded_) return;  // the living stand where their bodies are
    Transform& self = transform();
    const Transform* up = self.parent();
    if (!up) return;
    // The creature's own body is the nearest object up the tree with a collider; held in a
    // holder's mandibles it hangs under the holder.
    const Transform* creature = up;
    while (creature && !creature->object().get<Collider>()) creature = creature->parent();
    const bool free = creature && !creature->parent() && !held;
    const bool still = fall_clock_ >= fall_time + settle_time;
    if (free && still && grounded_ && creature->world_version() == grounded_version_) return;
    RaycastHit hit;
    const Vec3 rest = up->transform_point(Vec3{0.0f});
    if (fall_clock_ > 0.0f && free &&
        PhysicsWorld::of(scene()).raycast(rest + axis::up * ground_ray_lift, -axis::up, ground_ray_lift + ground_ray_length,
                                          ground_mask, &hit)) {
        self.set_local_position(up->inverse_transform_point(Vec3{rest.x, hit.point.y, rest.z}));
        grounded_ = true;
        grounded_version_ = creature->world_version();
    } else if (grounded_) {
        self.set_local_position(Vec3{0.0f});
        grounded_ = false;
    }
}

}  // namespace fm::content
