#include "app/window_app.hpp"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/audio_backend.hpp"
#include "app/first_game.hpp"
#include "app/game_start.hpp"
#include "app/input_pipeline.hpp"
#include "app/log_file.hpp"
#include "app/menu_keys.hpp"
#include "app/options_check.hpp"
#include "app/render/scene_renderer.hpp"
#include "app/game_report.hpp"
#include "app/report.hpp"
#include "app/screenshot.hpp"
#include "app/scene_view.hpp"
#include "app/screen_name.hpp"
#include "app/script_runner.hpp"
#include "app/sdl_input.hpp"
#include "app/time_keys.hpp"
#include "app/ui_drawer.hpp"
#include "app/window.hpp"
#include "camera/near_clearance.hpp"
#include "content/scenes.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/navigation/nav_mesh_world.hpp"

namespace fm::app {
namespace {

using Clock = std::chrono::steady_clock;

// Longest frame of game time while a script drives the window (see where it is set).
constexpr float scripted_maximum_delta = 1.0f / 20.0f;
// How much of a loading frame a scene's build may take before the loading screen is drawn again.
constexpr std::chrono::milliseconds build_share_of_a_frame{12};

// Counts scene loads, so the window knows when a new scene needs its GPU resources prepared.
class LoadCounter : public SceneSystem {
public:
    void scene_loaded() override { ++loads; }
    std::uint64_t loads = 0;
};

// ImGui and its OpenGL backend, for the life of the window.
class ImGuiLayer {
public:
    explicit ImGuiLayer(Log& log) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        drawer.emplace(log);
        ok = ImGui_ImplOpenGL3_Init("#version 330 core");
    }
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;
    ~ImGuiLayer() {
        if (ok) ImGui_ImplOpenGL3_Shutdown();
        drawer.reset();
        ImGui::DestroyContext();
    }
    void begin(Vec2 screen, float dt) {
        ImGuiIO& io = ImGui::GetIO();
        // The UI model lays out in drawable pixels: ImGui works in them too.
        io.DisplaySize = ImVec2(screen.x, screen.y);
        io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
        io.DeltaTime = std::max(dt, 1e-4f);
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
    }
    void end() {
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
    std::optional<UiDrawer> drawer;
    bool ok = false;
};

// The window's focus as the game's speed follows it: leaving the window pauses a game, unless the
// settings say not to, and coming back goes on.
void follow_focus(Engine& engine, std::uint8_t window_event) {
    if (engine.scene().index() < content::first_game_scene) return;
    if (window_event == SDL_WINDOWEVENT_FOCUS_LOST && pauses_without_focus(engine.preferences())) engine.speed().focus_lost();
    if (window_event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.speed().focus_gained();
}

// A script's stand-in for the player leaving the window and coming back: the event goes the way
// the system's would.
void push_focus_event(bool focused) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = 0;
    SDL_PushEvent(&e);
}

// The player sees why, from the developer log's last error, with or without --verbose.
int failed_to_start(const char* what, const Log& log) {
    const std::string why(log.last_error());
    std::fprintf(stderr, "formicary: %s%s%s\n", what, why.empty() ? "" : ": ", why.c_str());
    return 1;
}

}  // namespace

int run_window(const Options& options, const std::function<void(SceneList&)>& register_scenes) {
    if (std::string problem = option_problem(options); !problem.empty()) {
        std::fprintf(stderr, "formicary: %s\n", problem.c_str());
        return 2;
    }
    const auto program_start = Clock::now();
    EngineConfig config;
    config.seed = options.seed;
    config.data_dir = options.data_dir;
    config.log_to_stderr = options.verbose;
    Engine engine(config);
    register_scenes(engine.scenes());

    InputPipeline pipeline(engine);
    std::optional<std::string> screenshot_request;
    if (!options.script_path.empty()) {
        ScriptHooks hooks;
        hooks.screenshot = [&screenshot_request](const std::string& path) { screenshot_request = path; };
        hooks.window_focus = [](bool focused) { push_focus_event(focused); };
        if (std::string error = schedule_script_file(engine, pipeline.script, options.script_path, hooks); !error.empty()) {
            std::fprintf(stderr, "formicary: %s\n", error.c_str());
            return 2;
        }
        // A script's steps are a few tenths of a second apart; on a slow machine a frame may
        // span that much, and two steps would land in one frame. Scripted runs give up keeping
        // pace with the wall clock instead, so each step gets frames of its own.
        engine.time().maximum_delta = scripted_maximum_delta;
    }
    // A frame shown holds at most this much game time at any speed: a machine that cannot keep
    // up with 8x runs the game slower instead of in longer frames.
    const float shown_maximum_delta = engine.time().maximum_delta;

    open_log_file(engine);

    std::unique_ptr<Window> window = Window::open("Formicary", 1280, 720, engine.log());
    if (!window) return failed_to_start("the window could not open", engine.log());
    ImGuiLayer imgui(engine.log());
    SceneRenderer renderer(engine.log());
    if (!renderer.ok() || !imgui.ok) return failed_to_start("the renderer could not start", engine.log());
    engine.output().graphics_interface = GraphicsInterface::opengl;
    SdlInput devices(pipeline.router);
    devices.follow(engine.preferences());
    pipeline.device = &devices;
    engine.input().set_source(&pipeline);
    AudioBackend audio(engine.log());
    SceneView view;
    LoadCounter& loads = engine.scene().add_system<LoadCounter>();

    auto present_loading = [&](float progress) {
        const Vec2 screen = window->drawable_size();
        glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
        glClearColor(0.07f, 0.05f, 0.03f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        imgui.begin(screen, 1.0f / 60.0f);
        imgui.drawer->draw_loading(screen, progress, "Loading the world...");
        imgui.end();
        window->swap();
    };

    // A scene is built a few steps a frame behind its loading screen, which is up before the
    // first step. When the last scene was asked for: how long it took to be on screen goes to
    // the log, with the longest frame of its loading screen.
    engine.build_in_steps = true;
    auto scene_asked = Clock::now();
    engine.before_scene_load = [&](int index) {
        scene_asked = Clock::now();
        if (index >= content::first_game_scene) present_loading(0.02f);
    };
    // A desktop has no store to rate the game in, so it has no rating prompt to offer either.
    engine.platform().open_url = [&engine](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        engine.log().warning(std::string("cannot open ") + url + ": " + SDL_GetError());
        return false;
    };

    if (!engine.load_scene_now(content::starter_scene)) return 1;
    // The command line's game skips the menus; without one the starter opens the menu.
    if (std::string error; game_asked(options) && !open_first_game(engine, options, error)) {
        std::fprintf(stderr, "formicary: %s\n", error.c_str());
        // A saved game that cannot be played is explained in the menu, where another can be chosen.
        if (options.load_path.empty()) return 2;
        const std::size_t reason = error.rfind(": ");
        const std::string why = reason == std::string::npos ? error : error.substr(reason + 2);
        if (!open_menu_with_message(engine, "The saved game could not be loaded: " + why + ".")) return 2;
    }

    std::uint64_t prepared_for = 0;
    bool loading = true;
    int loading_frames = 0;
    double longest_loading_frame_ms = 0.0;
    auto built_at = Clock::now();  // when the last scene's build ended
    std::uint64_t frames = 0;
    FrameStats stats;
    const auto wall_start = Clock::now();
    auto last = wall_start;
    while (!engine.quit_requested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) engine.quit();
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) engine.quit();
                follow_focus(engine, e.window.event);
                if (e.window.event == SDL_WINDOWEVENT_LEAVE) pipeline.router.hover_enabled = false;
            }
            // Until the mouse really moves over the window its position means nothing.
            if (e.type == SDL_MOUSEMOTION && e.motion.which != SDL_TOUCH_MOUSEID) pipeline.router.hover_enabled = true;
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                if (e.key.keysym.sym == SDLK_F11) window->toggle_fullscreen();
                if (e.key.keysym.sym == SDLK_F12) {
                    std::error_code ec;
                    std::filesystem::create_directories(engine.data().root(), ec);
                    screenshot_request = (engine.data().root() / screenshot_name()).string();
                }
            }
            // What is pressed on a loading screen would land on widgets the player has not seen.
            const bool press = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN || e.type == SDL_KEYDOWN;
            if (!(loading && press)) devices.handle(e);
        }
        const Vec2 screen = window->drawable_size();
        devices.set_scale(window->window_size(), screen);

        const auto t0 = Clock::now();
        const float dt = std::chrono::duration<float>(t0 - last).count();
        last = t0;
        // The game waits behind its loading screen: its clock starts once it is seen. Only the
        // scene's build and then its paths go on meanwhile.
        if (engine.scene_building()) {
            engine.continue_build(build_share_of_a_frame);
        } else if (!loading) {
            engine.time().maximum_delta = shown_maximum_delta / static_cast<float>(engine.speed().speed());
            engine.step_shown_frame(
                dt, [&] { return options.seconds && engine.time().time() + 1e-9 >= *options.seconds; },
                [&] {
                    // A scene the frame has just begun to build has no screens to step through yet.
                    if (engine.scene_building()) return;
                    handle_menu_keys(engine.scene(), engine.input().state(), pipeline.router);
                    handle_time_keys(engine, engine.input().state(), pipeline.router);
                });
        } else if (NavMeshWorld* nav = engine.scene().system<NavMeshWorld>(); nav && !nav->is_ready()) {
            nav->frame_step(0.0f);
        }
        Scene& scene = engine.scene();
        // A scene still being built is not drawn, heard or prepared: half of it would mislead.
        const bool building = engine.scene_building();
        if (building)
            view = SceneView{};
        else
            view.refresh(scene, screen);
        const Camera* listener = view.main_camera();
        audio.update(view, listener ? listener->transform().position() : Vec3{0.0f}, engine.output().sound_enabled);

        if (loads.loads != prepared_for) {
            prepared_for = loads.loads;
            loading = true;
            loading_frames = 0;
            longest_loading_frame_ms = 0.0;
        }
        loading_frames += loading ? 1 : 0;
        // The bar goes on with the build's steps, then with the GPU's share of the work; a game
        // also waits for its paths. A few terrain chunks a frame keep the bar moving in steps of
        // a few hundredths.
        const float prepared = building ? 0.0f : renderer.prepare(view, loading ? 16 : 6);
        const NavMeshWorld* nav = scene.system<NavMeshWorld>();
        const bool paths_ready = !building && (!nav || nav->is_ready());
        if (building) built_at = Clock::now();
        // How far the paths are is not known: their share creeps on while they are built, so
        // that the bar never stands still, and fills when they stand.
        const float waited = std::chrono::duration<float>(Clock::now() - built_at).count();
        const float paths_share = paths_ready ? 1.0f : 0.9f * (1.0f - std::exp(-waited / 2.0f));
        const float progress = building ? 0.02f + 0.2f * engine.build_progress() : 0.22f + 0.5f * prepared + 0.28f * paths_share;
        if (loading && !building && prepared >= 1.0f && paths_ready) {
            loading = false;
            const auto ms = [](Clock::time_point since) {
                return std::to_string(static_cast<long>(std::chrono::duration<double, std::milli>(Clock::now() - since).count()));
            };
            engine.log().info("window: scene " + std::to_string(scene.index()) + " on screen " + ms(scene_asked) +
                              " ms after it was asked for (" + std::to_string(loading_frames) +
                              " frames of its loading screen, the longest " +
                              std::to_string(static_cast<long>(longest_loading_frame_ms)) + " ms), " + ms(program_start) +
                              " ms after the start");
        }

        imgui.begin(screen, dt);
        if (loading) {
            glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            imgui.drawer->draw_loading(screen, progress, scene.index() >= content::first_game_scene ? "Loading the world..." : "");
        } else {
            renderer.render(scene, view, screen, engine.time().frame_count());
            imgui.drawer->draw(view, screen, pipeline.router, engine.input().state(), engine.time().unscaled_time());
        }
        imgui.end();
        ++frames;

        const bool last_frame = options.frames && frames >= static_cast<std::uint64_t>(*options.frames);
        if (last_frame && !options.screenshot_path.empty()) screenshot_request = options.screenshot_path;
        if (screenshot_request) {
            write_png(read_framebuffer(static_cast<int>(screen.x), static_cast<int>(screen.y)), *screenshot_request, engine.log());
            screenshot_request.reset();
        }
        window->swap();
        stats.frame_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (loading) longest_loading_frame_ms = std::max(longest_loading_frame_ms, stats.frame_ms.back());
        if (last_frame || (options.seconds && engine.time().time() + 1e-9 >= *options.seconds)) engine.quit();
    }
    engine.input().set_source(nullptr);
    stats.wall_seconds = std::chrono::duration<double>(Clock::now() - wall_start).count();

    if (!options.save_at_end.empty()) {
        if (std::string error; !save_game_as(engine, options.save_at_end, error)) {
            std::fprintf(stderr, "formicary: %s\n", error.c_str());
            return 1;
        }
    }

    if (!options.report_path.empty()) {
        nlohmann::json report = run_report(engine, options, frames, stats);
        report["screen"] = screen_name(engine.scene(), loading);
        report["render"] = {{"triangles", renderer.stats().triangles},
                            {"draw_calls", renderer.stats().draw_calls},
                            {"objects", renderer.stats().objects}};
        if (const Camera* eye = Camera::main(engine.scene())) {
            const NearClearance near = near_clearance(engine.scene(), *eye, window->drawable_size());
            report["camera_near"] = {{"camera", eye->object().name()},
                                     {"near_clip", near.near_clip},
                                     {"nearest_body", near.nearest_body ? nlohmann::json(*near.nearest_body) : nlohmann::json()},
                                     {"body", near.nearest_body ? nlohmann::json(near.body) : nlohmann::json()}};
        }
        if (!write_report(report, options.report_path)) return 1;
    }
    return 0;
}

}  // namespace fm::app
