/*
 * Builds a small tree of just the given objects and their ancestors, numbers the nodes among their
 * siblings and sorts the objects by the resulting index paths. The stages share `nodes`, in which
 * a parent is stored before its children, and `index`, which finds a transform's node. Sibling
 * numbers must be complete before the paths are built from them. No objects give no ranks.
 */
#include "engine/physics/hierarchy_order.h"

#include "engine/core/game_object.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

std::vector<uint32_t> HierarchyRanks(const std::vector<GameObject*>& roots, const std::vector<GameObject*>& objects) {
    // Sibling number of a node not found in its list, such as a root missing from `roots`; being
    // the largest value, it sorts last.
    constexpr uint32_t kUnknown = 0xffffffffu;
    struct Node {
        const Transform* t;
        int32_t parent;
        uint32_t sibling = kUnknown;
    };
    std::vector<Node> nodes;
    std::unordered_map<const Transform*, int32_t> index;
    index.reserve(objects.size() * 2);

    // Every object and its ancestors, parents before children.
    std::vector<const Transform*> chain;
    std::vector<int32_t> objectNode(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        chain.clear();
        const Transform* t = &objects[i]->transform();
        int32_t above = -1;
        // Climbs only as far as the first ancestor already stored, so shared ancestors are walked
        // once. Reaching the top leaves `above` at -1, the mark of a root.
        for (; t; t = t->parent()) {
            auto it = index.find(t);
            if (it != index.end()) {
                above = it->second;
                break;
            }
            chain.push_back(t);
        }
        // Walked from the topmost transform down, so that `above` already holds the parent's node
        // index.
        for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
            index.emplace(*c, static_cast<int32_t>(nodes.size()));
            nodes.push_back({*c, above});
            above = static_cast<int32_t>(nodes.size()) - 1;
        }
        objectNode[i] = index.at(&objects[i]->transform());
    }

    // Sibling indices: one pass over the roots, one over the children of each parent involved.
    for (size_t k = 0; k < roots.size(); ++k)
        if (auto it = index.find(&roots[k]->transform()); it != index.end()) nodes[it->second].sibling = static_cast<uint32_t>(k);
    std::vector<uint8_t> scanned(nodes.size(), 0);
    for (const Node& n : nodes) {
        // Several nodes may share a parent; its children are scanned for the first one only.
        if (n.parent < 0 || scanned[n.parent]) continue;
        scanned[n.parent] = 1;
        const auto& children = nodes[n.parent].t->children();
        for (size_t k = 0; k < children.size(); ++k)
            if (auto it = index.find(children[k]); it != index.end()) nodes[it->second].sibling = static_cast<uint32_t>(k);
    }

    // Each node's path of sibling indices from its root; depth first order is their lexicographic order.
    std::vector<uint32_t> pathStart(nodes.size() + 1, 0);
    std::vector<uint32_t> paths;
    for (size_t i = 0; i < nodes.size(); ++i) {
        size_t begin = paths.size();
        // Climbing yields the path backwards: child 2 of root 1 pushes 2, 1, reversed to 1, 2. The
        // root's own path, 1, is a prefix of that and sorts first, which puts parents before
        // children.
        for (int32_t n = static_cast<int32_t>(i); n >= 0; n = nodes[n].parent) paths.push_back(nodes[n].sibling);
        std::reverse(paths.begin() + static_cast<std::ptrdiff_t>(begin), paths.end());
        pathStart[i + 1] = static_cast<uint32_t>(paths.size());
    }
    std::vector<int32_t> order(objectNode);
    // An object passed twice has one node; nodes 4, 2, 4 become 2, 4, so duplicates do not leave
    // gaps in the ranks.
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return std::lexicographical_compare(paths.begin() + pathStart[a], paths.begin() + pathStart[a + 1],
                                            paths.begin() + pathStart[b], paths.begin() + pathStart[b + 1]);
    });
    std::vector<uint32_t> rankOfNode(nodes.size(), 0);
    for (size_t r = 0; r < order.size(); ++r) rankOfNode[order[r]] = static_cast<uint32_t>(r);
    std::vector<uint32_t> ranks(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) ranks[i] = rankOfNode[objectNode[i]];
    return ranks;
}

}  // namespace engine
