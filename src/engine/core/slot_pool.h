#pragma once
// Generational slots behind weak handles. A value lives in a slot of a growing table and its handle
// is (index, generation); freeing the slot moves its generation on, so every old handle reads as
// empty instead of reaching whatever reuses the slot. Slot 0 is never used, so a default handle
// is never live. T is a pointer or an owning pointer; a free slot holds T{}.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class T, class Id>
class SlotPool {
public:
    SlotPool() : slots_(1) {}

    Id Add(T value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[index];
        s.value = std::move(value);
        ++live_;
        return Id{index, s.generation};
    }

    // What a handle names, or null once its slot was freed.
    auto Get(Id id) const {
        if (id.index == 0 || id.index >= slots_.size()) return Raw(T{});
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? Raw(s.value) : Raw(T{});
    }

    // Frees a live handle's slot and hands its value back; a stale handle frees nothing.
    T Remove(Id id) {
        if (!Get(id)) return T{};
        Slot& s = slots_[id.index];
        T out = std::move(s.value);
        s.value = T{};
        ++s.generation;
        free_.push_back(id.index);
        --live_;
        return out;
    }

    // Starts loading a handle's slot, or (once the slot is near) what it names, for a walk that
    // will reach it a few steps later.
    void PrefetchSlot(Id id) const {
        if (id.index < slots_.size()) __builtin_prefetch(&slots_[id.index]);
    }
    void PrefetchValue(Id id) const {
        if (id.index < slots_.size()) __builtin_prefetch(Raw(slots_[id.index].value));
    }

    size_t live() const { return live_; }
    // Slots, free ones included, for a walk by index; At(i) is null for a free slot.
    size_t slotCount() const { return slots_.size(); }
    auto At(size_t index) const { return Raw(slots_[index].value); }

    struct Slot {
        T value{};
        uint32_t generation = 1;
    };
    // The slots themselves, for a reader that looks handles up without a call (the object table's):
    // valid until the next Add.
    const Slot* data() const { return slots_.data(); }

private:
    static auto Raw(const T& v) {
        if constexpr (std::is_pointer_v<T>) return v;
        else return v.get();
    }

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

}  // namespace engine
