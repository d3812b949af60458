/*
 * Both components act in Awake; the log switch is global, not per object.
 */
#include "game/core/lifetime_components.h"

#include "engine/core/log.h"
#include "engine/core/object_api.h"

void DontDestroyOnLoad::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void DontLogIfProd::Awake() { engine::Debug::logEnabled = true; }
