#pragma once
// A listener of the event bus: a call that takes one argument of any type.
// Two callbacks are equal when they have the same receiver and the same operation,
// so a callback built afresh from (this, &Listener::OnEvent) removes the one
// registered earlier. A free function is its own identity; a lambda or other
// functor matches only itself and its copies.
#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/ref.h"

class EventCallback {
public:
    using Signature = void(const std::any&);

    EventCallback() = default;

    template <class R, class M>
        requires std::is_base_of_v<M, R>
    EventCallback(R* receiver, void (M::*method)(const std::any&)) {
        if (!receiver || !method) return;
        M* target = receiver;
        receiver_ = target;
        operation_ = std::make_shared<PointerOperation<void (M::*)(const std::any&)>>(method);
        call_ = [target, method](const std::any& param) { (target->*method)(param); };
        // Scene objects can die while still registered; a dead receiver is skipped, not called.
        if constexpr (std::is_base_of_v<engine::Object, R>) receiverObject_ = static_cast<engine::Object*>(receiver);
    }

    EventCallback(void (*function)(const std::any&)) {
        if (!function) return;
        operation_ = std::make_shared<PointerOperation<void (*)(const std::any&)>>(function);
        call_ = function;
    }

    // Lambdas without captures included: they stay unique instead of decaying to
    // a function pointer that every copy of the same code would share.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, EventCallback> && std::is_class_v<std::decay_t<F>> &&
                 std::is_invocable_v<std::decay_t<F>&, const std::any&>)
    EventCallback(F&& functor)
        : operation_(std::make_shared<UniqueOperation>()), call_(std::forward<F>(functor)) {}

    explicit operator bool() const { return static_cast<bool>(call_); }
    // False once the receiver scene object has been destroyed.
    bool IsReceiverAlive() const { return receiverObject_.IsUnset() || receiverObject_; }

    void operator()(const std::any& param) const {
        if (call_ && IsReceiverAlive()) call_(param);
    }

    friend bool operator==(const EventCallback& a, const EventCallback& b) {
        if (a.receiver_ != b.receiver_) return false;
        if (!a.operation_ || !b.operation_) return a.operation_ == b.operation_;
        return a.operation_->Same(*b.operation_);
    }

private:
    struct Operation {
        virtual ~Operation() = default;
        virtual bool Same(const Operation& other) const = 0;
    };
    template <class P>
    struct PointerOperation final : Operation {
        explicit PointerOperation(P p) : pointer(p) {}
        P pointer;
        bool Same(const Operation& other) const override {
            auto* o = dynamic_cast<const PointerOperation*>(&other);
            return o && o->pointer == pointer;
        }
    };
    struct UniqueOperation final : Operation {
        bool Same(const Operation& other) const override { return &other == this; }
    };

    const void* receiver_ = nullptr;
    std::shared_ptr<const Operation> operation_;
    std::function<Signature> call_;
    engine::Ref<engine::Object> receiverObject_;  // set only for scene-object receivers
};
