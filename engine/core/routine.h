#pragma once
// Routines: C++20 coroutines run by the frame loop on behalf of a behaviour.
//
//   Routine Blink() {
//       co_await WaitForSeconds{0.5f};      // game time; stands still at time scale 0
//       co_await WaitForSecondsRealtime{1}; // real time
//       co_await WaitForNextFrame{};
//       co_await WaitUntil{[&] { return ready; }};
//       co_await Other();                   // starts Other on the same behaviour and waits for it
//   }
//   Coroutine c = behaviour->StartCoroutine(Blink());
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;

struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForSecondsRealtime {
    float seconds = 0;
};
struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

class Routine;

namespace detail {

struct RoutineState;

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, FixedUpdate, Until, While, Routine, Start };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> awaited;
    std::coroutine_handle<> child;  // for Start: an unstarted routine to run and await
};

}  // namespace detail

// Handle of a started routine. Copies share the routine; an empty handle is "none".
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}

    bool IsRunning() const;
    bool empty() const { return state_ == nullptr; }
    explicit operator bool() const { return state_ != nullptr; }
    bool operator==(const Coroutine& other) const { return state_ == other.state_; }
    const std::shared_ptr<detail::RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<detail::RoutineState> state_;
};

class Routine {
public:
    struct promise_type {
        detail::WaitRequest request;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            detail::WaitRequest request;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) { h.promise().request = std::move(request); }
            void await_resume() const noexcept {}
        };

        static Awaiter Make(detail::WaitKind kind, double seconds = 0, std::function<bool()> predicate = {},
                            std::shared_ptr<detail::RoutineState> awaited = {}) {
            Awaiter a;
            a.request.kind = kind;
            a.request.seconds = seconds;
            a.request.predicate = std::move(predicate);
            a.request.awaited = std::move(awaited);
            return a;
        }
        Awaiter await_transform(const WaitForSeconds& w) { return Make(detail::WaitKind::GameTime, w.seconds); }
        Awaiter await_transform(const WaitForSecondsRealtime& w) { return Make(detail::WaitKind::RealTime, w.seconds); }
        Awaiter await_transform(WaitForNextFrame) { return Make(detail::WaitKind::NextFrame); }
        Awaiter await_transform(std::nullptr_t) { return Make(detail::WaitKind::NextFrame); }
        Awaiter await_transform(WaitForEndOfFrame) { return Make(detail::WaitKind::EndOfFrame); }
        Awaiter await_transform(WaitForFixedUpdate) { return Make(detail::WaitKind::FixedUpdate); }
        Awaiter await_transform(WaitUntil w) { return Make(detail::WaitKind::Until, 0, std::move(w.predicate)); }
        Awaiter await_transform(WaitWhile w) { return Make(detail::WaitKind::While, 0, std::move(w.predicate)); }
        Awaiter await_transform(const Coroutine& c) { return Make(detail::WaitKind::Routine, 0, {}, c.state()); }
        Awaiter await_transform(Routine&& r);
        // Anything that can describe itself as a condition (scene loads, for one).
        template <class T>
            requires requires(const T& t) {
                { t.AsWait() } -> std::convertible_to<WaitUntil>;
            }
        Awaiter await_transform(const T& t) {
            return await_transform(WaitUntil(t.AsWait()));
        }
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the unstarted coroutine over to the scheduler.
    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
