/*
 * Builds the insects' coloured meshes from ellipsoids, spheres and tapered segments, in the same
 * parts and layout as an ant's. Each builder fills a Bug with its left side only, y pointing up
 * and z forward; finish mirrors the right side, fits the legs into six slots, shares the meshes,
 * and derives length and detail distances from the measured box. The enemy ant takes a shorter
 * way: its parts come ready from the ant maker and only its box is measured here.
 */
#include "content/insects/insect_models.hpp"

#include <cmath>
#include <vector>

#include "content/models/primitives.hpp"

namespace fm::content {
namespace {

// Reflects across x = 0, so a part must be built around its own hinge: the origin stays put while
// the rest changes sides.
Mesh mirrored(const Mesh& left) {
    Mesh right;
    append(right, left, pose_matrix(Vec3{0.0f}, identity_rotation, {-1.0f, 1.0f, 1.0f}));
    return right;
}

// Repaints the vertices of `m` (an ellipsoid of `radii` around `centre`) for which `pick`, given
// the vertex in the ellipsoid's unit space, says so: bands, spots and patches for the price of
// no triangle.
template <class Pick>
void paint(Mesh& m, const Vec3& centre, const Vec3& radii, const Color& color, Pick pick) {
    // Colours run parallel to vertices, so one index serves both. Dividing by the radii maps the
    // surface onto a unit sphere, which lets a pick use the same limits at any size. The whole
    // mesh is tested, so pieces appended earlier can be repainted while later ones keep their
    // colour.
    for (std::size_t i = 0; i < m.vertices.size(); ++i)
        if (pick((m.vertices[i] - centre) / radii)) m.colors[i] = color;
}

// One leg of a pair, on the left (along -x from its hip, in the hip's frame): femur up to the
// knee, tibia down to the ground `drop` below the hip.
struct LegPair {
    Vec3 hip;       // left hip, relative to the thorax centre
    // The right leg gets the negated angle in finish.
    float yaw;      // rest direction, degrees: positive turns the left leg forward
    float reach;    // hip to foot, sideways
    float knee;     // knee height above the hip
    float thick;
};

// Built unturned with the hip at the origin; the slot's yaw is applied by the layout. The mantis's
// second pair, with reach 6, knee 2.2 and drop 2.8, has its knee at (-2.7, 2.2) and its foot at
// (-6, -2.8).
Mesh leg_mesh(const LegPair& leg, float drop, const Color& color) {
    const Vec3 knee{-0.45f * leg.reach, leg.knee, 0.0f};
    const Vec3 foot{-leg.reach, -drop, 0.0f};
    Mesh m;
    append_segment(m, Vec3{0.0f}, knee, leg.thick, leg.thick * 0.8f, 3, color);
    append_segment(m, knee, foot, leg.thick * 0.8f, leg.thick * 0.35f, 3, shade(color, 0.85f));
    return m;
}

// Two thin two-faced blades, fore and hind wing, lying back from the hinge along -z.
Mesh wing_mesh(float length, float width, const Color& color) {
    Mesh left;
    auto blade = [&](float l, float w, float angle) {
        Mesh one;
        // The hinge is the first point and the tip the third, a full length behind it.
        one.vertices = {Vec3{0.0f}, {-w * 0.5f, 0.0f, -l * 0.35f}, {-w * 0.3f, 0.0f, -l}, {w * 0.15f, 0.0f, -l * 0.6f}};
        one.indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};  // seen from above and below
        // All normals point up, so the underside is lit like the top.
        one.normals.assign(4, axis::up);
        one.colors.assign(4, color);
        append(left, one, pose_matrix(Vec3{0.0f}, angle_axis(angle, axis::up)));
    };
    blade(length, width, -8.0f);
    // The hind blade is three quarters the size and turned further about the same hinge, so its
    // tip shows beside the fore blade's.
    blade(length * 0.75f, width * 0.75f, -22.0f);
    return left;
}

// What a kind's builder gives: the parts of the left side, in the ant model's places.
struct Bug {
    Vec3 body{0.0f};  // thorax centre above the ground
    Mesh thorax, thorax_far;
    Vec3 head_at{0.0f};
    Mesh head, head_far;
    Vec3 abdomen_at{0.0f};
    Mesh abdomen, abdomen_far;
    std::vector<LegPair> legs;  // three or four pairs, front to back
    Color leg_color;
    Vec3 mandible_at{0.0f};  // left, relative to the head
    Mesh mandible;           // left
    Vec3 wing_at{0.0f};      // left, relative to the thorax
    Mesh wing;               // left; none when empty
};

// Widens the box by each vertex after placing it in the model's frame; an empty mesh changes
// nothing.
void grow(Vec3& lo, Vec3& hi, const Mesh& m, const Mat4& at) {
    for (const Vec3& v : m.vertices) {
        const Vec3 p{at * Vec4(v, 1.0f)};
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

// The box around the resting model.
void measure(InsectMeshes& out) {
    const AntMeshes& m = out.parts;
    const AntLayout& L = m.layout;
    // The box starts inside out, so the first vertex sets both corners.
    Vec3 lo{1e9f}, hi{-1e9f};
    const Mat4 body = pose_matrix(L.body);
    // Head and abdomen hang on the body and the mandibles on the head, so the matrices are chained
    // in that order. The layout must be filled in before this runs.
    const Mat4 head = body * pose_matrix(L.head);
    grow(lo, hi, *m.thorax, body);
    grow(lo, hi, *m.head, head);
    grow(lo, hi, *m.abdomen, body * pose_matrix(L.abdomen));
    // Slots without a leg are skipped. Wings are not measured at all, so the box covers body, legs
    // and mandibles, along with whatever is part of those meshes, such as antennae or a tail.
    for (std::size_t i = 0; i < 6; ++i)
        if (m.legs[i]) grow(lo, hi, *m.legs[i], body * pose_matrix(L.hips[i], angle_axis(L.hip_yaw[i], axis::up)));
    for (std::size_t i = 0; i < 2; ++i)
        if (m.mandibles[i]) grow(lo, hi, *m.mandibles[i], head * pose_matrix(L.mandibles[i]));
    out.min = lo;
    out.max = hi;
}

// Takes its Bug by value so that the meshes can be moved out instead of copied.
InsectMeshes finish(Bug bug) {
    InsectMeshes out;
    AntMeshes& m = out.parts;
    AntLayout& L = m.layout;
    L.body = bug.body;
    L.head = bug.head_at;
    L.abdomen = bug.abdomen_at;
    m.thorax = share(std::move(bug.thorax));
    m.thorax_far = share(std::move(bug.thorax_far));
    m.head = share(std::move(bug.head));
    m.head_far = share(std::move(bug.head_far));
    m.abdomen = share(std::move(bug.abdomen));
    m.abdomen_far = share(std::move(bug.abdomen_far));

    // Six slots: the first three pairs; a fourth pair rides in the second pair's slots, placed
    // and turned relative to that slot's hip.
    const std::size_t pairs = bug.legs.size();
    for (std::size_t slot = 0; slot < 3 && slot < pairs; ++slot) {
        const LegPair& leg = bug.legs[slot];
        // The drop is the hip's height above the ground, so the resting foot lands at height 0:
        // for the spider's second pair, 1.9 - 0.05 = 1.85.
        Mesh left = leg_mesh(leg, bug.body.y + leg.hip.y, bug.leg_color);
        if (slot == 1 && pairs == 4) {
            const LegPair& fourth = bug.legs[3];
            // The slot will apply its own hip and yaw to the whole mesh, so the fourth leg's
            // placement is first expressed in that frame. For the spider the offset (0.1, 0, -1)
            // is turned back by 20 degrees and the leg yawed by -55 - 20 = -75. The two legs are
            // then one mesh and move together.
            const Quat back = glm::inverse(angle_axis(leg.yaw, axis::up));
            append(left, leg_mesh(fourth, bug.body.y + fourth.hip.y, bug.leg_color),
                   pose_matrix(back * (fourth.hip - leg.hip), angle_axis(fourth.yaw - leg.yaw, axis::up)));
        }
        // Left legs take the even indices and right legs the odd ones.
        const std::size_t i = slot * 2;
        L.hips[i] = leg.hip;
        L.hips[i + 1] = {-leg.hip.x, leg.hip.y, leg.hip.z};
        L.hip_yaw[i] = leg.yaw;
        L.hip_yaw[i + 1] = -leg.yaw;
        // The mirror image must be made before the next line moves the left mesh away.
        m.legs[i + 1] = share(mirrored(left));
        m.legs[i] = share(std::move(left));
    }

    L.mandibles[0] = bug.mandible_at;
    L.mandibles[1] = {-bug.mandible_at.x, bug.mandible_at.y, bug.mandible_at.z};
    m.mandibles[1] = share(mirrored(bug.mandible));
    m.mandibles[0] = share(std::move(bug.mandible));

    // An empty wing mesh is what marks a kind as wingless, so a builder leaves it untouched for
    // those.
    m.winged = !bug.wing.vertices.empty();
    if (m.winged) {
        L.wings[0] = bug.wing_at;
        L.wings[1] = {-bug.wing_at.x, bug.wing_at.y, bug.wing_at.z};
        m.wings[1] = share(mirrored(bug.wing));
        m.wings[0] = share(std::move(bug.wing));
    }

    // Needs the finished parts and layout, and must come before the length, which is read from its
    // box.
    measure(out);
    L.length = out.size().z;
    // Big bodies keep their detail further away than an ant's.
    m.far_distance = 10.0f * L.length;
    m.detail_distance = 20.0f * L.length;
    return out;
}

const Color eye_black{0.05f, 0.05f, 0.06f, 1.0f};

// The points' x is multiplied by -1 and by 1, so giving one side is enough and its sign does not
// matter.
void add_antennae(Mesh& head, const Vec3& base, const Vec3& elbow, const Vec3& tip, float thick, const Color& c) {
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 s{side, 1.0f, 1.0f};
        append_segment(head, base * s, elbow * s, thick, thick * 0.8f, 3, c);
        append_segment(head, elbow * s, tip * s, thick * 0.8f, thick * 0.5f, 3, c);
    }
}

void add_eyes(Mesh& head, const Vec3& left, float radius) {
    // Only the place is mirrored, since a sphere looks the same on both sides.
    for (float side : {-1.0f, 1.0f})
        append(head, sphere_mesh(radius, 4, 3, eye_black), pose_matrix({left.x * side, left.y, left.z}));
}

Bug mantis() {
    const Color green{0.36f, 0.62f, 0.2f, 1.0f};
    const Color pale = shade(green, 1.25f);
    Bug b;
    b.body = {0.0f, 3.2f, 0.0f};
    const Vec3 meso{0.9f, 0.8f, 2.2f};
    b.thorax = ellipsoid(meso, 8, 4, green);
    // The long neck rises forward from the thorax and ends just short of head_at, where the head
    // covers its end.
    append_segment(b.thorax, {0.0f, 0.2f, 1.6f}, {0.0f, 1.6f, 5.8f}, 0.55f, 0.4f, 5, green, true);
    b.thorax_far = ellipsoid(meso, 4, 3, green);

    b.head_at = {0.0f, 1.8f, 6.0f};
    const Vec3 head_c{0.0f, 0.3f, 0.5f}, head_r{1.0f, 0.7f, 0.55f};
    b.head = ellipsoid(head_r, 8, 4, pale, head_c);
    add_eyes(b.head, head_c + Vec3{-0.9f, 0.25f, 0.05f}, 0.35f);
    add_antennae(b.head, head_c + Vec3{-0.2f, 0.6f, 0.3f}, head_c + Vec3{-0.9f, 2.2f, 1.4f},
                 head_c + Vec3{-1.4f, 3.0f, 3.4f}, 0.06f, green);
    b.head_far = ellipsoid(head_r, 4, 3, pale, head_c);
    // The hinge is given in the head's frame, while the mandible mesh itself starts at its own
    // origin so that it can turn there.
    b.mandible_at = head_c + Vec3{-0.25f, -0.45f, 0.4f};
    append_segment(b.mandible, Vec3{0.0f}, {0.1f, -0.1f, 0.5f}, 0.12f, 0.04f, 3, shade(green, 0.7f));

    b.abdomen_at = {0.0f, -0.2f, -2.0f};
    const Vec3 abd_c{0.0f, 0.2f, -4.8f}, abd_r{1.2f, 0.9f, 5.0f};
    b.abdomen = ellipsoid(abd_r, 8, 6, green, abd_c);
    // Each half of the abdomen is split into four bands along its length, and the first 0.3 of
    // each is pale: u.z = 0.55 gives 2.2 and is painted, 0.6 gives 2.4 and is not.
    paint(b.abdomen, abd_c, abd_r, pale, [](const Vec3& u) { return std::fmod(std::abs(u.z) * 4.0f, 1.0f) < 0.3f; });
    b.abdomen_far = ellipsoid(abd_r, 4, 3, green, abd_c);
    b.wing_at = {-0.3f, 0.8f, 0.4f};
    b.wing = wing_mesh(8.0f, 1.8f, Color{0.55f, 0.75f, 0.35f, 0.6f});

    b.leg_color = green;
    // The raptorial forelegs are held up and folded, their claws tucked under the head.
    b.legs = {{{-0.45f, 0.9f, 4.3f}, 75.0f, 2.4f, -0.8f, 0.3f},
              {{-0.7f, -0.4f, 0.6f}, 15.0f, 6.0f, 2.2f, 0.16f},
              {{-0.7f, -0.4f, -1.0f}, -35.0f, 7.0f, 2.2f, 0.16f}};
    return b;
}

Bug spider() {
    const Color brown{0.28f, 0.2f, 0.14f, 1.0f};
    const Color dark = shade(brown, 0.6f);
    Bug b;
    b.body = {0.0f, 1.9f, 0.0f};
    const Vec3 ceph{1.1f, 0.65f, 1.3f};
    b.thorax = ellipsoid(ceph, 8, 4, brown);
    b.thorax_far = ellipsoid(ceph, 4, 3, brown);

    b.head_at = {0.0f, 0.15f, 1.05f};
    const Vec3 head_c{0.0f, 0.0f, 0.25f}, head_r{0.65f, 0.45f, 0.45f};
    b.head = ellipsoid(head_r, 6, 4, brown, head_c);
    // Each call adds a pair, so the spider has four eyes.
    add_eyes(b.head, head_c + Vec3{-0.25f, 0.35f, 0.3f}, 0.13f);
    add_eyes(b.head, head_c + Vec3{-0.5f, 0.25f, 0.2f}, 0.11f);
    b.head_far = ellipsoid(head_r, 4, 3, brown, head_c);
    // Fangs: the chelicerae hang down in front of the head.
    b.mandible_at = head_c + Vec3{-0.25f, -0.25f, 0.35f};
    append_segment(b.mandible, Vec3{0.0f}, {0.05f, -0.45f, 0.35f}, 0.18f, 0.06f, 3, dark);

    b.abdomen_at = {0.0f, 0.25f, -1.2f};
    // The centre lies 1.7 behind the hinge with a half length of 1.9, so the front reaches 0.2
    // past the hinge and overlaps the thorax without a gap.
    const Vec3 abd_c{0.0f, 0.35f, -1.7f}, abd_r{1.5f, 1.25f, 1.9f};
    b.abdomen = ellipsoid(abd_r, 8, 6, brown, abd_c);
    // Picks a pale stripe along the top of the back.
    paint(b.abdomen, abd_c, abd_r, shade(brown, 1.7f), [](const Vec3& u) { return u.y > 0.5f && std::abs(u.x) < 0.35f; });
    b.abdomen_far = ellipsoid(abd_r, 4, 3, brown, abd_c);

    b.leg_color = dark;
    // The yaws fan the legs from 55 degrees forward to 55 back. Order matters: the last entry is
    // the one that finish folds into the second pair's slots.
    b.legs = {{{-0.9f, -0.05f, 0.8f}, 55.0f, 4.2f, 1.5f, 0.18f},
              {{-1.0f, -0.05f, 0.3f}, 20.0f, 4.0f, 1.5f, 0.18f},
              {{-1.0f, -0.05f, -0.2f}, -20.0f, 3.8f, 1.5f, 0.18f},
              {{-0.9f, -0.05f, -0.7f}, -55.0f, 4.4f, 1.5f, 0.18f}};
    return b;
}

Bug scorpion() {
    const Color amber{0.45f, 0.3f, 0.12f, 1.0f};
    const Color dark = shade(amber, 0.7f);
    Bug b;
    b.body = {0.0f, 1.3f, 0.0f};
    const Vec3 prosoma{1.2f, 0.55f, 1.5f};
    b.thorax = ellipsoid(prosoma, 8, 4, amber);
    b.thorax_far = ellipsoid(prosoma, 4, 3, amber);

    b.head_at = {0.0f, 0.05f, 1.3f};
    const Vec3 head_c{0.0f, 0.0f, 0.2f}, head_r{0.8f, 0.4f, 0.5f};
    b.head = ellipsoid(head_r, 6, 3, amber, head_c);
    add_eyes(b.head, head_c + Vec3{-0.2f, 0.35f, 0.1f}, 0.12f);
    b.head_far = ellipsoid(head_r, 4, 3, amber, head_c);
    // The pincers open and close as an ant's mandibles do.
    b.mandible_at = head_c + Vec3{-0.55f, -0.05f, 0.25f};
    // The arm goes outwards, then straight on; each segment starts where the last one ended, so
    // moving one point means moving its twin.
    append_segment(b.mandible, Vec3{0.0f}, {-1.1f, 0.1f, 1.2f}, 0.28f, 0.25f, 4, amber);
    append_segment(b.mandible, {-1.1f, 0.1f, 1.2f}, {-0.9f, 0.1f, 2.6f}, 0.25f, 0.22f, 4, amber);
    // A unit sphere stretched into the claw. It spans z from 2.45 to 4.15, so it swallows the
    // arm's end at 2.6 and the start of the finger at 3.8.
    append(b.mandible, sphere_mesh(1.0f, 6, 4, dark), pose_matrix({-0.75f, 0.1f, 3.3f}, identity_rotation, {0.55f, 0.35f, 0.85f}));
    append_segment(b.mandible, {-0.5f, 0.1f, 3.8f}, {-0.55f, 0.1f, 4.5f}, 0.15f, 0.0f, 3, dark, true);

    b.abdomen_at = {0.0f, 0.0f, -1.3f};
    const Vec3 meso_c{0.0f, 0.0f, -1.6f}, meso_r{1.15f, 0.5f, 1.9f};
    b.abdomen = ellipsoid(meso_r, 8, 4, amber, meso_c);
    // The tail curls up over the back; it rears with the abdomen when the scorpion strikes.
    const std::vector<std::pair<Vec3, float>> tail{{{0.0f, 0.25f, -3.7f}, 0.45f}, {{0.0f, 0.9f, -4.5f}, 0.42f},
                                                   {{0.0f, 1.9f, -4.8f}, 0.4f},   {{0.0f, 2.9f, -4.5f}, 0.38f},
                                                   {{0.0f, 3.6f, -3.8f}, 0.35f},  {{0.0f, 3.7f, -2.9f}, 0.38f}};
    for (std::size_t i = 0; i < tail.size(); ++i) {
        append(b.abdomen, sphere_mesh(tail[i].second, 5, 3, dark), pose_matrix(tail[i].first));
        // Each bead is joined to the one before it. The first is joined to a point inside the
        // body, at z = -1.6 - 0.8 * 1.9 = -3.12, so the tail's root is hidden.
        const Vec3 from = i == 0 ? meso_c + Vec3{0.0f, 0.0f, -meso_r.z * 0.8f} : tail[i - 1].first;
        append_segment(b.abdomen, from, tail[i].first, tail[i].second * 0.75f, tail[i].second * 0.75f, 4, dark);
    }
    // The sting tapers to a point, forwards and down from the last bead; it has to be moved along
    // with the tail's last entry.
    append_segment(b.abdomen, {0.0f, 3.6f, -2.6f}, {0.0f, 3.0f, -1.9f}, 0.15f, 0.0f, 3, eye_black, true);
    b.abdomen_far = ellipsoid(meso_r, 4, 3, amber, meso_c);

    b.leg_color = dark;
    b.legs = {{{-1.0f, -0.1f, 0.9f}, 45.0f, 2.6f, 1.0f, 0.2f},
              {{-1.1f, -0.1f, 0.35f}, 15.0f, 2.8f, 1.0f, 0.2f},
              {{-1.1f, -0.1f, -0.2f}, -15.0f, 2.9f, 1.0f, 0.2f},
              {{-1.0f, -0.1f, -0.75f}, -45.0f, 3.0f, 1.0f, 0.2f}};
    return b;
}

Bug wasp() {
    const Color yellow{0.95f, 0.75f, 0.1f, 1.0f};
    const Color black{0.12f, 0.1f, 0.06f, 1.0f};
    Bug b;
    b.body = {0.0f, 1.6f, 0.0f};
    const Vec3 thorax_r{0.7f, 0.7f, 0.95f};
    b.thorax = ellipsoid(thorax_r, 8, 4, black);
    // Leaves two yellow patches on the upper side, one at the front and one at the back, with
    // black between them.
    paint(b.thorax, Vec3{0.0f}, thorax_r, yellow, [](const Vec3& u) { return u.y > 0.3f && std::abs(u.z) > 0.5f; });
    b.thorax_far = ellipsoid(thorax_r, 4, 3, black);

    b.head_at = {0.0f, 0.15f, 1.0f};
    const Vec3 head_c{0.0f, 0.0f, 0.4f}, head_r{0.75f, 0.7f, 0.55f};
    b.head = ellipsoid(head_r, 8, 4, yellow, head_c);
    add_eyes(b.head, head_c + Vec3{-0.55f, 0.1f, 0.0f}, 0.3f);
    add_antennae(b.head, head_c + Vec3{-0.2f, 0.5f, 0.4f}, head_c + Vec3{-0.5f, 1.1f, 0.7f},
                 head_c + Vec3{-0.8f, 1.0f, 1.6f}, 0.05f, black);
    b.head_far = ellipsoid(head_r, 4, 3, yellow, head_c);
    b.mandible_at = head_c + Vec3{-0.2f, -0.3f, 0.45f};
    append_segment(b.mandible, Vec3{0.0f}, {0.15f, -0.05f, 0.3f}, 0.08f, 0.03f, 3, black);

    b.abdomen_at = {0.0f, -0.1f, -1.05f};
    const Vec3 abd_c{0.0f, -0.1f, -2.2f}, abd_r{0.85f, 0.8f, 1.9f};
    // The waist runs to z = -0.4 and the abdomen begins at -2.2 + 1.9 = -0.3, so they overlap by
    // 0.1.
    append_segment(b.abdomen, Vec3{0.0f}, {0.0f, -0.05f, -0.4f}, 0.15f, 0.15f, 3, black);
    append(b.abdomen, ellipsoid(abd_r, 8, 6, yellow, abd_c));
    paint(b.abdomen, abd_c, abd_r, black, [](const Vec3& u) {
        // Runs from 0 at the tail end to 6 at the front, giving six bands. At u.z = -0.9 it is
        // 0.3, the black tip; at -0.8 it is 0.6, yellow; at -0.6 it is 1.2, black again. The waist
        // is tested as well, but is black either way.
        const float band = (u.z + 1.0f) * 3.0f;
        return band < 0.4f || std::fmod(band, 1.0f) < 0.35f;
    });
    // Starts at -4.05, just inside the abdomen's end at -4.1, and is added after the painting.
    append_segment(b.abdomen, {0.0f, -0.2f, -4.05f}, {0.0f, -0.3f, -4.6f}, 0.1f, 0.0f, 3, black, true);
    b.abdomen_far = ellipsoid(abd_r, 4, 3, yellow, abd_c);
    b.wing_at = {-0.35f, 0.6f, 0.2f};
    b.wing = wing_mesh(3.4f, 1.1f, Color{0.8f, 0.75f, 0.55f, 0.45f});

    b.leg_color = shade(yellow, 0.75f);
    b.legs = {{{-0.55f, -0.3f, 0.5f}, 40.0f, 2.2f, 0.7f, 0.12f},
              {{-0.6f, -0.3f, 0.0f}, 5.0f, 2.4f, 0.7f, 0.12f},
              {{-0.55f, -0.3f, -0.5f}, -35.0f, 2.8f, 0.7f, 0.12f}};
    return b;
}

Bug ladybug() {
    const Color red{0.85f, 0.1f, 0.08f, 1.0f};
    const Color black{0.06f, 0.05f, 0.05f, 1.0f};
    const Color white{0.92f, 0.9f, 0.85f, 1.0f};
    Bug b;
    b.body = {0.0f, 1.0f, 0.0f};
    const Vec3 pronotum{0.95f, 0.5f, 0.55f};
    b.thorax = ellipsoid(pronotum, 8, 4, black);
    // Paints a white patch on either side and leaves the middle black.
    paint(b.thorax, Vec3{0.0f}, pronotum, white, [](const Vec3& u) { return std::abs(u.x) > 0.6f && u.y > -0.2f; });
    b.thorax_far = ellipsoid(pronotum, 4, 3, black);

    b.head_at = {0.0f, -0.15f, 0.5f};
    const Vec3 head_c{0.0f, 0.0f, 0.2f}, head_r{0.55f, 0.4f, 0.4f};
    b.head = ellipsoid(head_r, 6, 3, black, head_c);
    add_antennae(b.head, head_c + Vec3{-0.2f, 0.2f, 0.3f}, head_c + Vec3{-0.4f, 0.35f, 0.6f},
                 head_c + Vec3{-0.5f, 0.3f, 0.85f}, 0.04f, black);
    b.head_far = ellipsoid(head_r, 4, 3, black, head_c);
    b.mandible_at = head_c + Vec3{-0.12f, -0.2f, 0.35f};
    append_segment(b.mandible, Vec3{0.0f}, {0.05f, 0.0f, 0.15f}, 0.05f, 0.02f, 3, black);

    // The wing cases: a red dome with black spots either side of a black seam.
    b.abdomen_at = {0.0f, 0.15f, -0.45f};
    // The front reaches 0.35 past the hinge, so the wing cases lie over the back of the thorax.
    const Vec3 dome_c{0.0f, 0.1f, -1.75f}, dome_r{1.9f, 1.25f, 2.1f};
    b.abdomen = ellipsoid(dome_r, 10, 6, red, dome_c);
    paint(b.abdomen, dome_c, dome_r, black, [](const Vec3& u) {
        const bool seam = std::abs(u.x) < 0.08f && u.y > 0.0f;
        // Scattered spots: a fixed hash of the vertex picks about a quarter of the upper ones.
        const float h = std::sin(glm::dot(u, Vec3{12.9898f, 78.233f, 37.719f})) * 43758.547f;
        // Subtracting the floor keeps the fraction in [0, 1) for negative values as well: -2.3
        // gives 0.7, where a plain remainder of -0.3 would count as a spot. The spots depend only
        // on the vertex, so each build has the same ones.
        const bool spot = u.y > 0.1f && h - std::floor(h) < 0.25f;
        return seam || spot;
    });
    b.abdomen_far = ellipsoid(dome_r, 5, 3, red, dome_c);

    b.leg_color = black;
    b.legs = {{{-0.7f, -0.35f, 0.35f}, 40.0f, 1.5f, 0.4f, 0.12f},
              {{-0.75f, -0.35f, -0.1f}, 0.0f, 1.6f, 0.4f, 0.12f},
              {{-0.7f, -0.35f, -0.5f}, -40.0f, 1.7f, 0.4f, 0.12f}};
    return b;
}

Bug tick() {
    const Color body{0.35f, 0.12f, 0.08f, 1.0f};
    const Color legs{0.25f, 0.12f, 0.08f, 1.0f};
    Bug b;
    b.body = {0.0f, 0.7f, 0.0f};
    const Vec3 front{0.6f, 0.3f, 0.5f};
    b.thorax = ellipsoid(front, 6, 3, body);
    b.thorax_far = ellipsoid(front, 4, 3, body);

    b.head_at = {0.0f, -0.05f, 0.5f};
    const Vec3 head_c{0.0f, 0.0f, 0.25f}, head_r{0.28f, 0.18f, 0.35f};
    b.head = ellipsoid(head_r, 5, 3, shade(body, 0.8f), head_c);
    b.head_far = ellipsoid(head_r, 4, 2, shade(body, 0.8f), head_c);
    b.mandible_at = head_c + Vec3{-0.12f, -0.05f, 0.25f};
    append_segment(b.mandible, Vec3{0.0f}, {0.0f, -0.05f, 0.3f}, 0.05f, 0.02f, 3, legs);

    b.abdomen_at = {0.0f, 0.05f, -0.3f};
    // The underside rests at 0.7 + 0.05 + 0.05 - 0.5 = 0.3, clear of the ground.
    const Vec3 abd_c{0.0f, 0.05f, -1.1f}, abd_r{1.25f, 0.5f, 1.6f};
    b.abdomen = ellipsoid(abd_r, 8, 4, body, abd_c);
    // A dark shield on the front of the back, just behind the head.
    paint(b.abdomen, abd_c, abd_r, shade(body, 0.55f), [](const Vec3& u) { return u.z > 0.45f && u.y > 0.0f; });
    b.abdomen_far = ellipsoid(abd_r, 4, 3, body, abd_c);

    b.leg_color = legs;
    b.legs = {{{-0.5f, -0.1f, 0.35f}, 50.0f, 1.4f, 0.45f, 0.1f},
              {{-0.55f, -0.1f, 0.1f}, 20.0f, 1.4f, 0.45f, 0.1f},
              {{-0.55f, -0.1f, -0.15f}, -15.0f, 1.5f, 0.45f, 0.1f},
              {{-0.5f, -0.1f, -0.4f}, -45.0f, 1.6f, 0.45f, 0.1f}};
    return b;
}

// A rival colony's ant: a red soldier twice the size of ours.
InsectMeshes enemy_ant() {
    AntLook look;
    look.head = {0.55f, 0.08f, 0.05f, 1.0f};
    look.thorax = {0.6f, 0.1f, 0.06f, 1.0f};
    look.abdomen = {0.15f, 0.05f, 0.04f, 1.0f};
    look.legs = {0.35f, 0.08f, 0.05f, 1.0f};
    look.size = 2.0f;
    InsectMeshes out;
    out.parts = make_ant_meshes(look, AntForm::soldier);
    // The layout comes with the parts, so they can be measured directly. Length and detail
    // distances stay as the ant maker left them, since finish is not run.
    measure(out);
    return out;
}

}  // namespace

// Builds the meshes anew on each call, so a caller should keep the result for reuse.
InsectMeshes make_insect_meshes(InsectModel model) {
    switch (model) {
        case InsectModel::mantis: return finish(mantis());
        case InsectModel::spider: return finish(spider());
        case InsectModel::scorpion: return finish(scorpion());
        case InsectModel::wasp: return finish(wasp());
        case InsectModel::ladybug: return finish(ladybug());
        case InsectModel::enemy_ant: return enemy_ant();
        case InsectModel::tick: return finish(tick());
    }
    // Reached only by a value that is none of the cases above; it then gets the tick's model.
    return finish(tick());
}

}  // namespace fm::content
