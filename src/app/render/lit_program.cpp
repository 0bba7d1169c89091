#include "app/render/lit_program.hpp"

#include "app/render/shaders.hpp"

namespace fm::app {

bool LitProgram::build(Log& log) {
    if (!program_.build("lit", shaders::lit_vertex, shaders::lit_fragment, log)) return false;
    view_projection = program_.uniform("u_view_projection");
    camera = program_.uniform("u_camera");
    mode = program_.uniform("u_mode");
    shrink = program_.uniform("u_shrink");
    sun_direction = program_.uniform("u_sun_direction");
    sun_color = program_.uniform("u_sun_color");
    ambient = program_.uniform("u_ambient");
    zenith = program_.uniform("u_zenith");
    horizon = program_.uniform("u_horizon");
    ground = program_.uniform("u_ground");
    fog_range = program_.uniform("u_fog_range");
    point_count = program_.uniform("u_point_count");
    point_position = program_.uniform("u_point_position");
    point_color = program_.uniform("u_point_color");
    near_fade = program_.uniform("u_near_fade");
    noise = program_.uniform("u_noise");
    ground_detail = program_.uniform("u_ground_detail");
    return true;
}

}  // namespace fm::app
