#pragma once
// A quiet engine with an empty scene, stepped in headless frames.

#include "engine/engine.hpp"

namespace fm::test {

struct EngineFixture {
    Engine engine{[] {
        EngineConfig c;
        c.log_to_stderr = false;
        c.data_dir = std::filesystem::temp_directory_path() / "formicary-tests-unused";
        return c;
    }()};
    Scene& scene = engine.scene();
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.step(Time::headless_frame);
    }
    void seconds(double s) { engine.run_for(s); }
};

}  // namespace fm::test
