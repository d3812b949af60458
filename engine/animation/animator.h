#pragma once
// The animation controller's logic without the poses: named parameters that game
// code sets (floats, ints, bools, triggers) and an optional list of states with
// durations, switched by Play, by triggers along transitions, and by a state that
// ends. A renderer later maps the current state to a pose; tests read it directly.
// It runs on game time × speed, so a frozen game holds it.
// Parameters and states are declared first (as an authored controller would);
// naming one that does not exist logs once per name and reads as the type's default.
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;  // bools, and triggers while set
};

struct AnimatorState {
    std::string name;
    float duration = 1.0f;  // seconds at speed 1
    bool loop = true;
    std::string next;  // where a non-looping state goes when it ends; empty: it holds its last frame
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string trigger;
    std::string to;
};

class Animator : public Behaviour {
public:
    float speed = 1.0f;

    // Declaring a name again keeps the first declaration and logs.
    void AddParameter(const std::string& name, AnimatorControllerParameterType type);
    // The first state added is where the animator starts.
    void AddState(const std::string& name, float duration, bool loop = true, const std::string& next = "");
    void AddTransition(const std::string& from, const std::string& trigger, const std::string& to);

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;

    // Jumps to the state at once, from its start.
    void Play(const std::string& stateName);
    const std::string& currentStateName() const;
    float currentStateTime() const { return stateTime_; }
    // Cycles through the state: 0 at its start, 1 at its end (a loop keeps counting).
    float normalizedTime() const;

    bool HasParameter(const std::string& name) const { return Find(name) != nullptr; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    // Triggers consumed by transitions, oldest first.
    const std::vector<std::string>& consumedTriggers() const { return consumed_; }

    // Advances the current state by dt × speed and follows the first transition that fires.
    void Step(float dt);
    void Update() override;

private:
    AnimatorParameter* Find(const std::string& name);
    const AnimatorParameter* Find(const std::string& name) const;
    // The parameter if it exists with the type; otherwise logs once for the name and gives null.
    AnimatorParameter* Expect(const std::string& name, AnimatorControllerParameterType type) const;
    const AnimatorState* State(const std::string& name) const;
    void Enter(std::size_t state);
    void ReportOnce(const std::string& key, const std::string& message) const;

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::size_t current_ = 0;
    float stateTime_ = 0;      // seconds into the current state, unwrapped
    std::vector<std::string> consumed_;
    mutable std::set<std::string> reported_;
};

}  // namespace engine
