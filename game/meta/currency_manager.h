#pragma once
// CurrencyManager: starts its coin text at "0" before its first frame.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class CurrencyManager : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtCoin;

    void Start() override;
};
