// Ten thousand ants on the surface of a size-3 game drawn by the window's renderer, with a camera
// over the nest's entrance that takes in about two thousand of them (target: a mean frame of at
// most 33 ms on the software rasteriser at 1280 x 720, of which posing the drawn ants at most
// 2 ms). A frame is the scene pass, posing the ants drawn in the frame before, the renderer's
// preparation and drawing, finished on the GPU; the game itself does not step, so the ants hold
// their places and every frame sees the same crowd.
// Run: xvfb-run -a -s "-screen 0 1280x720x24" build/bench/ant_crowd_bench
// With FORMICARY_CROWD_SCREENSHOT=FILE.png it also saves the last frame's picture, to compare
// the crowd's look between builds.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <vector>

#include "app/render/scene_renderer.hpp"
#include "app/scene_view.hpp"
#include "app/screenshot.hpp"
#include "app/window.hpp"
#include "bench_engine.hpp"
#include "content/extra_ants.hpp"
#include "content/models/ant_pose.hpp"
#include "engine/camera.hpp"
#include "engine/mesh_renderer.hpp"
#include "engine/terrain.hpp"
#include "frame_times.hpp"

namespace fm {
namespace {

constexpr int surface_ants = 10000;
constexpr int ants_in_view = 2000;

struct Crowd {
    std::vector<content::AntPose*> poses;
    int on_surface = 0;
};

Crowd find_crowd(Scene& scene, const Terrain& terrain) {
    Crowd c;
    for (content::AntPose* p : scene.find_components<content::AntPose>()) {
        if (!p->object().active_in_hierarchy()) continue;
        c.poses.push_back(p);
        const Vec3 at = p->transform().position();
        if (at.y > terrain.sample_height(at) - 1.0f) ++c.on_surface;
    }
    return c;
}

// Ants whose thorax, drawn at every distance, was drawn in that frame.
int drawn(const Crowd& c, std::uint64_t frame) {
    int n = 0;
    for (const content::AntPose* p : c.poses)
        if (const SceneObject* thorax = p->body.get())
            if (const MeshRenderer* r = thorax->get<MeshRenderer>(); r && r->drawn_frame() == frame) ++n;
    return n;
}

void TenThousandAntsTwoThousandInView(benchmark::State& state) {
    Engine engine(bench::quiet());
    std::unique_ptr<app::Window> window = app::Window::open("ant crowd bench", 1280, 720, engine.log());
    if (!window) return state.SkipWithError("no window: run under xvfb-run");
    app::SceneRenderer renderer(engine.log());
    if (!renderer.ok()) return state.SkipWithError("the renderer could not start");
    bench::start_new_game(engine, 3);
    engine.run_for(2.0);
    Terrain* terrain = engine.scene().find_component<Terrain>();
    if (!terrain) return state.SkipWithError("no terrain in the game scene");
    // Three thousand at the entrance, of which some two thousand crowd round it (three in ten
    // added ants are nest workers and go underground): the camera looks at those. Then the
    // land the scouts range over is filled until ten thousand are on the surface.
    const std::size_t before_crowd = find_crowd(engine.scene(), *terrain).poses.size();
    if (content::add_colony_ants(engine.scene(), ants_in_view * 3 / 2, content::AntSpread::entrance) == 0)
        return state.SkipWithError("no colony to add ants to");
    const std::size_t after_crowd = find_crowd(engine.scene(), *terrain).poses.size();
    while (find_crowd(engine.scene(), *terrain).on_surface < surface_ants)
        if (content::add_colony_ants(engine.scene(), 500, content::AntSpread::everywhere) == 0) break;
    engine.run_for(0.5);  // they set off walking
    Crowd crowd = find_crowd(engine.scene(), *terrain);

    // The bench's own camera replaces the player's: high over the entrance, looking down the land.
    float far_clip = 150.0f;
    for (Camera* c : engine.scene().find_components<Camera>())
        if (c->enabled()) {
            far_clip = std::max(far_clip, c->far_clip);
            c->set_enabled(false);
        }
    SceneObject& eye = engine.scene().create("Bench Camera");
    Camera& camera = eye.add<Camera>();
    camera.far_clip = far_clip;
    camera.depth = 10.0f;
    Vec3 centre{0.0f};
    for (std::size_t i = before_crowd; i < after_crowd; ++i) centre += crowd.poses[i]->transform().position();
    centre /= static_cast<float>(std::max<std::size_t>(after_crowd - before_crowd, 1));
    centre.y = terrain->sample_height(centre);

    app::SceneView view;
    const Vec2 screen = window->drawable_size();
    // Every frame is drawn as the engine's current one, as the window does between two steps.
    auto draw = [&] {
        view.refresh(engine.scene(), screen);
        renderer.prepare(view, 6);
        renderer.render(engine.scene(), view, screen, engine.time().frame_count());
        glFinish();
        window->swap();
    };
    // The camera's height that shows the nearest to two thousand ants (looking 40 degrees down).
    auto place = [&](float height) {
        eye.transform().set_position(centre + Vec3{0.0f, height, -height * 1.2f});
        eye.transform().look_at(centre);
    };
    float best = 10.0f;
    int best_in_view = -1;
    for (float h = 4.0f; h < far_clip * 0.5f; h *= 1.12f) {
        place(h);
        while (renderer.prepare(view, 1000) < 1.0f) view.refresh(engine.scene(), screen);
        draw();
        const int n = drawn(crowd, engine.time().frame_count());
        if (best_in_view < 0 || std::abs(n - ants_in_view) < std::abs(best_in_view - ants_in_view)) {
            best = h;
            best_in_view = n;
        }
    }
    place(best);
    // Two steps put the trial heights' frames out of date, so that only what this camera draws
    // counts as seen.
    engine.step(Time::headless_frame);
    engine.step(Time::headless_frame);
    draw();

    std::vector<double> frames, posing, scene_pass, submit;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        view.refresh(engine.scene(), screen);
        scene_pass.push_back(bench::ms_since(t0));
        const auto p0 = bench::Clock::now();
        for (content::AntPose* p : crowd.poses) p->update(Time::headless_frame);
        posing.push_back(bench::ms_since(p0));
        const auto r0 = bench::Clock::now();
        renderer.prepare(view, 6);
        renderer.render(engine.scene(), view, screen, engine.time().frame_count());
        submit.push_back(bench::ms_since(r0));
        glFinish();
        frames.push_back(bench::ms_since(t0));
        window->swap();
    }
    if (const char* path = std::getenv("FORMICARY_CROWD_SCREENSHOT"); path && *path) {
        renderer.render(engine.scene(), view, screen, engine.time().frame_count());
        app::write_png(app::read_framebuffer(static_cast<int>(screen.x), static_cast<int>(screen.y)), path, engine.log());
    }
    bench::report_frames(state, frames);
    auto mean = [](const std::vector<double>& ms) { return std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size()); };
    state.counters["pose_ms_mean"] = mean(posing);
    state.counters["scene_pass_ms_mean"] = mean(scene_pass);
    // The renderer's own work on this thread, before waiting for the GPU to finish the picture.
    state.counters["render_cpu_ms_mean"] = mean(submit);
    state.counters["ants_on_surface"] = crowd.on_surface;
    state.counters["ants_in_view"] = drawn(crowd, engine.time().frame_count());
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["draw_calls"] = renderer.stats().draw_calls;
    state.counters["objects"] = renderer.stats().objects;
}
BENCHMARK(TenThousandAntsTwoThousandInView)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fm
