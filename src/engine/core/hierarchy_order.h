#pragma once
// Hierarchy order (roots in order, then depth first, an object before its children) for callbacks
// and query results that must come in that order, without walking the whole scene.
//
// A node's path is its root's index among the roots, then its index among its siblings at each
// level down; comparing paths lexicographically is comparing hierarchy order. Paths are cached by
// their users and checked in O(depth) before use, since the hierarchy rarely changes.
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class Transform;

using HierarchyPath = std::vector<uint32_t>;

// True when `path` still says where `t` is.
bool PathStillHolds(const Transform& t, const HierarchyPath& path, const std::vector<GameObject*>& roots);

// Paths of many nodes at once: one pass over the roots and over the children of each parent
// involved, not over the whole scene.
std::vector<HierarchyPath> FindPaths(const std::vector<GameObject*>& roots, const std::vector<const Transform*>& nodes);

}  // namespace engine
