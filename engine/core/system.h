#pragma once
// Engine modules (input, physics, drawing, tweens) hook into the frame here.

namespace engine {

class System {
public:
    virtual ~System() = default;
    virtual void OnFrameStart() {}
    // After the FixedUpdate calls of one fixed step: step physics and report contacts.
    virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
    // After every behaviour's Update, before routines resume (tweens advance here).
    virtual void OnUpdate() {}
    virtual void OnDraw() {}
    // After deferred destroys, just before the frame's preference commit.
    virtual void OnFrameEnd() {}
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnQuit() {}
};

}  // namespace engine
