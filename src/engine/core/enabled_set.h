#pragma once
// Components of one kind that are active and enabled, in hierarchy order, kept up to date by their
// own OnEnable/OnDisable, so per-frame code (layout, rendering) never searches the scene for them.
//
// Members are held by id, so a member destroyed without OnDisable (an engine torn down) just drops
// out. The order is re-derived only when membership changed or a cached path no longer holds.
#include "engine/core/hierarchy_order.h"
#include "engine/core/object.h"

#include <unordered_map>
#include <vector>

namespace engine {

class Component;

class EnabledSetBase {
public:
    void Add(Component& c);
    void Remove(Component& c);

protected:
    const std::vector<Component*>& Ordered();

private:
    struct Entry {
        ObjectId id;
        HierarchyPath path;
    };
    std::vector<Entry> entries_;
    std::unordered_map<uint32_t, size_t> where_;  // object slot -> index in entries_
    std::vector<Component*> ordered_;
    bool changed_ = false;
};

template <class T>
class EnabledSet : public EnabledSetBase {
public:
    // The members in hierarchy order; valid until the next Add, Remove or call.
    const std::vector<T*>& InHierarchyOrder() {
        const std::vector<Component*>& all = Ordered();
        typed_.resize(all.size());
        for (size_t i = 0; i < all.size(); ++i) typed_[i] = static_cast<T*>(all[i]);
        return typed_;
    }

private:
    std::vector<T*> typed_;
};

}  // namespace engine
