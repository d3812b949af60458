#pragma once
// UISpendText: a pooled floating text (an amount spent or gained); the pool shows and
// hides it, and whoever takes it sets its text.
#include "game/core/object_pool.h"

class UISpendText : public PooledObject {
public:
    UISpendText() = default;
    UISpendText(const UISpendText& other) : PooledObject(other) {}
};
