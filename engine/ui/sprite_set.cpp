/*
 * Keeps one process-wide table of sprite definitions by id, and maps shape names to enum values
 * and back through one shared array. Find searches quietly; Lookup builds on it and remembers
 * which ids it has warned about, so an id missing on every frame is logged once until Clear.
 */
#include "engine/ui/sprite_set.h"

#include <map>
#include <set>

#include "engine/log/log.h"

namespace engine {

namespace {

struct Names {
    SpriteShape shape;
    const char* name;
};
constexpr Names kShapeNames[] = {
    {SpriteShape::None, "none"},       {SpriteShape::Rect, "rect"},       {SpriteShape::RoundedRect, "roundedRect"},
    {SpriteShape::Circle, "circle"},   {SpriteShape::Diamond, "diamond"}, {SpriteShape::Hexagon, "hexagon"},
};

struct Registry {
    // The transparent comparator std::less<> is what lets find take a string_view directly.
    std::map<std::string, SpriteDef, std::less<>> sprites;
    std::set<std::string, std::less<>> warned;
};

Registry& State() {
    static Registry r;
    return r;
}

}  // namespace

bool SpriteShapeFromName(const std::string& name, SpriteShape& out) {
    for (const Names& n : kShapeNames) {
        if (name == n.name) {
            out = n.shape;
            return true;
        }
    }
    // The match is exact, including case, and a failed one leaves out untouched.
    return false;
}

const char* SpriteShapeName(SpriteShape shape) {
    for (const Names& n : kShapeNames) {
        if (n.shape == shape) return n.name;
    }
    return "?";
}

void SpriteSet::Register(const std::string& id, const SpriteDef& def) { State().sprites[id] = def; }

const SpriteDef* SpriteSet::Find(std::string_view id) {
    Registry& r = State();
    const auto it = r.sprites.find(id);  // looked up every frame: no key copy
    // Map nodes do not move, so the pointer outlives later Register calls; registering the same id
    // changes the definition it points to, and Clear invalidates it.
    return it == r.sprites.end() ? nullptr : &it->second;
}

const SpriteDef* SpriteSet::Lookup(std::string_view id) {
    if (id.empty()) return nullptr;
    if (const SpriteDef* def = Find(id)) return def;
    if (IsDisc(id)) return nullptr;
    Registry& r = State();
    if (r.warned.find(id) == r.warned.end()) {
        r.warned.emplace(id);
        Debug::LogWarning("ui: no sprite named \"" + std::string(id) + "\"; it draws as a plain rectangle");
    }
    return nullptr;
}

std::size_t SpriteSet::size() { return State().sprites.size(); }

void SpriteSet::Clear() {
    State().sprites.clear();
    State().warned.clear();
}

}  // namespace engine
