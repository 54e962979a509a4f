#pragma once
// Every scene object, component and asset is an Object with a slot in one table.
// Ref<T> stores (index, generation) of the slot: once the object is freed the slot's
// generation moves on and every old Ref reads as null instead of dangling.
#include "engine/core/slot_pool.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

struct TypeInfo;

struct ObjectId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    bool IsNull() const { return index == 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    ObjectId Id() const { return id_; }
    // The registered type of the most derived class (null for unregistered classes).
    const TypeInfo* Type() const;

private:
    ObjectId id_;
};

namespace objects {
namespace detail {
// The object table's slots, read inline by every handle: the game reads some three million
// handles a minute, and a call per read was a tenth of a bot run. The table points them anew
// whenever it grows.
using Slot = SlotPool<Object*, ObjectId>::Slot;
inline constinit const Slot* slots = nullptr;
inline constinit size_t slotCount = 0;
}  // namespace detail

// The live object in a slot, or null when the id is stale.
inline Object* Find(ObjectId id) {
    if (id.index == 0 || id.index >= detail::slotCount) return nullptr;
    const detail::Slot& s = detail::slots[id.index];
    return s.generation == id.generation ? s.value : nullptr;
}
// For walks over many handles: the slot of a handle some steps ahead, then its object a few steps
// later, so their loads overlap with the work on the ones before.
void PrefetchSlot(ObjectId id);
void PrefetchObject(ObjectId id);
size_t LiveCount();
// Logs that a handle was dereferenced with no object behind it, naming the place by the return
// addresses that lead there (module+offset, for addr2line): operator-> takes no source location.
[[gnu::cold]] void ReportDeadDereference(ObjectId id, const char* typeName);
}  // namespace objects

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        Object* o = objects::Find(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Deref(); }
    T& operator*() const { return *Deref(); }
    // Whether the object lives asks nothing of T: a handle to a class only declared can be tested.
    explicit operator bool() const { return objects::Find(id_) != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return objects::Find(id_) == nullptr; }
    ObjectId Id() const { return id_; }
    // Set by the loader after it has checked the target's type.
    void SetId(ObjectId id) { id_ = id; }

private:
    T* Deref() const {
        T* p = Get();
        if (!p) [[unlikely]]
            objects::ReportDeadDereference(id_, typeid(T).name());
        return p;
    }

    ObjectId id_;
};

// A configuration asset: loaded from JSON once and shared for the life of the process.
class Asset : public Object {
public:
    // Path under assets/ without the extension, e.g. "configs/game_config".
    std::string assetPath;
};

}  // namespace engine
