#pragma once
// Builds object trees from scene and template JSON, and copies live trees.
//
// Object:   {"id"?, "name", "tag"?, "layer"?, "active"?, "transform"?: {"position", "rotation", "scale"},
//            "components"?: [{"type": "<class>", "id"?, "enabled"?, <field>: <value>...}],
//            "children"?: [object...]}
// Instance: {"instance": "templates/x", "id"?, "name"?, "tag"?, "layer"?, "active"?, "transform"?,
//            "overrides"?: {"<child path, '' for the root>": {"<class>": {fields}, "active"?, "name"?,
//            "transform"?}}, "children"?: [object...]}
// References: {"ref": "<id>"} (an object, or the first component of the field's type on it; ids of a
// template are reached from outside as "<instance id>/<inner id>"), {"asset": "configs/x"},
// {"template": "templates/x"}.
#include "engine/core/type_registry.h"

#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// Builds the roots of a scene file detached from the scene. False with one message naming the file,
// the object and the field; nothing is left behind then.
bool BuildScene(Engine& engine, const std::string& scenePath, std::vector<GameObject*>& roots, std::string& error);
// Builds one template file as a detached tree.
GameObject* BuildTemplate(Engine& engine, const std::string& templatePath, std::string& error);
// The JSON form of a tree, as CloneTree reads it.
Json SerializeTree(Engine& engine, const GameObject& root);
// A detached deep copy through that JSON form; references inside the tree point into the copy,
// others stay. Instantiate copies with CopyTree (engine/core/tree_copy.h), which gives the same tree
// without the text; this one is what it is held to.
GameObject* CloneTree(Engine& engine, const GameObject& original, std::string& error);

}  // namespace engine
