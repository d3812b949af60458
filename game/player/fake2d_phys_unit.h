#pragma once
// Every moving thing is a model on the ground plane paired with a flat physics proxy:
// flat (x, y) is world (x, 0, y), and the proxy sits at (x, y, 0). The physics engine
// moves the proxy; the model follows it once a frame.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/vector_gameplay_behavior.h"

class Fake2dPhysUnit : public VectorGameplayBehavior {
public:
    engine::Ref<engine::Transform> mainObj;         // the visible model
    engine::Ref<engine::Transform> obj2d;           // the flat proxy with the colliders
    engine::Ref<engine::Rigidbody2D> rb2Dprojector;  // the body on the proxy

    engine::Vector2 pos2D() const;
    void SetPos2D(engine::Vector2 p);  // model to (x, 0, y), proxy to (x, y, 0)
    engine::Vector3 pos3D() const;
    void SetPos3D(engine::Vector3 p);  // model to p, proxy to (x, z, 0)
    engine::Vector2 velocity() const;
    void SetVelocity(engine::Vector2 v);

    void Validate2DPos();  // proxy to the model's (x, z)
    void Validate3DPos();  // model to (proxy x, 0, proxy y)
    void LookAt(engine::Vector3 worldPoint);
    void LookAt(engine::Vector2 flatPoint);

    virtual bool IsAlive() const { return isActiveAndEnabled(); }
};
