#include "content/models/ant_model.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/models/ant_pose.hpp"
#include "content/models/primitives.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/view_bound.hpp"

namespace fm::content {
namespace {

// The form's proportions over the species' look.
struct Proportions {
    float size = 1.0f;
    float head = 1.0f;
    float thorax = 1.0f;
    float abdomen = 1.0f;
    float mandible = 1.0f;
    float legs = 1.0f;
    bool winged = false;
};

Proportions proportions(const AntLook& look, AntForm form) {
    Proportions p;
    switch (form) {
        case AntForm::worker: break;
        case AntForm::soldier: p = {1.15f, 1.55f, 1.05f, 1.0f, 1.5f, 1.05f, false}; break;
        case AntForm::male: p = {1.05f, 0.75f, 1.2f, 0.85f, 0.6f, 1.1f, true}; break;
        case AntForm::queen: p = {1.35f, 1.1f, 1.35f, 1.6f, 1.0f, 1.0f, false}; break;
        case AntForm::young_queen: p = {1.35f, 1.1f, 1.35f, 1.5f, 1.0f, 1.0f, true}; break;
    }
    p.size *= look.size;
    p.head *= look.head_scale;
    p.abdomen *= look.abdomen_scale;
    p.legs *= look.leg_length;
    return p;
}

// x mirrored: right-side parts from left-side ones.
Vec3 mirror(Vec3 v) { return {-v.x, v.y, v.z}; }

// The common build's length in these proportions: what the rules were tuned with. The sums run
// in the order the common build adds its parts, so that the figure comes out to the last bit.
float common_length(const Proportions& p) {
    const float s = p.size * 0.86f;
    const float thorax_z = 0.40f * s * p.thorax, head_z = 0.30f * s * p.head;
    const float neck_z = thorax_z + head_z * 0.8f;
    const float mandible_z = head_z * 0.75f + head_z * 0.85f;
    const float mandible = 0.2f * s * p.mandible * std::max(1.0f, p.head * 0.7f);
    const float abdomen_z = 0.52f * s * p.abdomen;
    const float petiole_z = -thorax_z - 0.1f * s;
    const float front = neck_z + mandible_z + mandible * 1.5f;
    return front + (abdomen_z * 1.95f - petiole_z);
}

// A spine from `base` towards `tip`, on both sides (x mirrored).
void append_spines(Mesh& m, const Vec3& base, const Vec3& tip, float radius, const Color& c) {
    append_segment(m, base, tip, radius, 0.0f, 3, c);
    append_segment(m, mirror(base), mirror(tip), radius, 0.0f, 3, c);
}

// A broad head that swells into two rounded lobes at the back, with a furrow between them (the
// heart shape of a leafcutter's head): one surface bent out of an ellipsoid, so that no seam shows
// where a lobe would meet the head.
Mesh heart_head(const Vec3& radii, int segments, int rings, const Color& color, const Vec3& at) {
    Mesh m = sphere_mesh(1.0f, segments, rings, color);
    for (Vec3& v : m.vertices) {
        const float back = std::clamp(-v.z, 0.0f, 1.0f);
        const float middle = std::exp(-(v.x * v.x) / 0.09f);
        v.x *= 1.0f + 0.32f * back;
        v.y *= 1.0f + 0.08f * back - 0.22f * back * back * middle;
        v.z += 0.42f * back * back * middle;
        v = at + v * radii;
    }
    m.compute_normals();
    // The sphere's seam and poles repeat a point: each copy takes their common normal.
    std::vector<Vec3> shared(m.normals.size(), Vec3{0.0f});
    for (std::size_t i = 0; i < m.vertices.size(); ++i)
        for (std::size_t j = 0; j < m.vertices.size(); ++j)
            if (glm::length(m.vertices[i] - m.vertices[j]) < 1e-6f) shared[i] += m.normals[j];
    for (Vec3& n : shared) n = normalized(n);
    m.normals = std::move(shared);
    return m;
}

// How far from `t`'s origin the meshes of its tree reach however each part turns about its
// joint: down each chain of joints, the joints' offsets and the part's farthest corner.
float tree_reach(const Transform& t, float joint = 0.0f) {
    auto corner = [](const std::shared_ptr<const Mesh>& m) {
        return m ? glm::length(glm::max(glm::abs(m->bounds_min()), glm::abs(m->bounds_max()))) : 0.0f;
    };
    float reach = 0.0f;
    if (const MeshFilter* f = t.object().get<MeshFilter>()) reach = joint + corner(f->mesh);
    if (const MeshRenderer* r = t.object().get<MeshRenderer>()) reach = std::max(reach, joint + corner(r->far_mesh));
    for (const Transform* c : t.children()) reach = std::max(reach, tree_reach(*c, joint + glm::length(c->local_position())));
    return reach;
}

}  // namespace

int AntMeshes::near_triangles() const {
    int n = 0;
    for (const auto* m : {&head, &thorax, &abdomen})
        if (*m) n += static_cast<int>((*m)->triangle_count());
    for (const auto& m : legs) n += m ? static_cast<int>(m->triangle_count()) : 0;
    for (const auto& m : mandibles) n += m ? static_cast<int>(m->triangle_count()) : 0;
    for (const auto& m : wings) n += m ? static_cast<int>(m->triangle_count()) : 0;
    return n;
}

AntMeshes make_ant_meshes(const AntLook& look, AntForm form) {
    Proportions p = proportions(look, form);
    const AntBuild& build = look.build;
    AntMeshes out;
    out.form = form;
    out.winged = p.winged;
    AntLayout& L = out.layout;
    L.rule_length = common_length(p);
    if (form == AntForm::soldier) p.head *= build.major_head;
    // Workers come in the species' whole range, soldiers in its upper part.
    if (form == AntForm::worker || form == AntForm::soldier) {
        out.size_min = form == AntForm::soldier ? std::max(build.size_min, 1.0f) : build.size_min;
        out.size_max = std::max(build.size_max, out.size_min);
    }
    // The measures below were drawn for a 2.9-unit ant; this brings a worker to 2.5.
    const float s = p.size * 0.86f * build.size;
    const float gloss = build.gloss;
    auto more = [&build](int n) { return static_cast<int>(std::lround(static_cast<float>(n) * build.facets)); };
    auto finished = [gloss](Mesh m, float share_of_gloss = 1.0f) {
        m.gloss = gloss * share_of_gloss;
        return share(std::move(m));
    };

    // Thorax: the frame everything else hangs on.
    const Vec3 thorax_r = Vec3{0.19f, 0.19f, 0.40f} * s * Vec3{p.thorax, p.thorax, p.thorax};
    L.body = {0.0f, 0.55f * s, 0.0f};
    {
        Mesh m = ellipsoid(thorax_r, more(6), more(4), look.thorax);
        append(m, sphere_mesh(0.12f * s, 4, 3, shade(look.thorax, 0.85f)), pose_matrix({0.0f, -0.02f * s, -thorax_r.z - 0.06f * s}));
        Mesh far = ellipsoid(thorax_r, 4, 3, look.thorax);
        if (build.hump > 0.0f) {
            // The front of the thorax (where the fore legs sit) stands higher than the back.
            const Vec3 r = thorax_r * Vec3{0.95f, 0.8f, 0.5f};
            const Vec3 at{0.0f, thorax_r.y * 0.45f * build.hump, thorax_r.z * 0.42f};
            append(m, ellipsoid(r, more(6), more(4), shade(look.thorax, 1.08f), at));
            append(far, ellipsoid(r, 4, 3, look.thorax, at));
        }
        if (build.spines) {
            // Forward-leaning spines at the front, upright ones at the middle, long ones at the back.
            const Color c = shade(look.thorax, 0.9f);
            const float top = thorax_r.y * (0.7f + 0.45f * build.hump);
            append_spines(m, {-thorax_r.x * 0.6f, top, thorax_r.z * 0.45f}, Vec3{-thorax_r.x * 1.3f, top + 0.14f * s, thorax_r.z * 0.7f}, 0.035f * s, c);
            append_spines(m, {-thorax_r.x * 0.4f, thorax_r.y * 0.8f, 0.0f}, Vec3{-thorax_r.x * 0.7f, thorax_r.y * 0.8f + 0.16f * s, -0.02f * s}, 0.03f * s, c);
            append_spines(m, {-thorax_r.x * 0.35f, thorax_r.y * 0.5f, -thorax_r.z * 0.7f}, Vec3{-thorax_r.x * 0.6f, thorax_r.y * 0.5f + 0.24f * s, -thorax_r.z * 1.05f}, 0.035f * s, c);
        }
        out.thorax = finished(std::move(m));
        out.thorax_far = finished(std::move(far));
    }

    // Head: ellipsoid with eyes and two elbowed antennae.
    const Vec3 head_r = Vec3{0.31f * build.head_width, 0.26f, 0.30f} * s * p.head;
    L.head = {0.0f, 0.06f * s, thorax_r.z + head_r.z * 0.8f};
    {
        const Vec3 c{0.0f, 0.0f, head_r.z * 0.75f};  // head centre, from the neck
        Mesh m = build.heart_head ? heart_head(head_r, more(12), more(7), look.head, c) : ellipsoid(head_r, more(8), more(5), look.head, c);
        Mesh far = build.heart_head ? heart_head(head_r, 6, 4, look.head, c) : ellipsoid(head_r, 4, 3, look.head, c);
        if (build.heart_head) {
            if (build.spines) {
                const Vec3 base = c + Vec3{-head_r.x * 0.7f, head_r.y * 0.5f, -head_r.z * 0.55f};
                append_spines(m, base, base + Vec3{-0.08f, 0.16f, -0.12f} * s * p.head, 0.035f * s * p.head, shade(look.head, 0.9f));
            }
        }
        const Color eye{0.05f, 0.05f, 0.06f, 1.0f};
        const float eye_r = (form == AntForm::male ? 0.11f : 0.07f) * s * std::max(1.0f, p.head * 0.8f);
        for (float side : {-1.0f, 1.0f})
            append(m, sphere_mesh(eye_r, 4, 3, eye), pose_matrix(c + Vec3{side * head_r.x * 0.85f, head_r.y * 0.25f, head_r.z * 0.35f}));
        const Color antenna = shade(look.legs, 0.9f);
        const float a = build.antenna_length, t = build.leg_thickness;
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 base = c + Vec3{side * head_r.x * 0.35f, head_r.y * 0.55f, head_r.z * 0.7f};
            const Vec3 elbow = base + Vec3{side * 0.22f, 0.32f, 0.18f} * s * a;
            const Vec3 tip = elbow + Vec3{side * 0.1f, 0.05f, 0.55f} * s * a;
            append_segment(m, base, elbow, 0.03f * s * t, 0.025f * s * t, 3, antenna);
            append_segment(m, elbow, tip, 0.025f * s * t, 0.035f * s * t, 3, antenna);
        }
        out.head = finished(std::move(m));
        out.head_far = finished(std::move(far));
        // Mandibles hinge at the front corners of the head, below its middle.
        L.mandibles[0] = c + Vec3{-head_r.x * 0.45f, -head_r.y * 0.35f, head_r.z * 0.85f};
        L.mandibles[1] = mirror(L.mandibles[0]);
        // Left mandible: forward, then hooked in towards the middle.
        const float ml = 0.2f * s * p.mandible * std::max(1.0f, p.head * 0.7f);
        Mesh mand;
        // A shade of the legs' colour, so that they stand out against a dark head.
        const Color mc = shade(look.legs, 0.85f);
        append_segment(mand, {0.0f, 0.0f, 0.0f}, {-0.04f * s, 0.0f, ml}, 0.05f * s * p.mandible, 0.04f * s * p.mandible, 3, mc);
        append_segment(mand, {-0.04f * s, 0.0f, ml}, {0.12f * s * p.mandible, -0.01f * s, ml * 1.5f}, 0.04f * s * p.mandible, 0.01f * s, 3, mc);
        Mesh right;
        append(right, mand, pose_matrix(Vec3{0.0f}, identity_rotation, {-1.0f, 1.0f, 1.0f}));
        out.mandibles = {finished(std::move(mand), 0.6f), finished(std::move(right), 0.6f)};
        L.length = L.head.z + L.mandibles[0].z + ml * 1.5f;
    }

    // Abdomen: hangs from the petiole behind the thorax and tilts down a little.
    const Vec3 abd_r = Vec3{0.36f, 0.32f, 0.52f} * s * p.abdomen;
    L.abdomen = {0.0f, 0.0f, -thorax_r.z - 0.1f * s};
    {
        const Vec3 c{0.0f, 0.05f * s, -abd_r.z * 0.95f};
        Mesh m;
        Mesh bands = ellipsoid(abd_r, more(8), more(5), look.abdomen, c);
        // Lighter rings across the gaster read as segments without costing triangles.
        for (std::size_t i = 0; i < bands.vertices.size(); ++i) {
            const float z = (bands.vertices[i].z - c.z) / abd_r.z;
            if (std::abs(z) < 0.45f && std::abs(z) > 0.1f) bands.colors[i] = shade(look.abdomen, 1.35f);
        }
        append(m, bands);
        if (build.node > 0.0f)
            append(m, ellipsoid(Vec3{0.11f, 0.17f * build.node, 0.06f} * s, 5, 3, shade(look.thorax, 0.9f), {0.0f, 0.06f * s * build.node, 0.02f * s}));
        out.abdomen = finished(std::move(m));
        out.abdomen_far = finished(ellipsoid(abd_r, 5, 3, look.abdomen, c));
        L.length += abd_r.z * 1.95f - L.abdomen.z;
    }

    // Legs: femur up and out to the knee, tibia and foot down to the ground.
    const float hip_y = -0.06f * s;
    const std::array<float, 3> hip_z{0.22f, 0.0f, -0.2f};
    const std::array<float, 3> yaw{40.0f, 5.0f, -35.0f};  // front legs reach forward, hind legs back
    const std::array<float, 3> reach{0.72f, 0.76f, 0.9f};
    for (int pair = 0; pair < 3; ++pair) {
        const float r = reach[static_cast<std::size_t>(pair)] * p.legs * s;
        const Vec3 knee{-0.45f * r, 0.28f * s, 0.0f};
        const Vec3 foot{-0.95f * r, -(L.body.y + hip_y), 0.0f};
        Mesh left;
        const float t = build.leg_thickness;
        append_segment(left, Vec3{0.0f}, knee, 0.07f * s * t, 0.05f * s * t, 3, look.legs);
        append_segment(left, knee, foot, 0.05f * s * t, 0.025f * s * t, 3, shade(look.legs, 0.85f));
        Mesh right;
        append(right, left, pose_matrix(Vec3{0.0f}, identity_rotation, {-1.0f, 1.0f, 1.0f}));
        const auto i = static_cast<std::size_t>(pair * 2);
        L.hips[i] = {-thorax_r.x * 0.8f, hip_y, hip_z[static_cast<std::size_t>(pair)] * s * p.thorax};
        L.hips[i + 1] = mirror(L.hips[i]);
        // A positive yaw turns the left leg (along -x) towards +z; the right leg mirrors it.
        L.hip_yaw[i] = yaw[static_cast<std::size_t>(pair)];
        L.hip_yaw[i + 1] = -yaw[static_cast<std::size_t>(pair)];
        out.legs[i] = finished(std::move(left), 0.6f);
        out.legs[i + 1] = finished(std::move(right), 0.6f);
    }

    // The far body: the parts' far meshes where they rest, each leg a thin cone from the hip
    // to the foot.
    {
        Mesh m = ellipsoid(thorax_r, 4, 3, look.thorax);
        append(m, *out.head_far, pose_matrix(L.head));
        // At rest the gaster hangs 8 degrees down (AntPose::animate).
        append(m, *out.abdomen_far, pose_matrix(L.abdomen, angle_axis(8.0f, axis::right)));
        for (std::size_t i = 0; i < 6; ++i) {
            const float r = reach[i / 2] * p.legs * s;
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            const Vec3 foot{-side * 0.95f * r, -(L.body.y + hip_y), 0.0f};
            Mesh leg;
            append_segment(leg, Vec3{0.0f}, foot, 0.07f * s * build.leg_thickness, 0.0f, 3, look.legs);
            append(m, leg, pose_matrix(L.hips[i], angle_axis(L.hip_yaw[i], axis::up)));
        }
        out.body_far = finished(std::move(m));

        // The coarse body: the same shells in their roughest form and each leg one flat sliver
        // from the hip to the foot, lit from above. Ant by ant it costs a third of the far body.
        Mesh coarse = ellipsoid(thorax_r, 4, 2, look.thorax);
        append(coarse, ellipsoid(head_r, 4, 2, look.head, {0.0f, 0.0f, head_r.z * 0.75f}), pose_matrix(L.head));
        append(coarse, ellipsoid(abd_r, 4, 3, look.abdomen, {0.0f, 0.05f * s, -abd_r.z * 0.95f}),
               pose_matrix(L.abdomen, angle_axis(8.0f, axis::right)));
        for (std::size_t i = 0; i < 6; ++i) {
            const float r = reach[i / 2] * p.legs * s;
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            const float w = 0.07f * s * build.leg_thickness;
            Mesh leg;
            leg.vertices = {Vec3{0.0f, 0.0f, w}, Vec3{0.0f, 0.0f, -w}, Vec3{-side * 0.95f * r, -(L.body.y + hip_y), 0.0f}};
            // Wound to face up on either side.
            leg.indices = side > 0.0f ? std::vector<std::uint32_t>{0, 1, 2} : std::vector<std::uint32_t>{0, 2, 1};
            leg.normals.assign(3, axis::up);
            leg.colors.assign(3, look.legs);
            append(coarse, leg, pose_matrix(L.hips[i], angle_axis(L.hip_yaw[i], axis::up)));
        }
        out.body_coarse = finished(std::move(coarse));

        // The distant body, for ants a handful of pixels long: the body's outline from the head's
        // front over the thorax and the gaster to its tip, flat and turned to face the camera.
        // Four triangles where the rough body has forty, and every corner of them is shaded
        // once per ant, as each triangle is set up and rasterised.
        const Vec3 gaster = L.abdomen + angle_axis(8.0f, axis::right) * Vec3{0.0f, 0.05f * s, -abd_r.z * 0.95f};
        const float tail = gaster.z - abd_r.z;
        Mesh distant;
        // The front tip, the thorax's sides, the gaster's sides, the tail; across is x.
        distant.vertices = {Vec3{0.0f, L.head.y, L.head.z + head_r.z * 1.75f}, Vec3{thorax_r.x * 0.8f, 0.0f, 0.0f},
                            Vec3{-thorax_r.x * 0.8f, 0.0f, 0.0f}, Vec3{abd_r.x, gaster.y, gaster.z}, Vec3{-abd_r.x, gaster.y, gaster.z},
                            Vec3{0.0f, gaster.y, tail}};
        distant.normals.assign(distant.vertices.size(), axis::up);
        // Lit from straight above, it would shine brighter than the rounded shells, half of
        // which turn from the light: darker by as much.
        constexpr float shell_light = 0.7f;
        const Color head = shade(look.head, shell_light), thorax = shade(look.thorax, shell_light);
        const Color abdomen = shade(look.abdomen, shell_light);
        distant.colors = {head, thorax, thorax, abdomen, abdomen, abdomen};
        // Counter-clockwise in the x-z plane seen with x across and z up the page: facing the
        // camera once turned.
        distant.indices = {0, 2, 1, 2, 3, 1, 2, 4, 3, 4, 5, 3};
        distant.faces_camera = true;
        out.body_distant = finished(std::move(distant));
    }

    // Wings: fore and hind wing of one side in one thin, see-through, two-faced mesh.
    if (p.winged) {
        const Color wing{0.85f, 0.9f, 0.95f, 0.45f};
        Mesh left;
        auto blade = [&](float length, float width, float angle) {
            Mesh one;
            const Vec3 a{0.0f}, b{-width * 0.5f, 0.0f, -length * 0.35f}, c{-width * 0.3f, 0.0f, -length}, d{width * 0.15f, 0.0f, -length * 0.6f};
            one.vertices = {a, b, c, d};
            // Both faces: the wing is seen from above and below.
            one.indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
            one.normals.assign(4, axis::up);
            one.colors.assign(4, wing);
            append(left, one, pose_matrix(Vec3{0.0f}, angle_axis(angle, axis::up)));
        };
        blade(1.9f * s, 0.7f * s, -12.0f);
        blade(1.4f * s, 0.5f * s, -28.0f);
        Mesh right;
        append(right, left, pose_matrix(Vec3{0.0f}, identity_rotation, {-1.0f, 1.0f, 1.0f}));
        L.wings[0] = {-thorax_r.x * 0.5f, thorax_r.y * 0.8f, 0.05f * s};
        L.wings[1] = mirror(L.wings[0]);
        out.wings = {share(std::move(left)), share(std::move(right))};
    }

    // Shadow: two rings of see-through dark triangles just above the feet, fading to nothing at
    // the rim.
    {
        Mesh m;
        constexpr int n = 10;
        const Color dark{0.0f, 0.0f, 0.0f, 0.5f}, clear{0.0f, 0.0f, 0.0f, 0.0f};
        const Vec3 centre{0.0f, 0.04f * s, -0.2f * s};
        const Vec2 radius{0.75f * s * p.legs, L.length * 0.5f};
        m.vertices.push_back(centre);
        m.colors.push_back(dark);
        for (const auto& [k, color] : {std::pair{0.55f, dark}, std::pair{1.0f, clear}})
            for (int i = 0; i < n; ++i) {
                const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
                m.vertices.push_back(centre + Vec3{std::cos(a) * radius.x, 0.0f, std::sin(a) * radius.y} * k);
                m.colors.push_back(color);
            }
        // Angles grow anticlockwise seen from above: wind the other way to face up.
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t j = (i + 1) % n;
            const std::uint32_t a = 1 + i, b = 1 + j, c = 1 + n + i, d = 1 + n + j;
            m.indices.insert(m.indices.end(), {0u, b, a, a, b, d, a, d, c});
        }
        m.normals.assign(m.vertices.size(), axis::up);
        out.shadow = share(std::move(m));
    }

    out.far_distance = 25.0f * s;
    out.detail_distance = 50.0f * s;
    out.coarse_distance = 90.0f * s;
    out.distant_distance = 160.0f * s;
    return out;
}

SceneObject& build_ant_model(SceneObject& parent, const AntMeshes& meshes) {
    Scene& scene = parent.scene();
    const int layer = parent.layer();
    const AntLayout& L = meshes.layout;
    auto part = [&](const std::string& name, SceneObject& under, const Vec3& at, const std::shared_ptr<const Mesh>& mesh,
                    const std::shared_ptr<const Mesh>& far, float far_distance) -> SceneObject& {
        SceneObject& o = scene.create(name, &under);
        o.set_layer(layer);
        o.transform().set_local_position(at);
        if (mesh) {
            o.add<MeshFilter>().mesh = mesh;
            MeshRenderer& r = o.add<MeshRenderer>();
            r.far_distance = far_distance;
            r.far_mesh = far;
        }
        return o;
    };

    SceneObject& model = part("Model", parent, Vec3{0.0f}, nullptr, nullptr, 0.0f);
    if (auto* shadow = part("Shadow", model, Vec3{0.0f}, meshes.shadow, nullptr, meshes.detail_distance).get<MeshRenderer>())
        shadow->shadow = true;
    // With a joined far body the thorax turns into it where the legs would drop out, and every
    // other part drops out there too: up to there an ant walks on posed legs. The parts' far
    // meshes serve the bodies without one.
    const bool joined = meshes.body_far != nullptr;
    const float detail = meshes.detail_distance;
    const float body_far = joined ? detail : meshes.far_distance;
    SceneObject& body = part("Thorax", model, L.body, meshes.thorax, joined ? meshes.body_far : meshes.thorax_far, body_far);
    if (joined && meshes.body_coarse) {
        body.get<MeshRenderer>()->rough = std::make_shared<const RoughLevels>(
            RoughLevels{meshes.coarse_distance, meshes.body_coarse, meshes.distant_distance, meshes.body_distant});
    }
    SceneObject& head = part("Head", body, L.head, meshes.head, joined ? nullptr : meshes.head_far, body_far);
    SceneObject& abdomen = part("Abdomen", body, L.abdomen, meshes.abdomen, joined ? nullptr : meshes.abdomen_far, body_far);

    AntPose& pose = model.add<AntPose>();
    pose.body = &body;
    pose.head = &head;
    pose.abdomen = &abdomen;
    // The head is drawn only near (with a joined far body): a far ant is not posed.
    pose.body_renderer = (joined ? head : body).get<MeshRenderer>();
    pose.body_height = L.body.y;
    static constexpr std::array<const char*, 6> leg_names{"Leg_L1", "Leg_R1", "Leg_L2", "Leg_R2", "Leg_L3", "Leg_R3"};
    for (std::size_t i = 0; i < 6; ++i) {
        SceneObject& leg = part(leg_names[i], body, L.hips[i], meshes.legs[i], nullptr, detail);
        pose.legs[i] = &leg;
        pose.leg_rest_yaw[i] = L.hip_yaw[i];
    }
    for (std::size_t i = 0; i < 2; ++i) {
        SceneObject& m = part(i == 0 ? "Mandible_L" : "Mandible_R", head, L.mandibles[i], meshes.mandibles[i], nullptr,
                              meshes.far_distance);
        pose.mandibles[i] = &m;
    }
    if (meshes.winged)
        for (std::size_t i = 0; i < 2; ++i) {
            SceneObject& w = part(i == 0 ? "Wing_L" : "Wing_R", body, L.wings[i], meshes.wings[i], nullptr, detail);
            pose.wings[i] = &w;
        }
    pose.rest();
    // A margin for the poses that lift or lower the body.
    ViewBound& bound = model.add<ViewBound>();
    bound.radius = tree_reach(model.transform()) * 1.25f;
    // Past the detail distance only the joined far body on the thorax is drawn.
    if (joined) {
        bound.detail_distance = detail;
        bound.far_part = body.get<MeshRenderer>();
    }
    return model;
}

SceneObject& build_ant_model(SceneObject& parent, const AntLook& look, AntForm form) {
    return build_ant_model(parent, make_ant_meshes(look, form));
}

}  // namespace fm::content
