/*
 * Holds the renderer's GLSL as string literals: a lit pair for solid things and a sky pair. The
 * gradient macro is pasted into the lit vertex shader and the sky fragment shader by literal
 * concatenation, so fog and sky share one formula and must get the same three colour uniforms.
 * Feature blocks wait for names such as BILLBOARDS, EARTH or RIM; their defines have to go in
 * after the #version line, which GLSL wants first. The sky triangle takes its corners from
 * gl_VertexID and lands at depth 1, so over a buffer cleared to 1 it needs a depth test that
 * passes on equal.
 */
#pragma once
// GLSL 3.30 sources of the renderer. The world is left-handed; the camera's view matrix already
// maps it into OpenGL's eye space, so shaders work in world coordinates.

namespace fm::app::shaders {

// The sky's colour along a view direction, without sun or clouds: the zenith fading into the
// horizon's haze above, and below the horizon the haze over land too far to draw. The lit
// program fogs towards the same colour, so that the land melts into the sky behind it.
#define FM_SKY_GRADIENT_GLSL \
    "uniform vec3 u_zenith;\n" \
    "uniform vec3 u_horizon;\n" \
    "uniform vec3 u_ground;\n" \
    "vec3 sky_gradient(vec3 dir) {\n" \
    "    return dir.y >= 0.0 ? mix(u_horizon, u_zenith, sqrt(dir.y))\n" \
    "                        : mix(u_horizon, u_ground, clamp(-dir.y * 3.0, 0.0, 1.0));\n" \
    "}\n"

// Everything solid: meshes (instanced), terrain chunks (one world-space copy), grass and trees.
// Mode 1 turns each instance to face the camera about the vertical (billboards). A shrink range
// scales instances down to nothing between two distances from a point (the camera, or the ant the
// camera looks at), so that grass and trees fade in instead of popping.
// Each feature is compiled only into the programs of what uses it (LitProgram::Features):
// a software rasteriser runs both sides of every branch, so an unused feature behind a uniform
// still costs every vertex and pixel.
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
uniform vec3 u_shrink_from;
uniform float u_gloss;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
out vec3 v_normal;
out vec4 v_color;
out vec3 v_world;
flat out float v_dissolve;
// The sky's colour behind this vertex, which the fog fades into: over a triangle it changes too
// little to pay for at every pixel.
out vec3 v_fog_color;
)" FM_SKY_GRADIENT_GLSL R"(
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec3 world;
    vec3 normal;
#ifdef BILLBOARDS
    vec3 origin = a_model3.xyz;
    float k = 1.0;
    if (u_shrink.y > 0.0) k = clamp((u_shrink.y - distance(origin, u_shrink_from)) / max(u_shrink.y - u_shrink.x, 0.001), 0.0, 1.0);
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
#elif defined(FACING)
    // Turned about its length (the model's z axis) to face the camera (Mesh::faces_camera).
    vec3 origin = a_model3.xyz;
    vec3 across = cross(a_model2.xyz, u_camera - origin);
    float width = length(across);
    across = width > 1e-6 ? across * (length(a_model0.xyz) / width) : a_model0.xyz;
    world = origin + across * a_position.x + a_model1.xyz * a_position.y + a_model2.xyz * a_position.z;
    normal = mat3(model) * a_normal;
#else
    world = (model * vec4(a_position, 1.0)).xyz;
    normal = mat3(model) * a_normal;
#endif
    v_normal = normal;
    v_color = a_color * a_tint;
    v_world = world;
    vec3 to_world = world - u_camera;
    v_fog_color = sky_gradient(to_world / max(length(to_world), 0.001));
    v_dissolve = a_dissolve;
#ifdef GLOSS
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
#endif
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

// Shades in order: dissolve, normal, earth relief, light, grain, rim, fog. The 16 dither
// thresholds all differ, so copies with opposite v_dissolve split the pixels exactly: at 0.25 one
// drops the 4 lowest of 16 and at -0.25 the other draws just those. Sun light reaches zero at a
// dot product of -0.25, and a face square to the rays still gets 0.2. A point light's w is its
// reach: halfway out its strength is a quarter. The arrays hold four lights, so u_point_count must
// not exceed 4. A fog end of 0 turns fog off.
inline constexpr const char* lit_fragment = R"(#version 330 core
in vec3 v_normal;
in vec4 v_color;
in vec3 v_world;
flat in float v_dissolve;
uniform vec3 u_camera;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform vec2 u_fog_range;
uniform int u_point_count;
uniform vec4 u_point_position[4];
uniform vec3 u_point_color[4];
uniform float u_near_fade;
uniform sampler2D u_noise;
uniform float u_ground_detail;  // 0: no ground grain (everything but the ground)
in vec3 v_fog_color;
// Light from behind the shapes, towards their outlines: what moves in the dark nest reads against
// its walls (0: none).
uniform vec3 u_rim;
out vec4 o_color;
// A lattice point's number, from integer arithmetic: a sine's large arguments lose precision on
// a software rasteriser and show blocks, and the float hashes streak along an axis.
float hash2(vec2 p) {
    uvec2 q = uvec2(ivec2(p)) * uvec2(1597334673u, 3812015801u);
    return float((q.x ^ q.y) * 1597334673u) * (1.0 / 4294967296.0);
}
float noise2(vec2 x) {
    vec2 i = floor(x);
    vec2 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    vec2 e = vec2(1.0, 0.0);
    return mix(mix(hash2(i), hash2(i + e.xy), f.x), mix(hash2(i + e.yx), hash2(i + e.xx), f.x), f.y);
}
// Where this pixel stands in a 4 x 4 dither pattern, 0 to 1.
float dither_threshold() {
    vec2 cell = mod(floor(gl_FragCoord.xy), 4.0);
    return (mod(cell.x * 2.0 + cell.y * 3.0, 4.0) * 4.0 + mod(cell.y * 2.0 + cell.x, 4.0) + 0.5) / 16.0;
}
void main() {
    float eye_distance = distance(v_world, u_camera);
#ifdef DITHER
    // Tall plants right by the camera dissolve in a dither pattern instead of filling the view.
    if (u_near_fade > 0.0 && eye_distance < u_near_fade && eye_distance / u_near_fade < dither_threshold()) discard;
    // A level of detail handing over to the next: the two copies share the pixels between them.
    if (v_dissolve != 0.0) {
        float t = dither_threshold();
        if (v_dissolve > 0.0 ? t < v_dissolve : t >= -v_dissolve) discard;
    }
#endif
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 base = v_color.rgb;
#ifdef EARTH
    // The nest's earth: its colour and relief come from its world position, as no two clods of
    // soil are alike. A program of its own, since a software rasteriser runs both sides of a
    // branch and everything else would pay for it.
    {
        // Detail finer than a pixel would shimmer: the grain fades out where a pixel spans more
        // than a fraction of its size, far away or at a grazing angle.
        vec3 dpx = dFdx(v_world), dpy = dFdy(v_world);
        float pixel = max(length(dpx), length(dpy));
        float fine = clamp(1.5 - pixel * 6.0, 0.0, 1.0);
        // The nest's faces are flat and square to the axes: each takes the noise of its own
        // plane, half the work of noise in space.
        vec3 a = abs(n);
        vec2 uv = a.y > 0.7 ? v_world.xz : (a.x > a.z ? v_world.zy : v_world.xy);
        float clods = noise2(uv * 0.7);
        float grain = mix(0.5, noise2(uv * 3.1 + 11.0), fine);
        // The relief tilts the normal by the slope of a height over the surface, found from the
        // screen derivatives: no texture to fetch, and the mesh stays as flat as its colliders.
        // Only the clods shape it: the derivatives hold for blocks of 2 x 2 pixels, which a
        // finer relief would show.
        float h = clods * 0.6;
        vec3 r1 = cross(dpy, n), r2 = cross(n, dpx);
        float det = dot(dpx, r1);
        vec3 slope = sign(det) * (dFdx(h) * r1 + dFdy(h) * r2);
        n = normalize(abs(det) * n - slope);
        // Wavy bands of soil laid down over the years, lumps of darker and paler earth, and grit.
        float strata = sin(v_world.y * 2.2 + clods * 3.0);
        base *= 0.7 + 0.45 * clods + 0.18 * grain + 0.07 * strata;
        base = mix(base, v_color.rgb * 1.7, smoothstep(0.8, 0.9, grain) * 0.45);
    }
#endif
    // Light wraps a little past the terminator, and the sky fills from above: soft, readable shapes.
    float sun = clamp((dot(n, -u_sun_direction) + 0.25) / 1.25, 0.0, 1.0);
    vec3 light = u_ambient * (1.05 + 0.35 * n.y) + u_sun_color * sun * 0.8;
    for (int i = 0; i < u_point_count; ++i) {
        vec3 to_light = u_point_position[i].xyz - v_world;
        float d = length(to_light);
        float fall = clamp(1.0 - d / u_point_position[i].w, 0.0, 1.0);
        light += u_point_color[i] * fall * fall * max(dot(n, to_light / max(d, 0.001)), 0.0);
    }
#ifdef GROUND_GRAIN
    if (u_ground_detail > 0.0) {
        // Grain a few units across near by, and patches of drier and lusher ground over ten units
        // across that still read far away, where the mesh is too coarse to carry its own: one
        // look-up, as each one costs a software rasteriser dearly over the whole ground.
        vec2 noise = texture(u_noise, v_world.xz * 0.021).rg;
        base *= (0.8 + 0.4 * noise.r) * (0.84 + 0.32 * noise.g);
        base = mix(base, base * vec3(1.12, 1.05, 0.8), clamp((noise.g - 0.55) * 2.5, 0.0, 1.0) * u_ground_detail);
    }
#endif
#ifdef RIM
    if (u_rim != vec3(0.0)) {
        float r = 1.0 - max(dot(n, normalize(u_camera - v_world)), 0.0);
        light += u_rim * (r * r);
    }
#endif
    vec3 c = base * light;
    if (u_fog_range.y > 0.0) {
        float f = clamp((eye_distance - u_fog_range.x) / max(u_fog_range.y - u_fog_range.x, 0.001), 0.0, 1.0);
        c = mix(c, v_fog_color, f);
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

// Layers gradient, clouds, portal, then sun, so the portal replaces any cloud behind it while the
// sun adds to either. Adding 0.1 to dir.y keeps the cloud lookup finite at the horizon, and the
// tiny offset on the sun's xz keeps normalize from a zero vector when it stands overhead. The
// portal test needs dir.z above 0 and the eye south of the plane, so the ray's reach is positive:
// from z 10 to a plane at 30 with dir.z 0.5 it is 40. Clipping c to 1 before the glow keeps 1 - c
// from going negative: 0.6 with glow 0.5 becomes 0.77.
inline constexpr const char* sky_fragment = R"(#version 330 core
in vec4 v_far;
in vec4 v_near;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform float u_sun_size;     // 0 hides the sun
uniform float u_cloud_cover;  // 0 hides the clouds
uniform sampler2D u_noise;
// 1 in the nest: where the view ray crosses the plane z = u_portal.x going north, between x =
// u_portal.y and u_portal.z and above the floor height u_portal.w, the day sky shows.
uniform float u_daylight;
uniform vec4 u_portal;
uniform vec3 u_day_zenith;
uniform vec3 u_day_horizon;
out vec4 o_color;
)" FM_SKY_GRADIENT_GLSL R"(
void main() {
    vec3 eye = v_near.xyz / v_near.w;
    vec3 dir = normalize(v_far.xyz / v_far.w - eye);
    vec3 c = sky_gradient(dir);
    vec3 to_sun = -u_sun_direction;
    float s = max(dot(dir, to_sun), 0.0);
    // Powers by squaring: a software rasteriser pays for every pow at every pixel of the sky.
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
    if (u_cloud_cover > 0.0 && dir.y > 0.0) {
        // A layer of cloud overhead: seen at a slant it crowds towards the horizon, where it thins
        // into the haze. Each point is lit on the side towards the sun: where the cloud grows
        // thicker that way, the light has come through more of it.
        vec2 uv = dir.xz / (dir.y + 0.1) * 0.16;
        vec4 bank = texture(u_noise, uv);
        float cover = smoothstep(0.5, 0.8, bank.g) * smoothstep(0.0, 0.2, dir.y) * u_cloud_cover * 0.9;
        float sunward = dot(bank.ba - 0.5, normalize(to_sun.xz + vec2(1e-4)));
        float lit = clamp(0.8 - sunward * 0.5, 0.35, 1.0);
        vec3 cloud = mix(vec3(0.56, 0.62, 0.74), vec3(0.87, 0.9, 0.97), lit) + u_sun_color * s16 * 0.3;
        c = mix(c, cloud, cover);
    }
    if (u_daylight > 0.0 && dir.z > 0.0 && eye.z < u_portal.x) {
        vec3 at = eye + dir * ((u_portal.x - eye.z) / dir.z);
        if (at.x > u_portal.y && at.x < u_portal.z && at.y > u_portal.w)
            c = mix(u_day_horizon, u_day_zenith, sqrt(clamp(dir.y, 0.0, 1.0))) * 1.15;
    }
    if (u_sun_size > 0.0) {
        // A crisp disc about two degrees across in a glow; the haze swallows both below the horizon.
        // The glow brightens the sky towards white without reaching it, so that the disc still
        // stands out of it low over the bright horizon.
        float disc = smoothstep(0.99955, 0.99972, s);
        float above = smoothstep(-0.03, 0.02, dir.y);
        vec3 glow = min(u_sun_color * (s16 * s8 * 0.35 + s8 * 0.12) * above, vec3(1.0));
        c = min(c, vec3(1.0));
        c += (vec3(1.0) - c) * glow * 0.85 + u_sun_color * disc * 1.4 * above;
    }
    o_color = vec4(c, 1.0);
}
)";

}  // namespace fm::app::shaders

#undef FM_SKY_GRADIENT_GLSL
