#pragma once
// Multicast callback list: subscribers run synchronously in subscription order.
// A subscriber added during a call is not called until the next call.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Add(Handler h) {
        Token t = ++nextToken_;
        handlers_.push_back({t, std::move(h)});
        return t;
    }
    void Remove(Token t) {
        for (auto& e : handlers_)
            if (e.token == t) e.token = 0;
        dirty_ = true;
    }
    Token operator+=(Handler h) { return Add(std::move(h)); }

    void Invoke(Args... args) {
        size_t n = handlers_.size();
        ++depth_;
        for (size_t i = 0; i < n; ++i) {
            if (handlers_[i].token == 0) continue;
            auto h = handlers_[i].fn;  // copy: a handler may change the list
            h(args...);
        }
        if (--depth_ == 0 && dirty_) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    void Clear() {
        for (auto& e : handlers_) e.token = 0;
        dirty_ = true;
        if (depth_ == 0) Compact();
    }
    size_t Count() const {
        size_t c = 0;
        for (auto& e : handlers_) c += e.token != 0;
        return c;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        Token token;
        Handler fn;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
        dirty_ = false;
    }
    std::vector<Entry> handlers_;
    Token nextToken_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
