// The chicken skins, built from low-poly procedural meshes and registered as templates
// named "Skin_<id>" (the catalog's _skinPrefab). Every skin has the parts the animator
// moves as children of its root, named body, head, wing_l, wing_r, leg_l and leg_r, the
// shared character Animator, and a CharacterAnimController whose upper body and splash
// effect are wired up.
#pragma once

#include <string>
#include <vector>

namespace content {

/// Registers every skin template, and the "skins" showcase (idempotent).
void RegisterSkinTemplates();
/// The names of the skin templates, in id order.
std::vector<std::string> SkinTemplateNames();

}  // namespace content
