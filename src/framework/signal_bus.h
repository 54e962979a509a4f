#pragma once
// The signal bus of a run: one instance per signal class, made on first request, with listeners
// called synchronously in subscription order.
//
// A bus belongs to its run: the game scene's Bootstrap owns one, so the run's subscriptions end
// with it and nothing ever empties a bus wholesale. SignalBus::Get reaches the newest live bus;
// without a run (tests of single components, tools) there is one outside every run.
//
// Adding a listener returns a Connection: the listener stays until the connection is dropped
// (Disconnect, or the holder's destruction; components keep theirs in a `Connections` member).
// A connection that outlives its bus is inert.
//
// Listener identity, for "adding the same handler twice has no effect" (the second connection is
// empty and the first one keeps the listener):
//   AddListener(owner, &Owner::Method)  the pair (owner object, member function)
//   AddListener(&FreeFunction)          the function
//   AddListener(key, lambda)            the caller's key (any address it owns, e.g. `this`)
// A listener whose owner (or key) is an engine object holds it by weak handle: once the object is
// destroyed the listener is skipped and dropped, even before its connection is.
#include "engine/core/object.h"

#include <array>
#include <cstdint>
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

// What a connection points into: a signal's listener list, shared so it can outlive the signal.
class ListenerList {
public:
    virtual ~ListenerList() = default;
    virtual void Remove(uint64_t id) = 0;
};

class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<ListenerList> list, uint64_t id) : list_(std::move(list)), id_(id) {}
    Connection(Connection&& other) noexcept : list_(std::move(other.list_)), id_(other.id_) { other.id_ = 0; }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            list_ = std::move(other.list_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    // Removes the listener; one removed during a dispatch is not called by the rest of it.
    void Disconnect() {
        if (auto list = list_.lock(); list && id_ != 0) list->Remove(id_);
        list_.reset();
        id_ = 0;
    }
    // Holds a listener on a bus that still exists.
    bool connected() const { return id_ != 0 && !list_.expired(); }

private:
    std::weak_ptr<ListenerList> list_;
    uint64_t id_ = 0;
};

// The connections one holder keeps; dropped together when it goes.
class Connections {
public:
    Connections& operator+=(Connection c) {
        held_.push_back(std::move(c));
        return *this;
    }

private:
    std::vector<Connection> held_;
};

class SignalBase {
public:
    virtual ~SignalBase() = default;
    virtual size_t ListenerCount() const = 0;
};

template <class... Args>
class Signal : public SignalBase {
public:
    using Handler = std::function<void(Args...)>;

    // Method may be declared in a base class of Owner.
    template <class Owner, class Declarer, class = std::enable_if_t<std::is_base_of_v<Declarer, Owner>>>
    Connection AddListener(Owner* owner, void (Declarer::*method)(Args...)) {
        Declarer* self = owner;
        if constexpr (std::is_base_of_v<engine::Object, Owner>) {
            engine::Ref<Owner> weak(owner);
            return Add(ListenerKey::Of(self, method), weak.Id(), [weak, method](Args... args) {
                if (Declarer* live = weak.Get()) (live->*method)(args...);
            });
        } else {
            return Add(ListenerKey::Of(self, method), {}, [self, method](Args... args) { (self->*method)(args...); });
        }
    }
    Connection AddListener(void (*fn)(Args...)) { return Add(ListenerKey::Of(nullptr, fn), {}, fn); }
    Connection AddListener(const void* key, Handler handler) {
        return Add(ListenerKey::OfKey(key), {}, std::move(handler));
    }
    Connection AddListener(const engine::Object* key, Handler handler) {
        return Add(ListenerKey::OfKey(key), key ? key->Id() : engine::ObjectId{}, std::move(handler));
    }

    // Calls every listener in subscription order before returning. Listeners added meanwhile
    // are called from the next dispatch on.
    void Dispatch(Args... args) {
        std::shared_ptr<List> list = list_;  // the walk stays valid even if the bus goes meanwhile
        const size_t n = list->entries.size();
        ++list->dispatching;
        for (size_t i = 0; i < n && i < list->entries.size(); ++i) {
            // Removed, or its owner destroyed, maybe by a listener before it.
            if (list->entries[i].removed || !Live(list->entries[i])) continue;
            Handler h = list->entries[i].handler;  // copy: a listener may subscribe others
            h(args...);
        }
        --list->dispatching;
    }

    size_t ListenerCount() const override {
        size_t count = 0;
        for (const auto& l : list_->entries) count += !l.removed && Live(l);
        return count;
    }

private:
    struct Listener {
        uint64_t id = 0;
        ListenerKey key;
        engine::ObjectId owner;  // null when the owner is not an engine object
        Handler handler;
        bool removed = false;
    };
    static bool Live(const Listener& l) { return l.owner.IsNull() || engine::objects::Find(l.owner); }

    struct List final : ListenerList {
        std::vector<Listener> entries;
        int dispatching = 0;
        uint64_t lastId = 0;
        void Remove(uint64_t id) override {
            for (auto& l : entries)
                if (l.id == id) l.removed = true;
            Sweep();
        }
        // Removed and dead entries go here, never during a dispatch, which walks the list by
        // index. A new object at a dead one's address is then a new listener, not a duplicate.
        void Sweep() {
            if (dispatching == 0) std::erase_if(entries, [](const Listener& l) { return l.removed || !Live(l); });
        }
    };

    Connection Add(const ListenerKey& key, engine::ObjectId owner, Handler handler) {
        list_->Sweep();
        for (const auto& l : list_->entries)
            if (!l.removed && l.key == key) return {};
        const uint64_t id = ++list_->lastId;
        list_->entries.push_back({id, key, owner, std::move(handler)});
        return Connection(list_, id);
    }
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

class SignalBus {
public:
    // A new bus becomes the current one until it goes.
    SignalBus();
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // This bus's one instance of signal class S, made on first request.
    template <class S>
    S& Of() {
        static_assert(std::is_base_of_v<SignalBase, S>, "S must be a signal class");
        auto it = signals_.find(typeid(S));
        if (it == signals_.end()) it = signals_.emplace(typeid(S), std::make_unique<S>()).first;
        return static_cast<S&>(*it->second);
    }
    // The current bus's instance of S.
    template <class S>
    static S& Get() {
        return Current().Of<S>();
    }
    // The newest live bus, else the one outside every run.
    static SignalBus& Current();
    // Live listeners over every signal of this bus (leak checks across scene reloads).
    size_t ListenerCount() const;
    static size_t ListenerTotal() { return Current().ListenerCount(); }

private:
    struct OutsideEveryRun {};
    explicit SignalBus(OutsideEveryRun) {}
    std::unordered_map<std::type_index, std::unique_ptr<SignalBase>> signals_;
};

}  // namespace Vornel
