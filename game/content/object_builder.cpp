/*
 * Reads the parent's own template flag to pick the creation call, so one builder serves live and
 * template trees alike.
 */
#include "game/content/object_builder.h"

#include "engine/core/object_api.h"

engine::GameObject* ChildObject(const std::string& name, engine::GameObject* parent) {
    const bool tmpl = parent && parent->isTemplate();
    engine::GameObject* go = tmpl ? engine::CreateTemplate(name) : engine::CreateGameObject(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
}
