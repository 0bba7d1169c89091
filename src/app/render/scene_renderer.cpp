#include "app/render/scene_renderer.hpp"

#include <algorithm>
#include <array>

#include "app/render/detail_level.hpp"
#include "app/render/shaders.hpp"
#include "camera/camera_collsion.hpp"
#include "content/models/primitives.hpp"
#include "content/nest/nest_site.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/layers.hpp"
#include "engine/light.hpp"
#include "engine/log.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/terrain.hpp"

namespace fm::app {
namespace {

// The nest's pieces, floors, walls and ceilings: drawn as earth.
bool is_earth(int layer) { return layer == layers::nest || layer == layers::nest_roof; }

struct SkyLook {
    Vec3 zenith, horizon, ground;
    bool sun = true;
    bool solid = false;
    // Clouds and the fog fading into the sky's gradient belong to the open sky; elsewhere the
    // fog takes the horizon's colour all round.
    bool open() const { return sun && !solid; }
    // The camera is in the nest's earth with the player's ant: it carries a lamp, and the sky
    // shows only up the way out.
    bool earth = false;
    Vec3 day_zenith{0.0f}, day_horizon{0.0f};
};

// The lamp that goes with the player's camera in the nest: warm, and gone a few strides ahead,
// so that the near walls glow and the far ones sink into the dark.
constexpr Vec3 lamp_colour{1.05f, 0.72f, 0.42f};
constexpr float lamp_range = 28.0f;
constexpr float lamp_ahead = 4.0f;
// The outline light of what stands in the nest: a warm edge against the walls.
constexpr Vec3 earth_rim{0.42f, 0.3f, 0.18f};

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// What comes nearer to the eye than this (an ant walking past a camera pulled in against the
// ground) dissolves in the dither as it nears, instead of being cut open by the near clip.
constexpr float near_fade = 0.75f;

SkyLook sky_look(const Scene& scene, const Camera* camera) {
    const SceneSettings& s = scene.settings;
    const std::string& name = camera && !camera->sky_material.empty() ? camera->sky_material : s.sky_material;
    if (name.empty()) {
        const Vec3 c = camera ? rgb(camera->clear_color) : Vec3{0.0f};
        return {c, c, c, false, true};
    }
    const Vec3 horizon = s.fog ? rgb(s.fog_color) : Vec3{0.72f, 0.83f, 0.93f};
    const Vec3 zenith{0.28f, 0.5f, 0.84f};
    if (name.find("under") != std::string::npos || name.find("nest") != std::string::npos) {
        SkyLook earth{{0.08f, 0.055f, 0.04f}, {0.2f, 0.14f, 0.09f}, {0.11f, 0.075f, 0.05f}, false, false};
        // A camera of its own underground looks down on the nest from above; the player's
        // camera is under the ground with the ant.
        if (camera && camera->sky_material.empty()) {
            earth.earth = true;
            earth.day_zenith = zenith;
            earth.day_horizon = horizon;
        }
        return earth;
    }
    // Below the horizon: far land in the haze, so that the drawn land's edge has ground beyond it.
    const Vec3 far_land = glm::mix(horizon, Vec3{0.4f, 0.56f, 0.34f}, 0.35f);
    return {zenith, horizon, far_land, true, false};
}

}  // namespace

SceneRenderer::SceneRenderer(Log& log) : log_(&log) {
    using F = LitProgram::Features;
    ok_ = lit_.build(log) && ground_.build(log, F::ground_grain) && bodies_.build(log, F::gloss_light | F::dither | F::outline) &&
          earth_.build(log, F::earth | F::gloss_light | F::dither) && facing_.build(log, F::facing | F::dither | F::outline) &&
          sky_.build("sky", shaders::sky_vertex, shaders::sky_fragment, log);
    // Translucent white: its instances' tints give the colour and how much shows.
    sprite_ball_ = std::make_shared<const Mesh>(content::sphere_mesh(1.0f, 8, 6, Color{1.0f, 1.0f, 1.0f, 0.98f}));
    glGenVertexArrays(1, &sky_vao_);
}

SceneRenderer::~SceneRenderer() {
    if (sky_vao_) glDeleteVertexArrays(1, &sky_vao_);
}

float SceneRenderer::prepare(const SceneView& scene, int budget) {
    const Terrain* terrain = scene.terrain;
    if (!terrain) return 1.0f;
    const Camera* camera = scene.main_camera();
    const Vec3 eye = camera ? camera->transform().position() : terrain->position() + terrain->size() * 0.5f;
    return terrain_.prepare(*terrain, eye, camera ? camera->far_clip : 1000.0f, budget);
}

void SceneRenderer::render(const Scene& scene, const SceneView& objects, Vec2 screen, std::uint64_t frame) {
    stats_ = {};
    fights_.observe(objects.insects, scene.engine().time().time());
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (objects.cameras.empty()) draw_camera(scene, objects, nullptr, screen, frame);
    for (const Camera* c : objects.cameras) draw_camera(scene, objects, c, screen, frame);

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glBindVertexArray(0);
    if (frame % 120 == 0) sweep(frame);
}

void SceneRenderer::draw_camera(const Scene& scene, const SceneView& objects, const Camera* camera, Vec2 screen, std::uint64_t frame) {
    const ViewportRect vp = camera ? camera->viewport : ViewportRect{};
    const auto x = static_cast<GLint>(vp.x * screen.x), y = static_cast<GLint>(vp.y * screen.y);
    const auto w = std::max(static_cast<GLsizei>(vp.width * screen.x), 1), h = std::max(static_cast<GLsizei>(vp.height * screen.y), 1);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glClear(GL_DEPTH_BUFFER_BIT);

    // Without a camera only the sky shows, seen level from the origin.
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const Mat4 view = camera ? camera->view_matrix() : glm::scale(Mat4(1.0f), Vec3{1.0f, 1.0f, -1.0f});
    const Mat4 projection = camera ? camera->projection_matrix(aspect) : glm::perspective(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
    const Mat4 view_projection = projection * view;

    // Lights: the first directional light is the sun; a scene without any light gets a default
    // sun so that content in progress is never pitch dark.
    const std::vector<Light*>& lights = objects.lights;
    bool has_sun = false;
    Vec3 sun_direction = normalized(Vec3{0.45f, -0.75f, 0.5f});
    Vec3 sun_color{1.0f, 0.96f, 0.88f};
    struct Point {
        Vec4 position;
        Vec3 color;
        float distance;
    };
    std::vector<Point> points;
    const Vec3 eye = camera ? camera->transform().position() : Vec3{0.0f};
    for (const Light* l : lights) {
        const Vec3 c = rgb(l->color) * l->intensity;
        if (l->type == LightType::directional && !has_sun) {
            has_sun = true;
            sun_direction = normalized(l->transform().forward());
            sun_color = c;
        } else if (l->type == LightType::point) {
            const Vec3 p = l->transform().position();
            points.push_back({Vec4{p, std::max(l->range, 0.01f)}, c, glm::length(p - eye)});
        }
    }
    if (lights.empty()) has_sun = true;
    if (!has_sun) sun_color = Vec3{0.0f};
    const SkyLook look = sky_look(scene, camera);
    if (look.earth) {
        const Vec3 ahead = camera->transform().position() + camera->transform().forward() * lamp_ahead;
        points.push_back({Vec4{ahead, lamp_range}, lamp_colour, 0.0f});
    }
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.distance < b.distance; });
    points.resize(std::min<std::size_t>(points.size(), 4));

    const auto sky = [&] { draw_sky(scene, camera, view_projection, has_sun, sun_direction, sun_color); };
    if (!camera || !ok_) return sky();

    const SceneSettings& s = scene.settings;
    const Vec3 ambient = rgb(s.ambient_light);
    // Fog fades into the sky behind: its gradient on the surface, the earth's colour below.
    const Vec3 fog = look.sun ? rgb(s.fog_color) : look.horizon;
    noise_.bind(0, true);
    const auto set_view = [&](const LitProgram& p) {
        glUseProgram(p.id());
        glUniformMatrix4fv(p.view_projection, 1, GL_FALSE, &view_projection[0][0]);
        glUniform3fv(p.camera, 1, &eye[0]);
        glUniform3fv(p.sun_direction, 1, &sun_direction[0]);
        glUniform3fv(p.sun_color, 1, &sun_color[0]);
        glUniform3fv(p.ambient, 1, &ambient[0]);
        glUniform3fv(p.zenith, 1, look.open() ? &look.zenith[0] : &fog[0]);
        glUniform3fv(p.horizon, 1, look.open() ? &look.horizon[0] : &fog[0]);
        glUniform3fv(p.ground, 1, look.open() ? &look.ground[0] : &fog[0]);
        glUniform1i(p.noise, 0);
        p.set_ground_detail(false);
        if (s.fog) {
            const float offset = std::clamp(camera->fog_offset, 0.0f, camera->far_clip);
            glUniform2f(p.fog_range, offset + (camera->far_clip - offset) * std::clamp(s.fog_start_fraction, 0.0f, 0.99f), camera->far_clip);
        } else {
            glUniform2f(p.fog_range, 0.0f, 0.0f);
        }
        p.set_mode(0);
        p.set_shrink(0.0f, 0.0f);
        p.set_near_fade(0.0f);
        p.set_gloss(0.0f);
        p.set_rim(Vec3{0.0f});
        glUniform1i(p.point_count, static_cast<GLint>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i) {
            glUniform4fv(p.point_position + static_cast<GLint>(i), 1, &points[i].position[0]);
            glUniform3fv(p.point_color + static_cast<GLint>(i), 1, &points[i].color[0]);
        }
    };
    for (const LitProgram* p : {&earth_, &bodies_, &facing_, &lit_, &ground_}) set_view(*p);  // the last left in use: the terrain's

    View v;
    v.eye = eye;
    // A camera that zooms out from a pivot over the ant looks at the pivot.
    const Transform* pivot = camera->object().get<CameraCollsion>() ? camera->transform().parent() : nullptr;
    v.focus = pivot ? pivot->position() : eye;
    v.far_clip = camera->far_clip;
    v.frustum = Frustum(view_projection);
    v.lit = &ground_;
    v.frame = frame;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the engine's meshes wind clockwise seen from the front
    glDisable(GL_BLEND);

    if (const Terrain* terrain = objects.terrain; terrain && camera->draws_layer(terrain->object().layer())) {
        terrain_.draw_ground(*terrain, v);
        stats_.triangles += terrain_.triangles_drawn();
        if (camera->draws_layer(layers::terrain_detail)) {
            glUseProgram(lit_.id());
            v.lit = &lit_;
            terrain_.draw_plants(*terrain, v);
            stats_.triangles += terrain_.triangles_drawn();
        }
    }

    gather(objects, *camera, v, scene.engine().output());
    add_fight_sprites(v, scene.engine().time().time());
    stream_data_.clear();
    for (Group& g : groups_) stream_data_.insert(stream_data_.end(), g.instances.begin(), g.instances.end());
    stream_.upload(stream_data_.data(), stream_data_.size());
    glUseProgram(lit_.id());
    lit_.set_mode(0);
    lit_.set_shrink(0.0f, 0.0f);
    const Vec3 rim = look.earth ? earth_rim : Vec3{0.0f};
    draw_groups(false, rim);
    // The sky after the opaque world: only the pixels nothing covers pay for its shading.
    sky();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    draw_groups(true, rim);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

void SceneRenderer::draw_sky(const Scene& scene, const Camera* camera, const Mat4& view_projection, bool has_sun,
                             const Vec3& sun_direction, const Vec3& sun_color) {
    if (!sky_.id()) return;
    const SkyLook look = sky_look(scene, camera);
    // It lies on the far plane, behind whatever was drawn before it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky_.id());
    const Mat4 inverse = glm::inverse(view_projection);
    glUniformMatrix4fv(sky_.uniform("u_inverse_view_projection"), 1, GL_FALSE, &inverse[0][0]);
    glUniform3fv(sky_.uniform("u_zenith"), 1, &look.zenith[0]);
    glUniform3fv(sky_.uniform("u_horizon"), 1, &look.horizon[0]);
    glUniform3fv(sky_.uniform("u_ground"), 1, &look.ground[0]);
    glUniform3fv(sky_.uniform("u_sun_direction"), 1, &sun_direction[0]);
    glUniform3fv(sky_.uniform("u_sun_color"), 1, &sun_color[0]);
    glUniform1f(sky_.uniform("u_sun_size"), look.sun && has_sun ? 1.0f : 0.0f);
    glUniform1f(sky_.uniform("u_cloud_cover"), look.open() ? 1.0f : 0.0f);
    glUniform1i(sky_.uniform("u_noise"), 0);
    noise_.bind(0, false);
    // From inside the nest the day shows only through the entrance tunnel's mouth: where the view
    // ray leaves the roofed tunnel into the open cutting.
    using namespace content::nest_site;
    const float half = tunnel_width * 0.5f;
    const Vec4 portal = look.earth ? Vec4{portal_z, entrance_x - half, entrance_x + half, entrance_floor(portal_z)} : Vec4{0.0f};
    glUniform1f(sky_.uniform("u_daylight"), look.earth ? 1.0f : 0.0f);
    glUniform4fv(sky_.uniform("u_portal"), 1, &portal[0]);
    glUniform3fv(sky_.uniform("u_day_zenith"), 1, &look.day_zenith[0]);
    glUniform3fv(sky_.uniform("u_day_horizon"), 1, &look.day_horizon[0]);
    glBindVertexArray(sky_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    noise_.bind(0, true);  // what is drawn next (the interface too) samples with its own settings
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

const GpuMesh* SceneRenderer::gpu_mesh(const std::shared_ptr<const Mesh>& mesh, std::uint64_t frame) {
    auto [it, fresh] = meshes_.try_emplace(mesh.get());
    CachedMesh& c = it->second;
    // The same address may hold a new mesh once the old one is gone.
    if (fresh || c.source.expired() || c.source.lock() != mesh) {
        c.source = mesh;
        c.gpu.upload(*mesh);
    }
    c.last_used = frame;
    return c.gpu.empty() ? nullptr : &c.gpu;
}

void SceneRenderer::sweep(std::uint64_t frame) {
    // Groups point at cached meshes: they are rebuilt next frame.
    groups_.clear();
    group_of_.clear();
    std::erase_if(meshes_, [frame](const auto& e) { return e.second.source.expired() || e.second.last_used + 600 < frame; });
}

void SceneRenderer::gather(const SceneView& objects, const Camera& camera, const View& view, const OutputSettings& quality) {
    const bool shadows = quality.shadows();
    const float detail = quality.detail_scale();
    for (Group& g : groups_) g.instances.clear();
    auto add = [&](const Drawable& d, const std::shared_ptr<const Mesh>& source, const Transform& t, const Vec3& position, float scale,
                   float dissolve) {
        const GpuMesh* mesh = source ? gpu_mesh(source, view.frame) : nullptr;
        if (!mesh) return;
        // A sphere about the object's origin that holds the mesh however it is turned: the
        // whole matrix is built only for what may be in view.
        if (!view.frustum.sees_sphere(position, (glm::length(mesh->centre()) + mesh->radius()) * scale)) return;
        d.renderer->mark_drawn(view.frame);
        auto [slot, fresh] = group_of_.try_emplace(mesh, groups_.size());
        if (fresh) groups_.push_back({mesh, {}, false, false, is_earth(d.object->layer()), mesh->faces_camera()});
        Group& g = groups_[slot->second];
        const Color& tint = d.renderer->tint;
        g.transparent = mesh->has_alpha() || tint.a < 0.99f;
        g.ground = d.object->layer() == layers::terrain;
        g.instances.push_back({t.local_to_world(), Vec4{tint.r, tint.g, tint.b, tint.a}, dissolve});
        ++stats_.objects;
    };
    for (const Drawable& d : objects.drawables) {
        if (!camera.draws_layer(d.object->layer()) || (d.renderer->shadow && !shadows)) continue;
        const Transform& t = d.object->transform();
        const Vec3 position = t.position();
        const Vec3 s = glm::abs(t.lossy_scale());
        const float scale = std::max({s.x, s.y, s.z});
        const float distance = glm::length(position - view.eye);
        // A body drawn larger keeps its detail farther away: it covers as much of the screen there.
        const LevelChoice levels = choose_level(*d.renderer, d.filter->mesh, distance, detail * scale);
        for (int i = 0; i < levels.count; ++i) add(d, *levels.draws[i].mesh, t, position, scale, levels.draws[i].dissolve);
    }
}

void SceneRenderer::add_fight_sprites(const View& view, double time) {
    const std::vector<FightEffects::Sprite>& sprites = fights_.sprites(time);
    if (sprites.empty()) return;
    const GpuMesh* ball = gpu_mesh(sprite_ball_, view.frame);
    if (!ball) return;
    auto [slot, fresh] = group_of_.try_emplace(ball, groups_.size());
    if (fresh) groups_.push_back({ball, {}, true, false});
    Group& g = groups_[slot->second];
    for (const FightEffects::Sprite& s : sprites) {
        if (!view.frustum.sees_sphere(s.position, s.radius)) continue;
        g.instances.push_back({glm::scale(glm::translate(Mat4(1.0f), s.position), Vec3{s.radius}), s.colour});
    }
}

void SceneRenderer::draw_groups(bool transparent, const Vec3& rim) {
    // The programs dissolve what comes right up to the eye instead of letting the near clip cut
    // it open; each keeps its own gloss, which starts matte.
    const std::array<const LitProgram*, 4> programs{&bodies_, &ground_, &earth_, &facing_};
    for (const LitProgram* p : programs) {
        glUseProgram(p->id());
        p->set_near_fade(near_fade);
        p->set_gloss(0.0f);
        // The earth is its own light's background: it takes no outline.
        if (p != &earth_) p->set_rim(rim);
    }
    std::size_t offset = 0;
    std::size_t in_use = programs.size();
    std::array<float, 4> gloss{};  // of each program
    for (const Group& g : groups_) {
        const std::size_t n = g.instances.size();
        if (n > 0 && g.transparent == transparent) {
            // The land around is drawn as the terrain is.
            const std::size_t k = g.earth ? 2 : g.ground ? 1 : g.facing ? 3 : 0;
            const LitProgram& program = *programs[k];
            if (k != in_use) glUseProgram(program.id());
            in_use = k;
            if (float& current = gloss[k]; g.mesh->gloss() != current) program.set_gloss(current = g.mesh->gloss());
            if (g.ground) ground_.set_ground_detail(true);
            g.mesh->draw_instanced(stream_.id(), offset * sizeof(Instance), static_cast<GLsizei>(n));
            stats_.triangles += static_cast<int>(n) * g.mesh->index_count() / 3;
            ++stats_.draw_calls;
            if (g.ground) ground_.set_ground_detail(false);
        }
        offset += n;
    }
    for (const LitProgram* p : programs) {
        glUseProgram(p->id());
        p->set_near_fade(0.0f);
        p->set_gloss(0.0f);
        p->set_rim(Vec3{0.0f});
    }
}

}  // namespace fm::app
