#pragma once
// GLSL 3.30 sources of the renderer. The world is left-handed; the camera's view matrix already
// maps it into OpenGL's eye space, so shaders work in world coordinates.

namespace fm::app::shaders {

// Everything solid: meshes (instanced), terrain chunks (one world-space copy), grass and trees.
// Mode 1 turns each instance to face the camera about the vertical (billboards). A shrink range
// scales instances down to nothing between two camera distances, so that grass and trees fade
// in instead of popping.
inline constexpr const char* lit_vertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec4 a_tint;
layout(location = 8) in float a_dissolve;
uniform mat4 u_view_projection;
uniform vec3 u_camera;
uniform int u_mode;
uniform vec2 u_shrink;
uniform float u_gloss;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
out vec3 v_normal;
out vec4 v_color;
out vec3 v_world;
flat out float v_dissolve;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec3 origin = a_model3.xyz;
    float k = 1.0;
    if (u_shrink.y > 0.0) k = clamp((u_shrink.y - distance(origin, u_camera)) / max(u_shrink.y - u_shrink.x, 0.001), 0.0, 1.0);
    vec3 world;
    vec3 normal;
    if (u_mode == 1) {
        vec3 to_camera = u_camera - origin;
        to_camera.y = 0.0;
        vec3 facing = length(to_camera) > 0.001 ? normalize(to_camera) : vec3(0.0, 0.0, -1.0);
        vec3 right = cross(vec3(0.0, 1.0, 0.0), -facing);
        world = origin + (right * a_position.x * length(a_model0.xyz) + vec3(0.0, a_position.y * length(a_model1.xyz), 0.0)) * k;
        normal = normalize(facing + vec3(0.0, 0.6, 0.0));
    } else {
        world = (model * vec4(a_position * k, 1.0)).xyz;
        normal = mat3(model) * a_normal;
    }
    v_normal = normal;
    v_color = a_color * a_tint;
    v_world = world;
    v_dissolve = a_dissolve;
    if (u_gloss > 0.0) {
        // A shell catches the sun in a highlight and the sky along its outline, so a dark body
        // still shows where its head, legs and gaster are. Per corner and in the colour, not per
        // pixel nor in a varying of its own: a software rasteriser pays for every pixel drawn.
        vec3 n = normalize(normal);
        vec3 to_eye = normalize(u_camera - world);
        float facing = clamp(dot(n, to_eye), 0.0, 1.0);
        float edge = 1.0 - facing;
        float rim = edge * edge * edge;
        float h = max(dot(n, normalize(to_eye - u_sun_direction)), 0.0);
        float h4 = (h * h) * (h * h);
        v_color.rgb += u_gloss * (u_sun_color * h4 * h4 * 0.3 + (u_ambient * 1.3 + u_sun_color * 0.2) * rim * 0.35);
    }
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

inline constexpr const char* lit_fragment = R"(#version 330 core
in vec3 v_normal;
in vec4 v_color;
in vec3 v_world;
flat in float v_dissolve;
uniform vec3 u_camera;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
uniform int u_point_count;
uniform vec4 u_point_position[4];
uniform vec3 u_point_color[4];
uniform float u_near_fade;
out vec4 o_color;
// Where this pixel stands in a 4 x 4 dither pattern, 0 to 1.
float dither_threshold() {
    vec2 cell = mod(floor(gl_FragCoord.xy), 4.0);
    return (mod(cell.x * 2.0 + cell.y * 3.0, 4.0) * 4.0 + mod(cell.y * 2.0 + cell.x, 4.0) + 0.5) / 16.0;
}
void main() {
    float eye_distance = distance(v_world, u_camera);
    // Tall plants right by the camera dissolve in a dither pattern instead of filling the view.
    if (u_near_fade > 0.0 && eye_distance < u_near_fade && eye_distance / u_near_fade < dither_threshold()) discard;
    // A level of detail handing over to the next: the two copies share the pixels between them.
    if (v_dissolve != 0.0) {
        float t = dither_threshold();
        if (v_dissolve > 0.0 ? t < v_dissolve : t >= -v_dissolve) discard;
    }
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    // Light wraps a little past the terminator, and the sky fills from above: soft, readable shapes.
    float sun = clamp((dot(n, -u_sun_direction) + 0.25) / 1.25, 0.0, 1.0);
    vec3 light = u_ambient * (1.05 + 0.35 * n.y) + u_sun_color * sun * 0.8;
    for (int i = 0; i < u_point_count; ++i) {
        vec3 to_light = u_point_position[i].xyz - v_world;
        float d = length(to_light);
        float fall = clamp(1.0 - d / u_point_position[i].w, 0.0, 1.0);
        light += u_point_color[i] * fall * fall * max(dot(n, to_light / max(d, 0.001)), 0.0);
    }
    vec3 c = v_color.rgb * light;
    if (u_fog_range.y > 0.0) {
        float f = clamp((eye_distance - u_fog_range.x) / max(u_fog_range.y - u_fog_range.x, 0.001), 0.0, 1.0);
        c = mix(c, u_fog_color, f);
    }
    o_color = vec4(c, v_color.a);
}
)";

// The sky: one triangle over the screen at the far plane, coloured by the view direction.
inline constexpr const char* sky_vertex = R"(#version 330 core
uniform mat4 u_inverse_view_projection;
// The far and near ends of the view ray through this corner, before the division by w: they vary
// linearly over the screen, so the pixels get them interpolated instead of each paying for two
// matrix products.
out vec4 v_far;
out vec4 v_near;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    v_far = u_inverse_view_projection * vec4(p, 1.0, 1.0);
    v_near = u_inverse_view_projection * vec4(p, -1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* sky_fragment = R"(#version 330 core
in vec4 v_far;
in vec4 v_near;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform float u_sun_size;  // 0 hides the sun
out vec4 o_color;
void main() {
    vec3 dir = normalize(v_far.xyz / v_far.w - v_near.xyz / v_near.w);
    vec3 c = dir.y >= 0.0 ? mix(u_horizon, u_zenith, pow(clamp(dir.y, 0.0, 1.0), 0.55))
                          : mix(u_horizon, u_ground, clamp(-dir.y * 4.0, 0.0, 1.0));
    if (u_sun_size > 0.0) {
        // The disc is s^600 and the glow s^12, by squaring: a software rasteriser pays for
        // every pow at every pixel of the sky.
        float s = max(dot(dir, -u_sun_direction), 0.0);
        float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32;
        float s128 = s64 * s64, s256 = s128 * s128, s512 = s256 * s256;
        float disc = s512 * s64 * s16 * s8;
        c += u_sun_color * (disc * 1.2 + s8 * s4 * 0.18);
    }
    o_color = vec4(c, 1.0);
}
)";

}  // namespace fm::app::shaders
