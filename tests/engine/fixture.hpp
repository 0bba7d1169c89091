#pragma once
// A quiet engine with an empty scene and a data folder of its own, stepped in headless frames.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace fm::test {

// A fresh temporary folder, removed with everything in it when the owner goes.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "formicary-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// A developer log that keeps its lines for the test and off the terminal.
inline Log quiet_log() {
    Log l;
    l.echo_to_stderr = false;
    return l;
}

struct EngineFixture {
    TempFolder data_folder;
    Engine engine{[this] {
        EngineConfig c;
        c.log_to_stderr = false;
        c.data_dir = data_folder.path;
        return c;
    }()};
    Scene& scene = engine.scene();
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.step(Time::headless_frame);
    }
    void seconds(double s) { engine.run_for(s); }
};

}  // namespace fm::test
