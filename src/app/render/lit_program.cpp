/*
 * Builds one variant of the lit shader pair from a set of feature bits, then stores its uniform
 * locations for the setters and the renderer to write through. Locations belong to one linked
 * program, so each variant keeps its own set.
 */
#include "app/render/lit_program.hpp"

#include <string>
#include <utility>

#include "app/render/shaders.hpp"

namespace fm::app {

// A failed build returns before any location is stored, so on a fresh object they all stay -1.
bool LitProgram::build(Log& log, unsigned features) {
    std::string switches;
    // Features 6, gloss_light | dither, give the two lines #define GLOSS and #define DITHER.
    for (const auto& [feature, name] : {std::pair{billboards, "BILLBOARDS"}, std::pair{gloss_light, "GLOSS"}, std::pair{dither, "DITHER"},
                                        std::pair{ground_grain, "GROUND_GRAIN"}, std::pair{outline, "RIM"}, std::pair{earth, "EARTH"},
                                        std::pair{facing, "FACING"}})
        if (features & feature) switches += std::string("#define ") + name + "\n";
    // The variant's switches go right after the version line, which must come first.
    std::string vertex = shaders::lit_vertex, fragment = shaders::lit_fragment;
    vertex.insert(vertex.find('\n') + 1, switches);
    fragment.insert(fragment.find('\n') + 1, switches);
    const std::string name = "lit " + std::to_string(features);
    if (!program_.build(name.c_str(), vertex.c_str(), fragment.c_str(), log)) return false;
    // glUniform calls ignore location -1, which lets the setters run on a variant without that
    // uniform.
    view_projection = program_.uniform("u_view_projection");
    camera = program_.uniform("u_camera");
    mode = program_.uniform("u_mode");
    shrink = program_.uniform("u_shrink");
    shrink_from = program_.uniform("u_shrink_from");
    sun_direction = program_.uniform("u_sun_direction");
    sun_color = program_.uniform("u_sun_color");
    ambient = program_.uniform("u_ambient");
    zenith = program_.uniform("u_zenith");
    horizon = program_.uniform("u_horizon");
    ground = program_.uniform("u_ground");
    fog_range = program_.uniform("u_fog_range");
    point_count = program_.uniform("u_point_count");
    // Location of the array's first element: the renderer adds i to reach light i.
    point_position = program_.uniform("u_point_position");
    point_color = program_.uniform("u_point_color");
    near_fade = program_.uniform("u_near_fade");
    noise = program_.uniform("u_noise");
    ground_detail = program_.uniform("u_ground_detail");
    rim = program_.uniform("u_rim");
    gloss = program_.uniform("u_gloss");
    return true;
}

}  // namespace fm::app
