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

}  // namespace fm::content
