/*
 * Runs the frame loop and swaps scenes. A requested load waits until the frame's phases and
 * destruction are done; then the old scene is unloaded and the new one's builder runs, which may
 * queue further build steps. Those steps drain at once, or in time-limited slices, and whatever is
 * left is finished before the next frame begins.
 */
#include "engine/engine.hpp"

#include <chrono>
#include <cmath>
#include <string>

namespace fm {

Engine::Engine(EngineConfig config) : random_(config.seed), data_(log_), preferences_(data_, log_) {
    log_.echo_to_stderr = config.log_to_stderr;
    data_.set_root(config.data_dir.empty() ? DataFolder::default_root() : config.data_dir);
    // Preferences are built on data_, so its root has to be set before they load.
    preferences_.load();
    scene_ = std::make_unique<Scene>(*this);
}

// Drops the scene while every other member still exists; by declaration order the build queue
// would go first.
Engine::~Engine() { scene_.reset(); }

void Engine::load_scene(int index) {
    if (!scenes_.contains(index)) {
        log_.error("no scene with index " + std::to_string(index));
        return;
    }
    // A later request in the same frame replaces this one.
    pending_scene_ = index;
}

bool Engine::load_scene_now(int index) {
    if (!scenes_.contains(index)) {
        log_.error("no scene with index " + std::to_string(index));
        return false;
    }
    // Cleared before the builder runs, so a load requested during the build stays pending for the
    // end of a frame.
    pending_scene_.reset();
    if (before_scene_load) before_scene_load(index);
    const auto begin = std::chrono::steady_clock::now();
    // What an earlier build left undone belongs to the scene that goes.
    build_steps_.clear();
    build_steps_done_ = 0;
    building_index_ = index;
    const SceneEntry& entry = scenes_.at(index);
    scene_->unload(index, entry.name);
    if (entry.build) entry.build(*scene_);
    build_time_ = std::chrono::steady_clock::now() - begin;
    if (!scene_building())
        finish_build_log();
    else if (!build_in_steps)
        continue_build(std::chrono::duration<double>::max());
    // True means the index was found; with build_in_steps set, steps may still be waiting.
    return true;
}

void Engine::add_build_step(std::function<void()> step) { build_steps_.push_back(std::move(step)); }

float Engine::build_progress() const {
    // With 3 steps done and 1 waiting this gives 0.75; if that last step adds 4 more, it falls to
    // 4 of 8, or 0.5.
    const std::size_t total = build_steps_done_ + build_steps_.size();
    return total == 0 ? 1.0f : static_cast<float>(build_steps_done_) / static_cast<float>(total);
}

bool Engine::continue_build(std::chrono::duration<double> budget) {
    if (build_steps_.empty()) return true;
    const auto begin = std::chrono::steady_clock::now();
    do {
        // A step may add steps of its own: they run after those already waiting.
        std::function<void()> step = std::move(build_steps_.front());
        build_steps_.pop_front();
        ++build_steps_done_;
        step();
    } while (!build_steps_.empty() && std::chrono::steady_clock::now() - begin < budget);
    // Only time spent inside steps is added, so the logged figure leaves out the pauses between
    // slices.
    build_time_ += std::chrono::steady_clock::now() - begin;
    if (!build_steps_.empty()) return false;
    finish_build_log();
    return true;
}

void Engine::finish_build_log() {
    const SceneEntry& entry = scenes_.at(building_index_);
    const int ms = static_cast<int>(std::chrono::duration<double, std::milli>(build_time_).count());
    log_.info("scene " + std::to_string(building_index_) + " (" + entry.name + ") built in " + std::to_string(ms) + " ms");
}

void Engine::step(float raw_seconds) {
    // No frame ever runs in a half-built scene.
    continue_build(std::chrono::duration<double>::max());
    time_.begin_frame(raw_seconds);
    input_.begin_frame(time_.time());
    Scene& s = *scene_;
    s.run_starts();
    s.run_routines();
    s.run_updates(time_.frame_delta());
    s.run_late_updates(time_.frame_delta());
    while (time_.next_fixed_step()) s.run_fixed_step(time_.fixed_delta);
    time_.end_fixed_steps();
    s.run_destruction();
    if (pending_scene_) load_scene_now(*pending_scene_);
}

std::uint64_t Engine::run_for(double seconds) {
    const double target = time_.time() + seconds;
    // A paused game (time scale 0) would never get there: then count wall-time frames instead.
    const double per_frame = Time::headless_frame * (time_.time_scale > 0.0f ? time_.time_scale : 1.0f);
    // A cap on the frame count: if seconds is 10 times per_frame, the limit is 12. A paused run
    // then makes 11 frames, while a running one stops sooner if game time reaches the target.
    const auto limit = static_cast<std::uint64_t>(std::ceil(seconds / per_frame + 1e-6)) + 1;
    std::uint64_t frames = 0;
    while (frames < limit && !quit_requested_ && (time_.time_scale <= 0.0f ? frames + 1 < limit : time_.time() + 1e-9 < target)) {
        step(Time::headless_frame);
        ++frames;
    }
    return frames;
}

}  // namespace fm
