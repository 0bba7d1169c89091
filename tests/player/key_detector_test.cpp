/*
 * Plays timed key presses into a KeyDetector and checks which of six buttons report a click. A
 * press is scripted at the current engine time, seconds() runs the clock on, and the button's
 * listener appends its name to clicks, so both the order and the number of clicks can be compared.
 * The cases turn on the fifth of a second that must pass between two accepted keys, and on what a
 * hidden button does to that wait.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/fixture.hpp"
#include "engine/scene.hpp"
#include "engine/scripted_input.hpp"
#include "engine/ui/button.hpp"
#include "player/key_detector.hpp"

namespace fm::test {
namespace {

// Six buttons that write down their clicks, and the shortcut keys on them.
struct Shortcuts : EngineFixture, ::testing::Test {
    ScriptedInput input;
    std::vector<std::string> clicks;
    KeyDetector& keys = scene.create("Key Detector").add<KeyDetector>();
    std::map<std::string, ui::Button*> buttons;

    Shortcuts() {
        engine.input().set_source(&input);
        keys.mandibel_btn = &make("mandibles");
        keys.btn_eat = &make("eat");
        keys.interact_btn = &make("interact");
        keys.camera_btn = &make("camera");
        keys.phero_btn = &make("pheromone");
        keys.fly_btn = &make("fly");
        seconds(1.0);  // clear of the start, where no key has been accepted yet
    }
    // input is a member and is destroyed before the EngineFixture base, so the engine must let go
    // of it first.
    ~Shortcuts() override { engine.input().set_source(nullptr); }

    ui::Button& make(const std::string& name) {
        ui::Button& b = scene.create(name).add<ui::Button>();
        // The name is captured by value, because the parameter may refer to a temporary that is
        // gone when a click arrives.
        b.on_click.add_listener([this, name] { clicks.push_back(name); });
        buttons[name] = &b;
        return b;
    }
    void hide(const std::string& name) { buttons[name]->object().set_active(false); }
    double now() { return engine.time().time(); }
};

TEST_F(Shortcuts, EachKeyClicksItsButton) {
    const std::pair<Key, const char*> cases[] = {{Key::f, "mandibles"}, {Key::e, "eat"},       {Key::i, "interact"},
                                                 {Key::c, "camera"},    {Key::p, "pheromone"}, {Key::space, "fly"}};
    for (const auto& [key, button] : cases) {
        SCOPED_TRACE(button);
        clicks.clear();
        input.key_press(now(), key);
        seconds(0.5);
        EXPECT_EQ(clicks, std::vector<std::string>{button});
    }
}

TEST_F(Shortcuts, AHeldKeyRepeatsEveryFifthOfASecond) {
    input.key_press(now(), Key::f, 1.0);
    // Runs half a second past the release, so a click after it would be counted too.
    seconds(1.5);
    // Accepted at 0, 0.2, 0.4, 0.6 and 0.8 s of the second it is held, and at 1.0 s no more.
    EXPECT_EQ(clicks.size(), 5u);
}

TEST_F(Shortcuts, OneKeyPerFifthOfASecondInTheirOrder) {
    input.key_press(now(), Key::f);
    // A key that comes too soon is dropped, not queued: P adds no click in the half second that
    // follows.
    input.key_press(now(), Key::p);
    seconds(0.5);
    EXPECT_EQ(clicks, std::vector<std::string>{"mandibles"}) << "F and P together press only the mandibles";

    clicks.clear();
    input.key_press(now(), Key::p);
    input.key_press(now() + 0.1, Key::c);
    seconds(0.5);
    EXPECT_EQ(clicks, std::vector<std::string>{"pheromone"}) << "the second key came too soon";
}

TEST_F(Shortcuts, HiddenButtons) {
    for (const char* name : {"mandibles", "eat", "interact", "camera", "pheromone", "fly"}) hide(name);
    for (Key k : {Key::f, Key::i, Key::c, Key::p}) {
        input.key_press(now(), k);
        seconds(0.5);
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"mandibles", "interact", "camera", "pheromone"}))
        << "F, I, C and P click whether or not their button is shown";

    clicks.clear();
    input.key_press(now(), Key::e);  // a hidden eat button is not clicked, yet the key counts
    // At 0.1 s after E this is still inside the wait that E started, so P is dropped.
    input.key_press(now() + 0.1, Key::p);
    seconds(0.5);
    EXPECT_TRUE(clicks.empty());

    input.key_press(now(), Key::space);  // a hidden fly button leaves the timer alone
    // Only 0.05 s after space, P would be dropped if the hidden fly button had started the wait.
    input.key_press(now() + 0.05, Key::p);
    seconds(0.5);
    EXPECT_EQ(clicks, std::vector<std::string>{"pheromone"});
}

}  // namespace
}  // namespace fm::test
