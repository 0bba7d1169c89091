#pragma once
// The land beyond the terrain's square (which lies at the origin): a ring of ground continuing the
// edge heights outwards, so that the world does not end in the sky at the terrain's border (the
// nest lies beyond its z = 0 edge). It is shaded and coloured as the terrain is, so that the two
// meet without a seam. Only drawn: nobody walks on it and nothing collides with it.

namespace fm {
class Scene;
class SceneObject;
class TerrainData;
}  // namespace fm

namespace fm::content {

SceneObject& build_outer_ground(Scene& scene, const TerrainData& terrain);
// The height of the ground as drawn at a point in the terrain's coordinates: the terrain's inside
// its square, the land's mesh beyond it (between its rows' samples), for plants to stand on.
float drawn_land_height(const TerrainData& terrain, float x, float z);

}  // namespace fm::content
