/*
 * After the frame's updates, poses a carried body on its carriers: their mandibles give the
 * height, a plane fitted through their positions gives the tilt, and each carrier's model is
 * turned to face the body. Only the rig and the carriers' models are moved, not the insect or the
 * ants themselves. What was moved is remembered in rig_rest_, lifted_ and turned_, so that release
 * can undo it once no carrier is left or the component is destroyed.
 */
#include "content/insects/carried_body_pose.hpp"

#include <algorithm>
#include <cmath>

#include "agents/ant_brain.hpp"
#include "content/models/ant_pose.hpp"
#include "engine/engine.hpp"
#include "engine/mesh_renderer.hpp"
#include "world/carrying_object.hpp"

namespace fm::content {

namespace {

// The slope under the carriers' feet: the plane nearest to them, as its upward normal; none
// when they stand in a line (or fewer than three hold the body).
bool ground_under(const std::vector<Vec3>& feet, Vec3& normal) {
    if (feet.size() < 3) return false;
    Vec3 mean{0.0f};
    for (const Vec3& f : feet) mean += f;
    mean /= static_cast<float>(feet.size());
    float xx = 0, xz = 0, zz = 0, xy = 0, zy = 0;
    for (const Vec3& f : feet) {
        const Vec3 d = f - mean;
        xx += d.x * d.x;
        xz += d.x * d.z;
        zz += d.z * d.z;
        xy += d.x * d.y;
        zy += d.z * d.y;
    }
    const float det = xx * zz - xz * xz;
    // The determinant is 0 for feet in a line: at x = 0, 1, 2 with equal z, zz and xz are 0.
    // Comparing it with the squared spread makes the test independent of scale, and the second
    // test catches feet that all share one spot. On failure normal is left as the caller set it.
    if (det < 1e-3f * (xx + zz) * (xx + zz) || det <= 0.0f) return false;
    // y = a x + b z through the mean, by least squares.
    const float a = (xy * zz - zy * xz) / det, b = (zy * xx - xy * xz) / det;
    // A plane rising by a along x and b along z has this upward normal; it leans away from the
    // rise.
    normal = glm::normalize(Vec3{-a, 1.0f, -b});
    return true;
}

}  // namespace

AntPose* drawn_body_of(const SceneObject& ant) {
    for (Transform* child : ant.transform().children())
        if (AntPose* p = child->object().get<AntPose>()) return p;
    return nullptr;
}

void CarriedBodyPose::awake() {
    // Read before any late_update moves the rig, since release and the pivot below both rely on
    // this resting place.
    if (SceneObject* r = rig.get()) rig_rest_ = r->transform().local_position();
}

void CarriedBodyPose::late_update(float dt) {
    const Carrying_Object* carried = load.get();
    SceneObject* drawn = rig.get();
    AntPose* body_pose = pose.get();
    std::vector<SceneObject*> carriers;
    if (carried && carried->is_carring)
        for (const Ref<SceneObject>& c : carried->carryier_ant)
            if (SceneObject* ant = c.get(); ant && ant->get<Ant_Brain>()) carriers.push_back(ant);
    const MeshRenderer* seen = body_pose ? body_pose->body_renderer.get() : nullptr;
    // A body that is merely not being drawn keeps its last pose; only the loss of all carriers
    // releases it.
    if (carriers.empty() || !drawn || !seen || !seen->drawn_recently(engine().time().frame_count())) {
        if (carriers.empty()) release();
        return;
    }

    Vec3 hold{0.0f};
    std::vector<Vec3> feet;
    for (SceneObject* ant : carriers) {
        const Ant_Brain* brain = ant->get<Ant_Brain>();
        const SceneObject* m = brain->mandidel_transform.get();
        // A carrier without a mandible object counts with its own position.
        hold += m ? m->transform().position() : ant->transform().position();
        feet.push_back(ant->transform().position());
    }
    hold /= static_cast<float>(carriers.size());

    const Transform& body = transform();
    const Vec3 centre = body.position();
    Vec3 up = body.up();
    // The result can be ignored: when no plane is found, up stays the body's own.
    ground_under(feet, up);
    Vec3 heading{body.forward().x, 0.0f, body.forward().z};
    // A body pointing straight up or down has no level heading left, so a fixed one stands in.
    if (glm::length(heading) < 1e-3f) heading = axis::forward;
    // The right-hand factor acts first: face the heading on level ground, then tilt onto the
    // slope.
    const Quat rotation = from_to_rotation(axis::up, up) * look_rotation(heading, axis::up);
    // The first frame after pick-up snaps into place; later ones cover a share of what remains, a
    // quarter for dt = 0.05.
    const float follow = lifted_ ? std::min(dt / follow_time, 1.0f) : 1.0f;
    drawn_rotation_ = lifted_ ? slerp(drawn_rotation_, rotation, follow) : rotation;
    // Its middle where the rules have it, and its lowest point, once it is turned, on the
    // mandibles.
    Transform& t = drawn->transform();
    // The resting offset is turned too, so the rig pivots about the insect's origin and not its
    // own. This must come before lowest_height is read, because that depends on the pose just set.
    t.set_position_and_rotation(Vec3{centre.x, hold.y, centre.z} + drawn_rotation_ * rig_rest_, drawn_rotation_);
    const float lift = hold.y - body_pose->lowest_height();
    // Only the offset from the mandibles is eased, so the body follows their height at once. With
    // the mandibles at 3 and the lowest point at 2.2, the lift heads for 0.8.
    drawn_lift_ = lifted_ ? lerp(drawn_lift_, lift, follow) : lift;
    t.set_position(t.position() + Vec3{0.0f, drawn_lift_, 0.0f});
    body_pose->held = true;
    lifted_ = true;

    for (SceneObject* ant : carriers) turn_carrier(*ant, centre);
    // Carriers that are gone or dead stand as the rules put them again.
    std::erase_if(turned_, [&](const Ref<SceneObject>& r) {
        SceneObject* model = r.get();
        if (!model) return true;
        const Transform* owner = model->transform().parent();
        for (SceneObject* ant : carriers)
            if (owner == &ant->transform()) return false;
        // A model's rest is no offset and no turn under its ant, which is also what turn_carrier
        // assumes.
        model->transform().set_local_position(Vec3{0.0f});
        model->transform().set_local_rotation(identity_rotation);
        return true;
    });
}

void CarriedBodyPose::turn_carrier(SceneObject& carrier, const Vec3& centre) {
    AntPose* model = drawn_body_of(carrier);
    const Ant_Brain* brain = carrier.get<Ant_Brain>();
    const SceneObject* mandibles = brain ? brain->mandidel_transform.get() : nullptr;
    if (!model || !mandibles) return;
    const Transform& ant = carrier.transform();
    // Turned about its mandibles, in its own frame, to look at the body's middle.
    const Vec3 m = mandibles->transform().local_position();
    const Vec3 towards = ant.inverse_transform_direction(centre - mandibles->transform().position());
    // With the middle within 0.01 units sideways there is no direction to face, so the last turn
    // stays.
    if (towards.x * towards.x + towards.z * towards.z < 1e-4f) return;
    // Zero degrees looks along +z, and a target along +x gives 90.
    const Quat turn = angle_axis(radians_to_degrees(std::atan2(towards.x, towards.z)), axis::up);
    model->transform().set_local_rotation(turn);
    // A turn alone would swing the mandibles round the ant's origin. This offset maps m back onto
    // itself, so they keep their hold.
    model->transform().set_local_position(m - turn * m);
    const Ref<SceneObject> ref = &model->object();
    // This runs each frame, so a model is listed only once.
    if (std::find(turned_.begin(), turned_.end(), ref) == turned_.end()) turned_.push_back(ref);
}

void CarriedBodyPose::release() {
    if (lifted_) {
        if (SceneObject* drawn = rig.get()) {
            drawn->transform().set_local_position(rig_rest_);
            drawn->transform().set_local_rotation(identity_rotation);
        }
        if (AntPose* p = pose.get()) p->held = false;
        lifted_ = false;
    }
    for (const Ref<SceneObject>& r : turned_)
        if (SceneObject* model = r.get()) {
            model->transform().set_local_position(Vec3{0.0f});
            model->transform().set_local_rotation(identity_rotation);
        }
    turned_.clear();
}

void CarriedBodyPose::on_destroy() { release(); }

}  // namespace fm::content
