/*
 * Each component does its single job in Awake and keeps no state.
 */
#include "game/core/lifetime_components.h"

#include "engine/core/object_api.h"
#include "engine/log/log.h"

void DontDestroyOnLoad::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void DontLogIfProd::Awake() { engine::Debug::logEnabled = true; }
