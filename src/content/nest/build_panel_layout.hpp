#pragma once
// The build panel's contents, laid into the pop-up the player's canvas keeps for it (a title and
// a close button): one button per build type in two columns, each with its checker and label,
// and a line for refusals; the close button is moved to the end so that it stays the last child.

namespace fm {
class Build_Panel;
class Nest_Info;
class Scene;
class SceneObject;
}  // namespace fm

namespace fm::content {

struct NestTemplates;

Build_Panel& build_build_panel(SceneObject& popup, Nest_Info& nest, const NestTemplates& templates);

}  // namespace fm::content
