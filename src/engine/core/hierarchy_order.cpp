/*
 * Computes paths of sibling indices from a root down to given nodes, and tests whether a stored
 * path still matches its node. The first entry indexes roots and the rest index children lists, so
 * the third child of the second root has path [1, 2]. FindPaths shares ancestors and child scans
 * between the nodes of a batch, while PathStillHolds only looks at the recorded positions.
 */
#include "engine/core/hierarchy_order.h"

#include "engine/core/game_object.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

bool PathStillHolds(const Transform& t, const HierarchyPath& path, const std::vector<GameObject*>& roots) {
    const Transform* node = &t;
    size_t level = path.size();
    // Climbs the tree while level steps back through the path. For [1, 2], the child is checked at
    // index 2, then level is 1 and the root is checked at index 1.
    for (; node->parent(); node = node->parent()) {
        if (level <= 1) return false;
        --level;
        const auto& siblings = node->parent()->children();
        if (path[level] >= siblings.size() || siblings[path[level]] != node) return false;
    }
    return level == 1 && path[0] < roots.size() && &roots[path[0]]->transform() == node;
}

std::vector<HierarchyPath> FindPaths(const std::vector<GameObject*>& roots, const std::vector<const Transform*>& nodes) {
    constexpr uint32_t kUnknown = 0xffffffffu;
    struct Node {
        const Transform* t;
        int32_t parent;
        // Stays unknown when the topmost ancestor is not in roots; the path then starts with
        // 0xffffffff.
        uint32_t sibling = kUnknown;
    };
    std::vector<Node> tree;
    std::unordered_map<const Transform*, int32_t> index;
    index.reserve(nodes.size() * 2);

    // Every node and its ancestors, parents before children.
    std::vector<const Transform*> chain;
    std::vector<int32_t> asked(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        chain.clear();
        int32_t above = -1;
        for (const Transform* t = nodes[i]; t; t = t->parent()) {
            // An ancestor already indexed has its own ancestors in the tree too, so climbing can
            // stop, and repeated nodes or shared parents are added once.
            if (auto it = index.find(t); it != index.end()) {
                above = it->second;
                break;
            }
            chain.push_back(t);
        }
        for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
            index.emplace(*c, static_cast<int32_t>(tree.size()));
            tree.push_back({*c, above});
            above = static_cast<int32_t>(tree.size()) - 1;
        }
        asked[i] = index.at(nodes[i]);
    }

    // Sibling indices: one pass over the roots, one over the children of each parent involved.
    for (size_t k = 0; k < roots.size(); ++k)
        if (auto it = index.find(&roots[k]->transform()); it != index.end()) tree[it->second].sibling = static_cast<uint32_t>(k);
    std::vector<uint8_t> scanned(tree.size(), 0);
    for (const Node& n : tree) {
        if (n.parent < 0 || scanned[n.parent]) continue;
        scanned[n.parent] = 1;
        const auto& children = tree[n.parent].t->children();
        for (size_t k = 0; k < children.size(); ++k)
            if (auto it = index.find(children[k]); it != index.end()) tree[it->second].sibling = static_cast<uint32_t>(k);
    }

    std::vector<HierarchyPath> out(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Indices are gathered from the node up to its root, hence the reverse.
        for (int32_t n = asked[i]; n >= 0; n = tree[n].parent) out[i].push_back(tree[n].sibling);
        std::reverse(out[i].begin(), out[i].end());
    }
    return out;
}

}  // namespace engine
