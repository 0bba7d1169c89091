/*
 * Turns a script's text into timed callbacks on the input source. ScriptedInput parses the text
 * and hands back the commands it does not know; schedule checks each of these and hangs a lambda
 * on its time. The form of a command is checked at loading, but scene objects are looked up only
 * when its callback runs, so a missing name ends as a log line and not as a load error. The
 * callbacks hold the engine by reference, so it must outlive them.
 */
#include "app/script_runner.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "content/extra_ants.hpp"
#include "content/placement.hpp"
#include "engine/engine.hpp"
#include "engine/scripted_input.hpp"
#include "engine/ui/ui_actions.hpp"

namespace fm::app {
namespace {

// from_chars reads "nan" and "inf" too; a position must be a finite point.
bool to_float(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The test on ptr refuses trailing text: from "12abc" from_chars would take the 12 and report
    // success.
    return !text.empty() && ec == std::errc{} && ptr == end && std::isfinite(out);
}

// More ants than this would not fit the colony's lists in memory on a small machine.
constexpr int max_added_ants = 100000;

std::string line_error(const ScriptCommand& c, const std::string& message) {
    return ScriptError{c.line, message}.text();
}

// Checks one program command and schedules it; returns an error text or "".
std::string schedule(Engine& engine, ScriptedInput& input, const ScriptCommand& c, const ScriptHooks& hooks) {
    // Arguments are counted without the command's own name, so "quit" wants 0. An empty string
    // means the count is right.
    auto want = [&](std::size_t n, const char* usage) -> std::string {
        return c.args.size() == n ? std::string{} : line_error(c, std::string("usage: ") + usage);
    };
    if (c.name == "press") {
        if (auto e = want(1, "press NAME"); !e.empty()) return e;
        // The name is copied into the callback, since the command it comes from belongs to a list
        // that is gone once schedule_script returns. The other callbacks copy their values for the
        // same reason.
        input.at(c.time, [&engine, name = c.args[0]](InputState&) {
            if (ui::press(engine.scene(), name))
                engine.log().info("script: pressed '" + name + "'");
            else
                engine.log().warning("script: no usable button named '" + name + "'");
        });
    } else if (c.name == "show" || c.name == "hide") {
        if (auto e = want(1, c.name == "show" ? "show NAME" : "hide NAME"); !e.empty()) return e;
        input.at(c.time, [&engine, name = c.args[0], on = c.name == "show"](InputState&) {
            if (SceneObject* o = engine.scene().find(name, true))
                o->set_active(on);
            else
                engine.log().warning("script: nothing named '" + name + "' to " + (on ? "show" : "hide"));
        });
    } else if (c.name == "type") {
        if (auto e = want(2, "type FIELD TEXT"); !e.empty()) return e;
        input.at(c.time, [&engine, name = c.args[0], text = c.args[1]](InputState&) {
            // Several objects can share the name. Those without a text field, or whose field does
            // not take the text, are passed over, and the first that takes it ends the search.
            for (const auto& o : engine.scene().objects())
                if (o->name() == name)
                    if (ui::InputField* field = o->get<ui::InputField>(); field && ui::type(*field, text)) {
                        engine.log().info("script: typed into '" + name + "'");
                        return;
                    }
            engine.log().warning("script: no usable text field named '" + name + "'");
        });
    } else if (c.name == "screenshot") {
        if (auto e = want(1, "screenshot FILE"); !e.empty()) return e;
        // The hook is copied too, so the caller's ScriptHooks need not live until the callback
        // runs. Calling an empty std::function would throw, hence the test.
        input.at(c.time, [&engine, hook = hooks.screenshot, path = c.args[0]](InputState&) {
            if (hook)
                hook(path);
            else
                engine.log().info("script: no window, no screenshot '" + path + "'");
        });
    } else if (c.name == "time_scale") {
        if (auto e = want(1, "time_scale 0|1|2|4|8"); !e.empty()) return e;
        const std::string& v = c.args[0];
        // Zero is tested apart because it pauses the game and is not looked for among the speeds.
        // Comparing texts instead of numbers refuses spellings such as "08" or "+2", and leaves
        // only short plain numbers for the stoi below, which therefore cannot throw.
        const bool known = v == "0" || std::any_of(GameSpeed::speeds.begin(), GameSpeed::speeds.end(),
                                                   [&v](int speed) { return v == std::to_string(speed); });
        if (!known) return line_error(c, "time_scale is 0 (paused), 1, 2, 4 or 8");
        input.at(c.time, [&engine, speed = std::stoi(v)](InputState&) {
            if (speed == 0)
                engine.speed().pause();
            else
                engine.speed().set_speed(speed);
        });
    } else if (c.name == "window_focus") {
        if (auto e = want(1, "window_focus on|off"); !e.empty()) return e;
        if (c.args[0] != "on" && c.args[0] != "off") return line_error(c, "window_focus is 'on' or 'off'");
        input.at(c.time, [&engine, hook = hooks.window_focus, on = c.args[0] == "on"](InputState&) {
            if (hook)
                hook(on);
            else
                engine.log().info("script: no window to leave or come back to");
        });
    } else if (c.name == "quit") {
        if (auto e = want(0, "quit"); !e.empty()) return e;
        input.at(c.time, [&engine](InputState&) { engine.quit(); });
    } else if (c.name == "move_player") {
        if (auto e = want(3, "move_player X Y Z"); !e.empty()) return e;
        Vec3 to{0.0f};
        for (int i = 0; i < 3; ++i)
            if (!to_float(c.args[static_cast<std::size_t>(i)], to[i])) return line_error(c, "move_player needs three finite numbers");
        input.at(c.time, [&engine, to](InputState&) {
            if (SceneObject* player = engine.scene().find("player"))
                player->transform().set_position(to);
            else
                engine.log().info("script: no player yet");
        });
    } else if (c.name == "place") {
        if (auto e = want(4, "place NAME X Y Z"); !e.empty()) return e;
        Vec3 at{0.0f};
        // The name is args[0], so coordinate i stands at i + 1.
        for (int i = 0; i < 3; ++i)
            if (!to_float(c.args[static_cast<std::size_t>(i) + 1], at[i])) return line_error(c, "place needs three finite numbers");
        input.at(c.time, [&engine, name = c.args[0], at](InputState&) {
            if (content::place_template(engine.scene(), name, at))
                engine.log().info("script: placed '" + name + "'");
            else
                engine.log().warning("script: nothing named '" + name + "' to place");
        });
    } else if (c.name == "add_ants") {
        if (c.args.empty() || c.args.size() > 2) return line_error(c, "usage: add_ants N [entrance|everywhere]");
        int n = 0;
        const std::string& count = c.args[0];
        auto [ptr, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
        // Each test catches another kind of bad count: a number too large for an int sets ec, "5x"
        // leaves ptr short of the end, and "0" or "100001" falls outside the range.
        if (ec != std::errc{} || ptr != count.data() + count.size() || n < 1 || n > max_added_ants)
            return line_error(c, "add_ants needs a count from 1 to " + std::to_string(max_added_ants));
        // This value stands when the second argument is left out.
        content::AntSpread spread = content::AntSpread::everywhere;
        if (c.args.size() == 2 && !content::spread_by_name(c.args[1], spread))
            return line_error(c, "add_ants spreads the ants 'entrance' or 'everywhere'");
        input.at(c.time, [&engine, n, spread](InputState&) {
            const int added = content::add_colony_ants(engine.scene(), n, spread);
            if (added > 0)
                engine.log().info("script: added " + std::to_string(added) + " ants");
            else
                engine.log().warning("script: no colony standing to add ants to");
        });
    } else {
        // ScriptedInput leaves words it does not know to this function, so a misspelt command of
        // either kind ends up here.
        return line_error(c, "unknown command '" + c.name + "'");
    }
    return {};
}

}  // namespace

std::string schedule_script(Engine& engine, ScriptedInput& input, std::string_view text, const ScriptHooks& hooks) {
    // Check the program's own commands on a scratch timeline first, so that a bad line leaves
    // nothing scheduled, as ScriptedInput does for its own.
    ScriptedInput scratch;
    ScriptLoad load = scratch.load(text);
    if (!load.ok()) return load.error->text();
    // The callbacks made in this pass belong to scratch and go away with it; only the error texts
    // matter.
    for (const ScriptCommand& c : load.unhandled)
        if (std::string e = schedule(engine, scratch, c, hooks); !e.empty()) return e;

    load = input.load(text);
    // The results are not read here: schedule's checks depend on the command alone, and the same
    // text has just passed them.
    for (const ScriptCommand& c : load.unhandled) schedule(engine, input, c, hooks);
    return {};
}

std::string schedule_script_file(Engine& engine, ScriptedInput& input, const std::string& path, const ScriptHooks& hooks) {
    const std::string what = "cannot read the script '" + path + "'";
    std::error_code ec;
    // On Linux a folder can be opened as a stream and fails only when read, so it is told apart
    // first. With ec given, a missing path yields false instead of an exception and goes on to the
    // open below, which reports the reason.
    if (std::filesystem::is_directory(path, ec)) return what + ": it is a folder";
    std::ifstream in(path, std::ios::binary);
    // The reason is taken from errno, so no other call that may change it belongs between the open
    // and this line.
    if (!in) return what + ": " + std::error_code(errno, std::generic_category()).message();
    // Read in pieces, so that an endless file (a device, a pipe that never closes) stops at the bound.
    std::string text;
    std::array<char, 1 << 16> piece;
    // A read that meets the end fails but may still have brought bytes. A file of 70000 bytes
    // comes as 65536, then as a failed read with 4464; the next read brings none and ends the
    // loop.
    while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
        text.append(piece.data(), static_cast<std::size_t>(in.gcount()));
        // Exactly 16 MB still passes. Checking after each piece keeps the text from growing more
        // than one piece past the bound.
        if (text.size() > max_script_bytes) return what + ": it is larger than " + std::to_string(max_script_bytes >> 20) + " MB";
    }
    // The loop ends in the same way at the end of the file and on a device error; bad() tells them
    // apart, so that half a script is not scheduled as if it were whole.
    if (in.bad()) return what + ": a read error";
    if (std::string e = schedule_script(engine, input, text, hooks); !e.empty()) return path + ": " + e;
    return {};
}

}  // namespace fm::app
