#include "engine/core/enabled_set.h"

#include "engine/core/engine.h"

#include <algorithm>

namespace engine {

void EnabledSetBase::Add(Component& c) {
    entries_.push_back({c.Id(), {}});
    changed_ = true;
}

void EnabledSetBase::Remove(Component& c) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == c.Id(); });
    if (it != entries_.end()) entries_.erase(it);
    changed_ = true;
}

const std::vector<Component*>& EnabledSetBase::Ordered() {
    ordered_.clear();
    if (entries_.empty()) return ordered_;
    std::vector<GameObject*> roots = Engine::Get().RootObjects();
    size_t live = 0;
    bool moved = changed_;
    for (Entry& e : entries_) {
        auto* c = static_cast<Component*>(objects::Find(e.id));
        if (!c) continue;
        if (!moved && !PathStillHolds(c->transform(), e.path, roots)) moved = true;
        entries_[live++] = std::move(e);
    }
    entries_.resize(live);
    if (moved) {
        std::vector<const Transform*> nodes;
        nodes.reserve(entries_.size());
        for (const Entry& e : entries_) nodes.push_back(&static_cast<Component*>(objects::Find(e.id))->transform());
        std::vector<HierarchyPath> paths = FindPaths(roots, nodes);
        for (size_t i = 0; i < entries_.size(); ++i) entries_[i].path = std::move(paths[i]);
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return a.path < b.path; });
        changed_ = false;
    }
    for (const Entry& e : entries_) ordered_.push_back(static_cast<Component*>(objects::Find(e.id)));
    return ordered_;
}

}  // namespace engine
