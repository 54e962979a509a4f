#pragma once
// Ranks of scene objects in hierarchy order (roots in the given order, then depth first, an object
// before its children), for callbacks and query results that must come in that order.
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

// rank[i] belongs to objects[i]; the same object gets the same rank. Costs one pass over the roots
// and over the children of every parent involved, not over the whole scene.
std::vector<uint32_t> HierarchyRanks(const std::vector<GameObject*>& roots, const std::vector<GameObject*>& objects);

}  // namespace engine
