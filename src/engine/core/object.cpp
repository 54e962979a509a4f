#include "engine/core/object.h"

#include "engine/core/type_registry.h"

#include <typeindex>
#include <vector>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> freeList;
    size_t live = 0;
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

Object::Object() {
    Table& t = table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[id_.index];
    s.object = nullptr;
    ++s.generation;
    t.freeList.push_back(id_.index);
    --t.live;
}

const TypeInfo* Object::Type() const { return TypeRegistry::Find(std::type_index(typeid(*this))); }

Object* objects::Find(ObjectId id) {
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t objects::LiveCount() { return table().live; }

}  // namespace engine
