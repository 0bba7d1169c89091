#pragma once
// The engine's explicit services and the frame loop. There are no other globals: a component
// reaches these through engine().

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/data_folder.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/output_settings.hpp"
#include "engine/platform_services.hpp"
#include "engine/preferences.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/scene_list.hpp"
#include "engine/time.hpp"

namespace fm {

struct EngineConfig {
    std::uint64_t seed = 1;
    // Empty: the per-user default (see DataFolder::default_root).
    std::filesystem::path data_dir;
    bool log_to_stderr = true;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Time& time() { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    DataFolder& data() { return data_; }
    Preferences& preferences() { return preferences_; }
    OutputSettings& output() { return output_; }
    SceneList& scenes() { return scenes_; }
    PlatformServices& platform() { return platform_; }
    Scene& scene() { return *scene_; }

    // Loads the scene at the end of the current frame. An index not in the list logs an error
    // and changes nothing.
    void load_scene(int index);
    // Loads at once; for start-up, before the first frame.
    bool load_scene_now(int index);
    // Called with the index just before a scene is built, so that a window can show that a
    // scene is on its way while the build holds the frame.
    std::function<void(int index)> before_scene_load;
    std::optional<int> pending_scene() const { return pending_scene_; }

    // A scene's builder may leave parts of its build for later, each a step that runs in order
    // before the scene's first frame. Unless `build_in_steps` is set, loading runs them all at
    // once; a window sets it and runs them a few at a time behind its loading screen, so that
    // the screen keeps moving while a large scene is built.
    void add_build_step(std::function<void()> step);
    bool build_in_steps = false;
    bool scene_building() const { return !build_steps_.empty(); }
    // The share of the build done, 0 to 1 (1 when nothing is left).
    float build_progress() const;
    // Runs steps until `budget` of wall time is spent (at least one step); true when none is left.
    bool continue_build(std::chrono::duration<double> budget);

    // Runs one frame that lasted raw_seconds of wall time.
    void step(float raw_seconds);
    // Runs frames of the headless length until `seconds` more of game time have passed;
    // returns the number of frames.
    std::uint64_t run_for(double seconds);

    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

private:
    Log log_;
    Time time_;
    Random random_;
    Input input_;
    DataFolder data_;
    Preferences preferences_;
    OutputSettings output_;
    SceneList scenes_;
    PlatformServices platform_;
    std::unique_ptr<Scene> scene_;
    std::optional<int> pending_scene_;
    bool quit_requested_ = false;
    std::deque<std::function<void()>> build_steps_;
    std::size_t build_steps_done_ = 0;
    int building_index_ = -1;
    std::chrono::duration<double> build_time_{0.0};
    void finish_build_log();
};

}  // namespace fm
