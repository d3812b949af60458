#pragma once
// A list of callbacks that UI controls raise (button clicks, the joystick's touch-down).
// A listener is removed by the token AddListener returned, or by the same receiver and
// member function it was added with, so an object can unsubscribe what it subscribed.
// A receiver that is a scene object is held by Ref: once destroyed its listener is
// skipped, and copies made by Instantiate re-point receivers inside the copied tree.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/guarded.h"
#include "engine/core/ref.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Token = std::uint64_t;
    using Callback = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : nextToken_(other.nextToken_) {
        for (const auto& e : other.entries_)
            if (!e->removed) entries_.push_back(std::make_shared<Entry>(*e));
    }
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) *this = UiEvent(other);
        return *this;
    }
    UiEvent(UiEvent&&) noexcept = default;
    UiEvent& operator=(UiEvent&&) noexcept = default;

    Token AddListener(Callback callback) {
        auto e = std::make_shared<Entry>();
        e->callback = std::move(callback);
        return Add(std::move(e));
    }

    template <class T>
    Token AddListener(T* receiver, void (T::*method)(Args...)) {
        auto e = std::make_shared<Entry>();
        e->methodType = &typeid(method);
        e->sameMethod = [method](const void* other) {
            return *static_cast<const decltype(method)*>(other) == method;
        };
        if constexpr (std::is_base_of_v<Object, T>) {
            e->object = Ref<Object>(static_cast<Object*>(receiver));
            e->callback = [ref = e->object, method](Args... args) {
                if (Object* o = ref.get()) (static_cast<T*>(o)->*method)(args...);
            };
        } else {
            e->receiver = receiver;
            e->callback = [receiver, method](Args... args) { (receiver->*method)(args...); };
        }
        return Add(std::move(e));
    }

    bool RemoveListener(Token token) {
        return RemoveWhere([token](const Entry& e) { return e.token == token; });
    }

    template <class T>
    bool RemoveListener(T* receiver, void (T::*method)(Args...)) {
        return RemoveWhere([&](const Entry& e) {
            if (!e.methodType || *e.methodType != typeid(method)) return false;
            const void* who = nullptr;
            if constexpr (std::is_base_of_v<Object, T>) {
                who = static_cast<const Object*>(receiver);
                if (e.object.get() != who) return false;
            } else {
                if (e.receiver != receiver) return false;
            }
            return e.sameMethod(&method);
        });
    }

    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }

    // Listeners whose receiver object is gone are not counted.
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& e : entries_)
            if (!e->removed && !Dead(*e)) ++n;
        return n;
    }

    // Listeners added while it runs wait for the next call; those removed meanwhile are skipped.
    void Invoke(Args... args) {
        auto snapshot = entries_;
        bool prune = false;
        for (const auto& e : snapshot) {
            if (e->removed) continue;
            if (Dead(*e)) {
                prune = true;
                continue;
            }
            detail::Guarded("UI event listener", [&] { e->callback(args...); });
        }
        if (prune) RemoveWhere([](const Entry& e) { return Dead(e); });
    }

private:
    struct Entry {
        Token token = 0;
        Callback callback;
        Ref<Object> object;              // the receiver, when it is a scene object
        const void* receiver = nullptr;  // any other receiver
        const std::type_info* methodType = nullptr;
        std::function<bool(const void*)> sameMethod;
        bool removed = false;
    };

    static bool Dead(const Entry& e) { return !e.object.IsUnset() && !e.object; }

    Token Add(std::shared_ptr<Entry> e) {
        e->token = ++nextToken_;
        Token t = e->token;
        entries_.push_back(std::move(e));
        return t;
    }

    template <class P>
    bool RemoveWhere(P&& pred) {
        bool any = false;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (pred(**it)) {
                (*it)->removed = true;
                it = entries_.erase(it);
                any = true;
            } else {
                ++it;
            }
        }
        return any;
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    Token nextToken_ = 0;
};

}  // namespace engine
