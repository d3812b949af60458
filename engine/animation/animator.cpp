/*
 * Holds named parameters and a small state machine in vectors searched by name. The typed setters
 * and getters go through Expect, which checks name and type and warns through ReportOnce. Update
 * feeds the frame time to Step, which advances the state clock and may switch state; Step and Play
 * both switch through Enter. The current state is an index, which stays valid because states are
 * only appended, and it starts at the first one added.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

namespace engine {

namespace {

const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float: return "Float";
        case AnimatorControllerParameterType::Int: return "Int";
        case AnimatorControllerParameterType::Bool: return "Bool";
        case AnimatorControllerParameterType::Trigger: return "Trigger";
    }
    return "?";
}

// currentStateName returns a reference, so the no-state case needs a string that outlives the
// call.
const std::string kNoState;
// Frame times are float sums: a state within this of its end has reached it.
constexpr float kTimeSlack = 1e-5f;

}  // namespace

// The key decides what counts as a repeat, not the message. A duplicate declaration, a failed Play
// and a broken transition share the "state:" prefix, so the first warning for a name silences the
// others.
void Animator::ReportOnce(const std::string& key, const std::string& message) const {
    if (!reported_.insert(key).second) return;
    const char* owner = gameObject() ? gameObject()->name.c_str() : "?";
    Debug::LogWarning(StrFormat("animator on '%s': %s", owner, message.c_str()));
}

void Animator::AddParameter(const std::string& name, AnimatorControllerParameterType type) {
    if (Find(name)) {
        ReportOnce("declared:" + name, StrFormat("parameter '%s' is declared twice", name.c_str()));
        return;
    }
    AnimatorParameter p;
    p.name = name;
    p.type = type;
    parameters_.push_back(p);
}

void Animator::AddState(const std::string& name, float duration, bool loop, const std::string& next) {
    if (State(name)) {
        ReportOnce("state:" + name, StrFormat("state '%s' is declared twice", name.c_str()));
        return;
    }
    // NaN and infinity become 0, as do negative lengths, so a non-looping state with such a
    // duration ends on its next Step at normal speed. The next name is not checked here, so it may
    // refer to a state added later.
    states_.push_back({name, std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f, loop, next});
}

void Animator::AddTransition(const std::string& from, const std::string& trigger, const std::string& to) {
    // Names are resolved only in Step, so states and triggers may be declared afterwards. The
    // order added is the priority order.
    transitions_.push_back({from, trigger, to});
}

// The pointer goes into parameters_, and a later AddParameter can reallocate that vector, so don't
// keep it.
AnimatorParameter* Animator::Find(const std::string& name) {
    for (AnimatorParameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorParameter* Animator::Find(const std::string& name) const {
    return const_cast<Animator*>(this)->Find(name);
}

// Const so that getters can use it, yet it returns a writable pointer for the setters. A missing
// name and a wrong type share one key, so each name warns once for either.
AnimatorParameter* Animator::Expect(const std::string& name, AnimatorControllerParameterType type) const {
    auto* p = const_cast<Animator*>(this)->Find(name);
    if (!p) {
        ReportOnce("parameter:" + name, StrFormat("parameter '%s' does not exist", name.c_str()));
        return nullptr;
    }
    if (p->type != type) {
        ReportOnce("parameter:" + name,
                   StrFormat("parameter '%s' is a %s, not a %s", name.c_str(), TypeName(p->type), TypeName(type)));
        return nullptr;
    }
    return p;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (auto* p = Expect(name, AnimatorControllerParameterType::Float)) p->floatValue = value;
}

float Animator::GetFloat(const std::string& name) const {
    const auto* p = Expect(name, AnimatorControllerParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (auto* p = Expect(name, AnimatorControllerParameterType::Int)) p->intValue = value;
}

int Animator::GetInteger(const std::string& name) const {
    const auto* p = Expect(name, AnimatorControllerParameterType::Int);
    return p ? p->intValue : 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (auto* p = Expect(name, AnimatorControllerParameterType::Bool)) p->boolValue = value;
}

bool Animator::GetBool(const std::string& name) const {
    const auto* p = Expect(name, AnimatorControllerParameterType::Bool);
    return p && p->boolValue;
}

void Animator::SetTrigger(const std::string& name) {
    // Triggers share boolValue with bools, and the type check keeps SetBool away from them.
    // Setting a trigger twice before it is consumed fires it once.
    if (auto* p = Expect(name, AnimatorControllerParameterType::Trigger)) p->boolValue = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (auto* p = Expect(name, AnimatorControllerParameterType::Trigger)) p->boolValue = false;
}

bool Animator::GetTrigger(const std::string& name) const {
    const auto* p = Expect(name, AnimatorControllerParameterType::Trigger);
    return p && p->boolValue;
}

const AnimatorState* Animator::State(const std::string& name) const {
    for (const AnimatorState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// Expects a valid index. Entering the current state again restarts it, and time left over from the
// previous state is dropped.
void Animator::Enter(std::size_t state) {
    current_ = state;
    stateTime_ = 0;
}

void Animator::Play(const std::string& stateName) {
    const AnimatorState* s = State(stateName);
    if (!s) {
        ReportOnce("state:" + stateName, StrFormat("state '%s' does not exist", stateName.c_str()));
        return;
    }
    // The pointer is into states_, so subtracting the start of the array gives the index.
    Enter(static_cast<std::size_t>(s - states_.data()));
}

const std::string& Animator::currentStateName() const {
    return current_ < states_.size() ? states_[current_].name : kNoState;
}

float Animator::normalizedTime() const {
    if (current_ >= states_.size()) return 0.0f;
    const float d = states_[current_].duration;
    // A zero-length state reads as finished, which also avoids dividing by zero. A looping 2 s
    // state at 5 s gives 2.5.
    return d > 0 ? stateTime_ / d : 1.0f;
}

// Changes state at most once per call. An ending state with a valid next goes there before
// transitions are looked at, so a set trigger waits for a later Step.
void Animator::Step(float dt) {
    if (states_.empty()) return;
    const AnimatorState& state = states_[current_];
    stateTime_ += dt * speed;
    if (!state.loop && stateTime_ >= state.duration - kTimeSlack) {
        // Clamped so a held last frame stays at normalized time 1; without a next state,
        // transitions are still tried below.
        stateTime_ = state.duration;
        if (const AnimatorState* next = State(state.next)) {
            Enter(static_cast<std::size_t>(next - states_.data()));
            return;
        }
    }
    for (const AnimatorTransition& t : transitions_) {
        if (!t.from.empty() && t.from != state.name) continue;
        // Uses Find, not Expect, so a transition on an undeclared or non-trigger parameter is
        // passed over without a warning.
        AnimatorParameter* p = Find(t.trigger);
        if (!p || p->type != AnimatorControllerParameterType::Trigger || !p->boolValue) continue;
        const AnimatorState* to = State(t.to);
        if (!to) {
            ReportOnce("state:" + t.to, StrFormat("transition to state '%s', which does not exist", t.to.c_str()));
            // The trigger stays set here, so a later transition in the list can still use it.
            continue;
        }
        p->boolValue = false;
        consumed_.push_back(p->name);
        Enter(static_cast<std::size_t>(to - states_.data()));
        return;
    }
}

void Animator::Update() { Step(Time::deltaTime); }

}  // namespace engine
