#pragma once
// One-line scene components that settle an object's lifetime or the logging.
// The class DontDestroyOnLoad shares its name with engine::DontDestroyOnLoad,
// the function it calls: keep the engine's one qualified.
#include "engine/core/component.h"

// Keeps its object across scene loads.
class DontDestroyOnLoad : public engine::Behaviour {
public:
    void Awake() override;
};

// Makes sure the debug log is on.
class DontLogIfProd : public engine::Behaviour {
public:
    void Awake() override;
};

// Production builds used to strip its object; this game ships it as it is.
class DestroyIfProd : public engine::Behaviour {
public:
    void Awake() override {}
};
