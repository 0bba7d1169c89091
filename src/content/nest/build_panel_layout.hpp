#pragma once
// The build panel's layout on a canvas: a title, one button per build type (each with its
// checker and label), a line for refusals, and the close button as the last child.

namespace fm {
class Build_Panel;
class Nest_Info;
class Scene;
class SceneObject;
}  // namespace fm

namespace fm::content {

struct NestTemplates;

// Hidden until a build point shows it.
Build_Panel& build_build_panel(Scene& scene, SceneObject& canvas, Nest_Info& nest, const NestTemplates& templates);

}  // namespace fm::content
