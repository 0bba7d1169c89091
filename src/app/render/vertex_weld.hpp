#pragma once
// Joins the vertices of a mesh that the GPU could not tell apart: the same place, normal and
// colour (as 8-bit channels). The sphere builders repeat each pole and seam point once per facet,
// and a software rasteriser shades every vertex of every instance, so a rough ant of a few dozen
// triangles costs almost half as much again without this.

#include "engine/mesh.hpp"

namespace fm::app {

// The mesh with each such group of vertices as one (the first of them), the triangles unchanged.
Mesh welded(const Mesh& mesh);

}  // namespace fm::app
