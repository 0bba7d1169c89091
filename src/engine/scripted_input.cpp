/*
 * Turns a text script, or direct calls, into input events that are played back by time. Loading
 * checks the whole script first, then runs each known command through the same scheduling methods
 * that code can call directly. Those put actions into events_, keyed by time, and poll runs the
 * due ones on the InputState. A drag can span several polls, so its action only begins the touch,
 * and drags_ carries it until advance_drags ends it.
 */
#include "engine/scripted_input.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

namespace fm {
namespace {

// Frame times add up 1/60 s in float steps, so an event at 1.5 must not wait for 1.5000001.
constexpr double time_tolerance = 1e-6;

// Accepts the text only when all of it is one finite number: 1.5 passes, while 1.5s, an empty text
// and inf give nullopt. from_chars does read inf and nan, hence the isfinite test.
std::optional<double> parse_number(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Splits a line into words; a quoted word may hold spaces; `#` outside quotes ends the line.
std::optional<std::string> tokenize(std::string_view line, std::vector<std::string>& words) {
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // The carriage return counts as a blank so that lines ending in CR LF leave none in the
        // last word.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return "a quote is not closed";
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            // A quote or # also ends a bare word, so ab"c d" becomes the two words ab and c d, and
            // ab#c becomes ab.
            std::size_t stop = line.find_first_of(" \t\r#\"", i);
            if (stop == std::string_view::npos) stop = line.size();
            words.emplace_back(line.substr(i, stop - i));
            i = stop;
        }
    }
    return std::nullopt;
}

std::string single_quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Reads the arguments of one command; the first problem is kept as the line's error.
class ArgReader {
public:
    // The usage text supplies the argument names for error messages: KEY [SECONDS] gives KEY and
    // SECONDS. Its words must be parted by exactly one space, since an empty word has no front
    // character. Both arguments must outlive the reader, which keeps only views of them.
    ArgReader(std::span<const std::string> args, std::string_view usage) : args_(args) {
        for (std::size_t i = 0; i < usage.size();) {
            std::size_t stop = std::min(usage.find(' ', i), usage.size());
            std::string_view word = usage.substr(i, stop - i);
            if (word.front() == '[') word = word.substr(1, word.size() - 2);
            names_.push_back(word);
            i = stop + 1;
        }
    }

    bool has(std::size_t i) const { return i < args_.size(); }

    // A bad argument is recorded and 0 returned, so a command can read on without checks; load
    // drops the result once error is set. The index must be in range.
    float number(std::size_t i) {
        auto v = parse_number(args_[i]);
        if (!v) fail("expected a number for " + std::string(names_[i]) + ", got " + single_quoted(args_[i]));
        return v ? static_cast<float>(*v) : 0.0f;
    }
    double seconds(std::size_t i) {
        auto v = parse_number(args_[i]);
        if (!v || *v < 0.0) fail("expected seconds from 0 up for " + std::string(names_[i]) + ", got " + single_quoted(args_[i]));
        return v && *v >= 0.0 ? *v : 0.0;
    }
    double optional_seconds(std::size_t i) { return has(i) ? seconds(i) : 0.0; }
    Vec2 point(std::size_t i) { return {number(i), number(i + 1)}; }
    Key key(std::size_t i) {
        auto k = key_from_name(args_[i]);
        if (!k) fail("unknown key " + single_quoted(args_[i]));
        return k.value_or(Key::space);
    }
    int mouse_button(std::size_t i) {
        auto v = parse_number(args_[i]);
        // Compared as a number, so 1.0 passes as button 1, and 1.5 is refused before the cast
        // could cut it to 1.
        const bool valid = v && (*v == 0.0 || *v == 1.0 || *v == 2.0);
        if (!valid) fail("the mouse button is 0, 1 or 2, got " + single_quoted(args_[i]));
        return valid ? static_cast<int>(*v) : 0;
    }
    Axis axis(std::size_t i) {
        auto a = axis_from_name(args_[i]);
        if (!a) {
            std::string known;
            for (std::size_t n = 0; n < axis_count; ++n) known += (n ? ", " : "") + single_quoted(axis_name(static_cast<Axis>(n)));
            fail("unknown axis " + single_quoted(args_[i]) + " (the axes are " + known + ")");
        }
        return a.value_or(Axis::mouse_x);
    }

    std::optional<std::string> error;

private:
    void fail(std::string message) {
        if (!error) error = std::move(message);
    }

    std::span<const std::string> args_;
    std::vector<std::string_view> names_;
};

// Reads a command's arguments and returns the scheduling to do once the whole script is good.
using Schedule = std::function<void()>;

// One row of the command table. usage serves both the argument-count error and the argument names,
// so its words must match the positions that read uses. load checks min_args and max_args before
// calling read, which may therefore index the required arguments without asking has.
struct CommandForm {
    std::string_view name;
    std::string_view usage;
    std::size_t min_args, max_args;
    Schedule (*read)(ScriptedInput& s, double t, ArgReader& a);
};

// Each reader takes its arguments in order, so the first bad one is the one reported.
constexpr CommandForm command_forms[] = {
    {"key_down", "KEY", 1, 1, [](ScriptedInput& s, double t, ArgReader& a) -> Schedule {
         const Key k = a.key(0);
         // Values are captured by copy because the reader and its words are gone when the schedule
         // runs; s can be a reference, as load runs the schedule before it returns.
         return [&s, t, k] { s.key_down(t, k); };
     }},
    {"key_up", "KEY", 1, 1, [](ScriptedInput& s, double t, ArgReader& a) -> Schedule {
         const Key k = a.key(0);
         return [&s, t, k] { s.key_up(t, k); };
     }},
    {"key", "KEY [SECONDS]", 1, 2, [](ScriptedInput& s, double t, ArgReader& a) -> Schedule {
         const Key k = a.key(0);
         const double d = a.optional_seconds(1);
         return [&s, t, k, d] { s.key_press(t, k, d); };
     }},
    {"mouse_move", "X Y", 2, 2, [](ScriptedInput& s, double t, ArgReader& a) -> Schedule {
         const Vec2 p = a.point(0);
         return [&s, t, p] { s.mouse_move(t, p); };
     }},
    {"mouse_down", "BUTTON", 1, 1, [](ScriptedInput& s, double t, ArgReader& a) -> Schedule {
         const int b = a.mouse_button(0);
         return [&s, t, b] { s.mouse_down(t, b); };
     }},
    {"mouse_up", "BUTTON", 1, 1, [](ScriptedInput& s, double t, ArgReader& a) -> Schedule {
         const int b = a.mouse_button(0);
         return [&s, t, b] { s.mouse_up(t, b); };
     }},
    {"click", "BUTTON X Y", 3, 3, [](ScriptedInput& s, double t, ArgReader& a) -> Schedule {
         const int b = a.mouse_button(0);
         const Vec2 p = a.point(1);
         return [&s, t, b, p] { s.click(t, b, p); };
     }},
    {"wheel", "NOTCHES", 1, 1, [](ScriptedInput& s, double t, ArgReader& a) -> Schedule {
         const float n = a.number(0);
         return [&s, t, n] { s.wheel(t, n); };
     }},
    {"tap", "X Y", 2, 2, [](ScriptedInput& s, double t, ArgReader& a) -> Schedule {
         const Vec2 p = a.point(0);
         return [&s, t, p] { s.tap(t, p); };
     }},
    {"drag", "X1 Y1 X2 Y2 SECONDS", 5, 5, [](ScriptedInput& s, double t, ArgReader& a) -> Schedule {
         const Vec2 from = a.point(0);
         const Vec2 to = a.point(2);
         const double d = a.seconds(4);
         return [&s, t, from, to, d] { s.drag(t, from, to, d); };
     }},
    {"joystick", "X Y [SECONDS]", 2, 3, [](ScriptedInput& s, double t, ArgReader& a) -> Schedule {
         const Vec2 v = a.point(0);
         const double d = a.optional_seconds(2);
         return [&s, t, v, d] { s.joystick(t, v, d); };
     }},
    {"touchpad", "VALUE [SECONDS]", 1, 2, [](ScriptedInput& s, double t, ArgReader& a) -> Schedule {
         const float v = a.number(0);
         const double d = a.optional_seconds(1);
         return [&s, t, v, d] { s.touchpad(t, v, d); };
     }},
    {"axis", "NAME VALUE [SECONDS]", 2, 3, [](ScriptedInput& s, double t, ArgReader& a) -> Schedule {
         const Axis x = a.axis(0);
         const float v = a.number(1);
         const double d = a.optional_seconds(2);
         return [&s, t, x, v, d] { s.axis(t, x, v, d); };
     }},
};

}  // namespace

std::string ScriptError::text() const { return "line " + std::to_string(line) + ": " + message; }

// The time is on the clock passed to poll; an event whose time has already gone by runs at the
// next poll.
void ScriptedInput::at(double time, Action action) { events_.emplace(time, std::move(action)); }

void ScriptedInput::key_down(double time, Key key) {
    // A script's keys are the game's own, as a player's are under the default bindings.
    at(time, [key](InputState& s) {
        s.set_key(key, true);
        s.report_pressed(key);
    });
}

void ScriptedInput::key_up(double time, Key key) {
    at(time, [key](InputState& s) { s.set_key(key, false); });
}

// A press at 1.0 for 0.5 seconds queues the release at 1.5; with 0 seconds press and release fall
// due in the same poll.
void ScriptedInput::key_press(double time, Key key, double seconds) {
    key_down(time, key);
    key_up(time + seconds, key);
}

void ScriptedInput::mouse_move(double time, Vec2 position) {
    at(time, [position](InputState& s) { s.set_mouse_position(position); });
}

void ScriptedInput::mouse_down(double time, int button) {
    at(time, [button](InputState& s) { s.set_mouse_button(button, true); });
}

void ScriptedInput::mouse_up(double time, int button) {
    at(time, [button](InputState& s) { s.set_mouse_button(button, false); });
}

// All three events share one time, so this depends on events_ running equal times in the order
// they were added: the pointer must be in place before the button goes down.
void ScriptedInput::click(double time, int button, Vec2 position) {
    mouse_move(time, position);
    mouse_down(time, button);
    mouse_up(time, button);
}

void ScriptedInput::wheel(double time, float notches) {
    at(time, [notches](InputState& s) { s.add_mouse_wheel(notches); });
}

void ScriptedInput::tap(double time, Vec2 position) {
    at(time, [this, position](InputState& s) {
        // The finger is chosen when the event runs, since only then is it known which touches are
        // held: while a drag holds finger 0, a tap takes finger 1.
        const int finger = free_finger(s);
        s.touch_began(finger, position);
        s.touch_ended(finger, position);
    });
}

void ScriptedInput::drag(double time, Vec2 from, Vec2 to, double seconds) {
    // The action keeps this, so the object must not move while events wait.
    at(time, [this, time, from, to, seconds](InputState& s) {
        const int finger = free_finger(s);
        s.touch_began(finger, from);
        // Progress counts from the scheduled time, not from the poll that starts it, so a late
        // frame does not stretch the drag.
        drags_.push_back({finger, from, to, time, seconds, true});
    });
}

void ScriptedInput::joystick(double time, Vec2 value, double seconds) {
    at(time, [value](InputState& s) { s.set_joystick(value); });
    // Only a positive duration queues the return to the centre: a value set at 1 for 2 seconds is
    // reset at 3. With 0 no return is queued.
    if (seconds > 0.0) at(time + seconds, [](InputState& s) { s.set_joystick(Vec2{0.0f}); });
}

void ScriptedInput::touchpad(double time, float value, double seconds) {
    at(time, [value](InputState& s) { s.set_touchpad(value); });
    if (seconds > 0.0) at(time + seconds, [](InputState& s) { s.set_touchpad(0.0f); });
}

void ScriptedInput::axis(double time, Axis axis, float value, double seconds) {
    at(time, [axis, value](InputState& s) { s.set_axis(axis, value); });
    if (seconds > 0.0) at(time + seconds, [axis](InputState& s) { s.set_axis(axis, 0.0f); });
}

int ScriptedInput::free_finger(const InputState& state) const {
    int finger = 0;
    while (state.touch(finger)) ++finger;
    return finger;
}

void ScriptedInput::poll(InputState& state, double time) {
    state.set_screen_size(screen_size);
    // Actions may add events; those that are already due run in this frame too.
    while (!events_.empty() && events_.begin()->first <= time + time_tolerance) {
        // Taken out before it runs, so the action may add events and the loop then starts again
        // from the earliest one left.
        auto node = events_.extract(events_.begin());
        node.mapped()(state);
    }
    advance_drags(state, time);
}

void ScriptedInput::advance_drags(InputState& state, double time) {
    std::erase_if(drags_, [&](Drag& d) {
        // Tested before any move, so a drag of 0 seconds ends in the poll that began it and the
        // division below never has a zero divisor. The touch ends exactly at d.to, however far the
        // frame overshot.
        if (time + time_tolerance >= d.start + d.seconds) {
            state.touch_ended(d.finger, d.to);
            return true;
        }
        // The first poll sends no move, as the touch has only just begun at d.from. Later, a drag
        // from x 0 to 100 started at 2.0 for 1 second is at 25 when time is 2.25.
        if (!d.fresh) state.touch_moved(d.finger, glm::mix(d.from, d.to, static_cast<float>(std::clamp((time - d.start) / d.seconds, 0.0, 1.0))));
        d.fresh = false;
        return false;
    });
}

// Returns either an error or the commands it does not know. Nothing reaches events_ until every
// line has passed, so a refused script leaves the object as it was.
ScriptLoad ScriptedInput::load(std::string_view text) {
    ScriptLoad result;
    std::vector<Schedule> schedule;
    auto fail = [&](int line, std::string message) {
        result.error = ScriptError{line, std::move(message)};
        result.unhandled.clear();
        return result;
    };

    int line_number = 0;
    for (std::size_t start = 0; start <= text.size(); ++line_number) {
        std::size_t stop = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, stop - start);
        start = stop + 1;
        const int n = line_number + 1;

        std::vector<std::string> words;
        if (auto problem = tokenize(line, words)) return fail(n, *problem);
        if (words.empty()) continue;
        if (words[0] != "at") return fail(n, "a command line starts with 'at TIME', got " + single_quoted(words[0]));
        if (words.size() < 3) return fail(n, "expected 'at TIME COMMAND ARGUMENTS...'");
        auto time = parse_number(words[1]);
        if (!time || *time < 0.0) return fail(n, "the time is seconds from 0 up, got " + single_quoted(words[1]));

        const std::string& name = words[2];
        std::vector<std::string> args(words.begin() + 3, words.end());
        const auto* form = std::find_if(std::begin(command_forms), std::end(command_forms), [&](const CommandForm& f) { return f.name == name; });
        if (form == std::end(command_forms)) {
            // An unknown command is not an error: it goes back to the caller with its line, time
            // and arguments, whose number is not checked.
            result.unhandled.push_back({n, *time, name, std::move(args)});
            continue;
        }
        if (args.size() < form->min_args || args.size() > form->max_args)
            return fail(n, name + " takes " + std::string(form->usage) + ", got " + std::to_string(args.size()) + " argument" + (args.size() == 1 ? "" : "s"));
        ArgReader reader(args, form->usage);
        Schedule s = form->read(*this, *time, reader);
        if (reader.error) return fail(n, name + ": " + *reader.error);
        schedule.push_back(std::move(s));
    }
    // Schedules run in script order, so commands with equal times are added in the order they are
    // written.
    for (const Schedule& s : schedule) s();
    return result;
}

}  // namespace fm
