#include "engine/core/enabled_set.h"

#include "engine/core/engine.h"

#include <algorithm>

namespace engine {

void EnabledSetBase::Add(Component& c) {
    changed_ = true;
    if (auto it = where_.find(c.Id().index); it != where_.end()) {
        // The slot's earlier object left without OnDisable (or this is a repeated Add).
        entries_[it->second] = {c.Id(), {}};
        return;
    }
    where_[c.Id().index] = entries_.size();
    entries_.push_back({c.Id(), {}});
}

void EnabledSetBase::Remove(Component& c) {
    auto it = where_.find(c.Id().index);
    // The lookup key is only the slot index, so the full id is compared too: a stale component
    // must not evict the newer one that took over its slot.
    if (it == where_.end() || !(entries_[it->second].id == c.Id())) return;
    // Order is derived again on the next walk, so the last entry may fill the gap.
    size_t at = it->second;
    where_.erase(it);
    if (at + 1 != entries_.size()) {
        // Removing index 1 of 4 entries moves entry 3 into index 1, and where_ must follow it
        // there.
        entries_[at] = std::move(entries_.back());
        where_[entries_[at].id.index] = at;
    }
    entries_.pop_back();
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
        // Moving an entry onto itself would empty its path, and every path be found again next time.
        if (&entries_[live] != &e) entries_[live] = std::move(e);
        ++live;
    }
    if (live != entries_.size()) {
        entries_.resize(live);
        moved = true;
    }
    if (moved) {
        std::vector<const Transform*> nodes;
        nodes.reserve(entries_.size());
        for (const Entry& e : entries_) nodes.push_back(&static_cast<Component*>(objects::Find(e.id))->transform());
        std::vector<HierarchyPath> paths = FindPaths(roots, nodes);
        for (size_t i = 0; i < entries_.size(); ++i) entries_[i].path = std::move(paths[i]);
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return a.path < b.path; });
        where_.clear();
        for (size_t i = 0; i < entries_.size(); ++i) where_[entries_[i].id.index] = i;
        changed_ = false;
    }
    for (const Entry& e : entries_) ordered_.push_back(static_cast<Component*>(objects::Find(e.id)));
    return ordered_;
}

}  // namespace engine
