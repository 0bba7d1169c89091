#pragma once
// Where the starting nest lies. The terrain shapes the ground around the entrance from these
// numbers and the nest pieces are built from them, so the two always meet.

namespace fm::content::nest_site {

// Level ground around the entrance; everything of the nest lies below it.
inline constexpr float ground_height = 132.0f;

// Cross-section shared by every tunnel: room for two ants side by side.
inline constexpr float tunnel_width = 6.0f;
inline constexpr float tunnel_height = 4.0f;
inline constexpr float wall_thickness = 1.0f;
inline constexpr float floor_thickness = 0.5f;
inline constexpr float chamber_height = 8.0f;

// Docks sit this far above the floor at the middle of an opening: the build point's downward
// check then starts above the floor of a piece placed there, never inside it.
inline constexpr float dock_height = 1.0f;

// The entrance tunnel runs straight along -z at x = entrance_x, from the mouth on the surface down
// to the home chamber. Inside the terrain square (z >= 0) it is an open cutting, because a
// heightfield cannot roof it over without sealing the way in; from the terrain's edge on
// (portal_z) it is roofed.
inline constexpr float entrance_x = 481.0f;
inline constexpr float mouth_z = 18.0f;
inline constexpr float portal_z = 0.0f;
// The home chamber's floor, and the outer face of its north wall where the tunnel arrives.
inline constexpr float home_floor = 121.207f;
inline constexpr float home_north_z = -6.0f;
// Half width over the cutting's outer wall faces: the walls are wide enough to hide the
// terrain's slope down into the cutting and the ground beside it whose shading that slope bends
// (up to two sample spacings beyond the sunk band), so that their tops meet level ground.
inline constexpr float cutting_half_width = 9.0f;
// The cutting's walls stand this much proud of the ground so that their tops do not flicker
// against the terrain.
inline constexpr float cutting_lip = 0.05f;
// The cutting's walls slope down to the floor over this much of their width: earth banks. They
// stay over the ground the terrain sinks for the cutting, one sample spacing beyond the corridor,
// or the ground's slope would show through them.
inline constexpr float cutting_bank = 1.9f;

// Height of the entrance tunnel's floor at z: a straight ramp from the mouth to the home chamber.
constexpr float entrance_floor(float z) {
    return home_floor + (z - home_north_z) * (ground_height - home_floor) / (mouth_z - home_north_z);
}

}  // namespace fm::content::nest_site
