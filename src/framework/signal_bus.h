#pragma once
// The signal bus: one instance per signal class, made on first request, with listeners called
// synchronously in subscription order.
//
// Listener identity, for "adding the same handler twice has no effect":
//   AddListener(owner, &Owner::Method)  the pair (owner object, member function)
//   AddListener(&FreeFunction)          the function
//   AddListener(key, lambda)            the caller's key (any address it owns, e.g. `this`)
// Nothing removes a single listener: SignalBus::Clear() forgets every instance and subscription.
// A listener whose owner (or key) is an engine object holds it by weak handle: once the object is
// destroyed the listener is skipped and dropped, so a dispatch between a scene reload and the next
// Clear never reaches a destroyed system.
//
// Clear() does not free the old instances: a sender that kept a reference from before the clear
// still dispatches safely, to nobody (its listeners were forgotten with the rest). The few retired
// instances of each run are kept for the life of the process.
#include "engine/core/object.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Vornel {

struct ListenerKey {
    const void* object = nullptr;
    std::type_index type = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    bool operator==(const ListenerKey&) const = default;

    static ListenerKey OfKey(const void* key) {
        ListenerKey k;
        k.object = key;
        return k;
    }
    template <class Fn>
    static ListenerKey Of(const void* object, Fn fn) {
        static_assert(sizeof(Fn) <= sizeof(method), "handler pointer too large for a listener key");
        ListenerKey k;
        k.object = object;
        k.type = typeid(Fn);
        std::memcpy(k.method.data(), &fn, sizeof(Fn));
        return k;
    }
};

class SignalBase {
public:
    virtual ~SignalBase() = default;
    virtual void RemoveAllListeners() = 0;
    virtual size_t ListenerCount() const = 0;
};

template <class... Args>
class Signal : public SignalBase {
public:
    using Handler = std::function<void(Args...)>;

    // Method may be declared in a base class of Owner.
    template <class Owner, class Declarer, class = std::enable_if_t<std::is_base_of_v<Declarer, Owner>>>
    void AddListener(Owner* owner, void (Declarer::*method)(Args...)) {
        Declarer* self = owner;
        if constexpr (std::is_base_of_v<engine::Object, Owner>) {
            engine::Ref<Owner> weak(owner);
            Add(ListenerKey::Of(self, method), weak.Id(), [weak, method](Args... args) {
                if (Declarer* live = weak.Get()) (live->*method)(args...);
            });
        } else {
            Add(ListenerKey::Of(self, method), {}, [self, method](Args... args) { (self->*method)(args...); });
        }
    }
    void AddListener(void (*fn)(Args...)) { Add(ListenerKey::Of(nullptr, fn), {}, fn); }
    void AddListener(const void* key, Handler handler) { Add(ListenerKey::OfKey(key), {}, std::move(handler)); }
    void AddListener(const engine::Object* key, Handler handler) {
        Add(ListenerKey::OfKey(key), key ? key->Id() : engine::ObjectId{}, std::move(handler));
    }

    // Calls every listener in subscription order before returning. Listeners added meanwhile
    // are called from the next dispatch on.
    void Dispatch(Args... args) {
        const size_t n = listeners_.size();
        ++dispatching_;
        for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
            if (!Live(listeners_[i])) continue;  // its owner was destroyed, maybe by a listener before it
            Handler h = listeners_[i].handler;  // copy: a listener may subscribe others
            h(args...);
        }
        --dispatching_;
    }

    void RemoveAllListeners() override { listeners_.clear(); }
    size_t ListenerCount() const override {
        size_t count = 0;
        for (const auto& l : listeners_) count += Live(l);
        return count;
    }

private:
    struct Listener {
        ListenerKey key;
        engine::ObjectId owner;  // null when the owner is not an engine object
        Handler handler;
    };
    static bool Live(const Listener& l) { return l.owner.IsNull() || engine::objects::Find(l.owner); }
    void Add(const ListenerKey& key, engine::ObjectId owner, Handler handler) {
        // Dead owners' entries go here, never during a dispatch, which walks the list by index. A
        // new object at a dead one's address is then a new listener, not a duplicate.
        if (dispatching_ == 0) std::erase_if(listeners_, [](const Listener& l) { return !Live(l); });
        for (const auto& l : listeners_)
            if (l.key == key) return;
        listeners_.push_back({key, owner, std::move(handler)});
    }
    std::vector<Listener> listeners_;
    int dispatching_ = 0;
};

class SignalBus {
public:
    // The one instance of signal class S, made on first request.
    template <class S>
    static S& Get() {
        static_assert(std::is_base_of_v<SignalBase, S>, "S must be a signal class");
        auto& live = State().live;
        auto it = live.find(typeid(S));
        if (it == live.end()) it = live.emplace(typeid(S), std::make_unique<S>()).first;
        return static_cast<S&>(*it->second);
    }
    // Forgets every signal instance and so every subscription; the next Get makes a fresh one.
    static void Clear();
    // Live listeners over every signal instance (leak checks across scene reloads).
    static size_t ListenerTotal();

private:
    struct Instances {
        std::unordered_map<std::type_index, std::unique_ptr<SignalBase>> live;
        std::vector<std::unique_ptr<SignalBase>> retired;
    };
    static Instances& State();
};

}  // namespace Vornel
