#pragma once
// The one way the content builders add an object under another.
#include <string>

#include "engine/core/game_object.h"

// A new object under parent (or at the top when parent is null), keeping its local pose.
// Under a template it is a template too: the engine keeps the two kinds apart.
engine::GameObject* ChildObject(const std::string& name, engine::GameObject* parent);
