/*
 * Turns the command line into an Options value, or into one error message. Options that take a
 * value are looked up in a table of small handlers, each of which checks the text and writes its
 * field; plain flags are matched by name in the loop. The first bad argument ends the parse and
 * leaves the options half filled, so a caller must look at the error before using them.
 */
#include "app/options.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

namespace fm::app {
namespace {

// Succeeds only when the whole text is a number that fits T. from_chars takes no leading space or
// plus sign and stops at the first character it cannot use, so the pointer must have reached the
// end: "12x" is refused, though out already holds 12 by then.
template <class T>
bool parse_number(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

}  // namespace

// Kept by hand beside the table in parse_options: an option added there needs its line here too.
std::string usage() {
    return "usage: formicary [options]\n"
           "  --headless              run without a window\n"
           "  --data-dir DIR          folder for saves and settings\n"
           "  --seed N                seed of the random source (default 1)\n"
           "  --species K             species of a new game (0, 1, 2)\n"
           "  --size S                world size of a new game (0 to 3)\n"
           "  --mode normal|sandbox   game mode of a new game\n"
           "  --load PATH             load a saved game\n"
           "  --seconds T             run T seconds of game time, then quit\n"
           "  --script FILE           timed input and actions\n"
           "  --save-at-end NAME      save the game under NAME before quitting\n"
           "  --report FILE|-         write a JSON report at the end ('-': standard output)\n"
           "  --report-agents         add one entry per agent to the report\n"
           "  --screenshot FILE       take a screenshot after --frames frames, then quit\n"
           "  --frames N              number of frames before the screenshot\n"
           "  --verbose               the developer log also to standard error\n"
           "  --help                  show this text\n";
}

ParseResult parse_options(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    using Handler = std::function<std::string(const std::string&)>;  // returns an error or ""
    // The handlers hold references into r.options, so they must not outlive this call.
    auto text = [](std::string& field) {
        return Handler([&field](const std::string& v) -> std::string {
            if (v.empty()) return "the value must not be empty";
            field = v;
            return {};
        });
    };
    auto whole = [](std::optional<int>& field, int lo, int hi, const char* what) {
        return Handler([&field, lo, hi, what](const std::string& v) -> std::string {
            int n = 0;
            // The field stays unset until a value passes, so a caller can tell 0 from not given.
            // For --size, "4" parses but is above hi, 3, and gives the message.
            if (!parse_number(v, n) || n < lo || n > hi)
                return std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
            field = n;
            return {};
        });
    };
    const std::map<std::string, Handler> valued = {
        {"--data-dir", text(o.data_dir)},
        {"--seed", [&o](const std::string& v) -> std::string {
             if (!parse_number(v, o.seed)) return "--seed must be a whole number from 0 to 18446744073709551615";
             // Tells an explicit --seed 1 from the default, which is also 1.
             o.seed_given = true;
             return {};
         }},
        {"--species", whole(o.species, 0, 99, "--species")},
        {"--size", whole(o.size, 0, 3, "--size")},
        {"--mode", [&o](const std::string& v) -> std::string {
             if (v == "normal") o.sandbox = false;
             else if (v == "sandbox") o.sandbox = true;
             else return "--mode must be 'normal' or 'sandbox'";
             return {};
         }},
        {"--load", text(o.load_path)},
        {"--seconds", [&o](const std::string& v) -> std::string {
             double s = 0;
             // from_chars also reads "inf" and "nan", and nan would pass the test against 0, hence
             // isfinite.
             if (!parse_number(v, s) || !std::isfinite(s) || s < 0) return "--seconds must be a number of seconds, 0 or more";
             o.seconds = s;
             return {};
         }},
        {"--script", text(o.script_path)},
        {"--save-at-end", text(o.save_at_end)},
        {"--report", text(o.report_path)},
        {"--screenshot", text(o.screenshot_path)},
        {"--frames", whole(o.frames, 1, 1000000000, "--frames")},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--report-agents") {
            o.report_agents = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            // No early return: a bad argument further on still makes the whole line an error.
            o.help = true;
        } else if (auto it = valued.find(a); it != valued.end()) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return r;
            }
            // "--report --report-agents" forgot the file name: the next option is no value.
            if (args[i + 1].starts_with("--")) {
                r.error = a + " needs a value, not the option '" + args[i + 1] + "'";
                return r;
            }
            // Moves i onto the value, so that the loop's own step reaches the next option: for
            // --seed 7 --headless, i goes from 0 to 1 here, then to 2.
            std::string err = it->second(args[++i]);
            if (!err.empty()) {
                r.error = err + " (got '" + args[i] + "')";
                return r;
            }
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // Tested after the loop so that the two options may come in either order.
    if (o.frames && o.screenshot_path.empty()) r.error = "--frames goes with --screenshot";
    return r;
}

}  // namespace fm::app
